/*
 * Turns argument text into numbers, sizes and screen rectangles, and provides a throwaway folder.
 * The parsers return false for refused text and write their outputs only once everything has been
 * accepted. Sizes and insets are read through parseInt, so they share its range check.
 */
#include "tools/Arguments.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace soak::tools {

namespace fs = std::filesystem;

namespace {

/// The whole text as a decimal integer, clamped to long's range (errno says so).
bool wholeNumber(const std::string& text, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would make
  // parseInt refuse a good number.
  errno = 0;
  out = std::strtoll(text.c_str(), &end, 10);
  return end != text.c_str() && *end == '\0';
}

}  // namespace

bool parseInt(const std::string& text, int& out) {
  long long v;
  if (!wholeNumber(text, v) || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

std::string intProblem(const std::string& text) {
  long long v;
  if (!wholeNumber(text, v)) return "'" + text + "' is not an integer";
  return "'" + text + "' is outside the int range (" + std::to_string(INT_MIN) + " to " +
         std::to_string(INT_MAX) + ")";
}

bool parseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // strtof accepts "inf" and "nan" and turns too large a number into infinity; the finite test
  // refuses all three.
  if (*end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseInsets(const std::string& text, int width, int height, Rect& safeArea) {
  int v[4] = {};
  std::size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    // The fourth piece runs to the end of the text, so in "1,2,3,4,5" it is "4,5", which parseInt
    // refuses.
    const std::size_t comma = i < 3 ? text.find(',', from) : text.size();
    if (comma == std::string::npos || !parseInt(text.substr(from, comma - from), v[i]) || v[i] < 0)
      return false;
    from = comma + 1;
  }
  const int top = v[0], right = v[1], bottom = v[2], left = v[3];
  if (left + right >= width || top + bottom >= height) return false;
  // On a 1000 x 2000 screen "100,0,50,0" gives x 0, y 50, width 1000 and height 1850.
  safeArea =
      Rect{static_cast<float>(left), static_cast<float>(bottom),
           static_cast<float>(width - left - right), static_cast<float>(height - top - bottom)};
  return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
  std::size_t x = text.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !parseInt(text.substr(0, x), w) ||
      !parseInt(text.substr(x + 1), h) || w <= 0 || h <= 0)
    return false;
  width = w;
  height = h;
  return true;
}

TempDir::TempDir(const std::string& prefix) {
  std::random_device rd;
  for (int i = 0; i < 100 && path_.empty(); ++i) {
    fs::path p = fs::temp_directory_path() / (prefix + std::to_string(rd()));
    std::error_code ec;
    // create_directory returns false for a name already taken, so the folder is new and another
    // random number is tried.
    if (fs::create_directory(p, ec)) path_ = p;
  }
  if (path_.empty()) throw std::runtime_error("cannot make a temporary data directory");
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace soak::tools
