#include "platform/store/FileStoreBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace soak {
namespace {

namespace fs = std::filesystem;

std::string describe(const fs::path& path, const char* action, int err) {
  return std::string("cannot ") + action + " " + path.string() + ": " + std::strerror(err);
}

StoreCopy readCopy(const fs::path& path) {
  StoreCopy copy;
  copy.name = path.filename().string();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) {
    if (errno != ENOENT) {
      copy.state = StoreCopy::State::Unreadable;
      copy.detail = std::strerror(errno);
    }
    return copy;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      copy.state = StoreCopy::State::Unreadable;
      copy.detail = std::strerror(errno);
      copy.bytes.clear();
      ::close(fd);
      return copy;
    }
    copy.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  copy.state = StoreCopy::State::Read;
  return copy;
}

void writeAll(int fd, const std::string& bytes, const fs::path& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      throw StoreError(describe(path, "write", err));
    }
    done += static_cast<std::size_t>(n);
  }
}

// Makes a rename inside the directory last through a power cut. Some file
// systems cannot sync a directory; the rename has happened all the same.
void syncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path dataDirectoryFrom(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
    return fs::path(xdgDataHome) / "soakaway";
  if (home && *home) return fs::path(home) / ".local" / "share" / "soakaway";
  throw StoreError("cannot find a data directory: neither XDG_DATA_HOME nor HOME is set");
}

fs::path defaultDataDirectory() {
  return dataDirectoryFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

FileStoreBackend::FileStoreBackend(fs::path directory) : directory_(std::move(directory)) {
  if (directory_.empty()) throw StoreError("the data directory is an empty path");
  ensureDirectory();
}

void FileStoreBackend::ensureDirectory() const {
  std::error_code ec;
  fs::create_directories(directory_, ec);
  if (ec)
    throw StoreError("cannot create the data directory " + directory_.string() + ": " +
                     ec.message());
  if (!fs::is_directory(directory_, ec))
    throw StoreError("the data directory " + directory_.string() + " is not a directory");
}

std::vector<StoreCopy> FileStoreBackend::load() {
  damaged_[0] = damaged_[1] = false;
  return {readCopy(mainPath()), readCopy(backupPath())};
}

void FileStoreBackend::markDamaged(std::size_t index) {
  if (index < 2) damaged_[index] = true;
}

void FileStoreBackend::moveDamagedAside() {
  const fs::path copies[2] = {mainPath(), backupPath()};
  for (std::size_t i = 0; i < 2; ++i) {
    if (!damaged_[i]) continue;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(copies[i], ec))) {
      damaged_[i] = false;
      continue;
    }
    // An older damaged copy is never overwritten: each may hold progress worth
    // recovering by hand.
    fs::path aside;
    for (int n = 1; n <= 99 && aside.empty(); ++n) {
      fs::path candidate = copies[i];
      candidate += n == 1 ? ".damaged" : ".damaged." + std::to_string(n);
      if (!fs::exists(fs::symlink_status(candidate, ec))) aside = candidate;
    }
    if (aside.empty())
      throw StoreError("cannot move the damaged " + copies[i].string() +
                       " aside: too many damaged copies");
    if (::rename(copies[i].c_str(), aside.c_str()) != 0)
      throw StoreError(describe(copies[i], "move aside", errno));
    damaged_[i] = false;
  }
}

void FileStoreBackend::writeTemporary(const std::string& bytes) const {
  const fs::path temporary = temporaryPath();
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw StoreError(describe(temporary, "create", errno));
  writeAll(fd, bytes, temporary);
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    throw StoreError(describe(temporary, "flush", err));
  }
  if (::close(fd) != 0) throw StoreError(describe(temporary, "close", errno));
}

void FileStoreBackend::save(const std::string& bytes) {
  ensureDirectory();
  const fs::path main = mainPath();
  const fs::path backup = backupPath();
  const fs::path temporary = temporaryPath();

  std::error_code ec;
  if (const auto status = fs::status(main, ec); fs::exists(status) && !fs::is_regular_file(status))
    throw StoreError("cannot replace " + main.string() + ": it is not a file");

  // 1. The new contents, complete and on disk, under a name no reader uses. A
  // save that fails leaves no half-written file behind.
  try {
    writeTemporary(bytes);
  } catch (const StoreError&) {
    ::unlink(temporary.c_str());
    throw;
  }

  // 2. A damaged copy is kept apart, so that the backup is always the last good save.
  // The current main file then becomes the backup. A second name for the same file
  // keeps the main file in place the whole time; where links are not available,
  // renaming leaves a moment without a main file, which loading covers by
  // reading the backup.
  try {
    moveDamagedAside();
    if (fs::exists(fs::status(main, ec))) {
      if (::unlink(backup.c_str()) != 0 && errno != ENOENT)
        throw StoreError(describe(backup, "remove", errno));
      if (::link(main.c_str(), backup.c_str()) != 0 && ::rename(main.c_str(), backup.c_str()) != 0)
        throw StoreError(describe(backup, "create", errno));
    }

    // 3. The new contents replace the main file in one step.
    if (::rename(temporary.c_str(), main.c_str()) != 0)
      throw StoreError(describe(main, "replace", errno));
  } catch (const StoreError&) {
    ::unlink(temporary.c_str());
    throw;
  }
  syncDirectory(directory_);
}

}  // namespace soak
