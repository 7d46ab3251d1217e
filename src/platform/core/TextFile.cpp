#include "platform/core/TextFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace soak::textfile {

namespace {
struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

struct Served {
  std::string root;
  ContentPack pack;
};
std::unique_ptr<Served> served;  // null: the disk

/// The file of the served pack that `path` names, or nothing for one outside the pack.
std::optional<std::string_view> packed(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path full = fs::path(path).lexically_normal();
  const fs::path rel = full.lexically_relative(served->root);
  if (rel.empty() || *rel.begin() == ".." || *rel.begin() == ".") return std::nullopt;
  return served->pack.file(rel.generic_string());
}
}  // namespace

bool read(const std::string& path, std::string& out) {
  out.clear();
  if (served) {
    std::optional<std::string_view> bytes = packed(path);
    if (!bytes) return false;
    out.assign(*bytes);
    return true;
  }
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return false;
  char chunk[16384];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) out.append(chunk, n);
  if (std::ferror(f.get())) {
    out.clear();
    return false;
  }
  return true;
}

bool exists(const std::string& path) {
  if (served) return packed(path).has_value();
  // stat, not std::filesystem::exists: that one brings the C++ library's file
  // status code and its error texts into the browser build.
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool append(const std::string& path, std::string_view text) {
  if (served) return false;
  File f(std::fopen(path.c_str(), "ab"));
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f.get()) == text.size();
  return std::fclose(f.release()) == 0 && written;
}

void servePack(std::string root, ContentPack pack) {
  served = std::make_unique<Served>();
  std::filesystem::path folder = std::filesystem::path(root).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();  // "/content/" as "/content"
  served->root = folder.string();
  served->pack = std::move(pack);
}

void serveDisk() {
  served.reset();
}

}  // namespace soak::textfile
