/*
 * Loads a whole file into a string and appends text to a file, both in binary mode so that bytes
 * pass unchanged.
 */
#include "platform/core/TextFile.h"

#include <cstdio>
#include <memory>

namespace soak::textfile {

namespace {
struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;
}  // namespace

bool read(const std::string& path, std::string& out) {
  out.clear();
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

bool append(const std::string& path, std::string_view text) {
  File f(std::fopen(path.c_str(), "ab"));
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f.get()) == text.size();
  // fclose flushes what stdio still buffers, so a failed write may show only here; release() keeps
  // Closer from closing the file twice.
  return std::fclose(f.release()) == 0 && written;
}

}  // namespace soak::textfile
