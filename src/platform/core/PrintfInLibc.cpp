// The browser build's snprintf family is the game's own formatter, so that the
// C library's printf engine, with its long double formatting, stays out of the
// wasm: only the JSON library's escapes and the C++ library's error texts call
// it. sprintf and vsprintf are here too, as one of them alone would bring the
// library's engine back. Natively the C library's stay.
#ifdef __EMSCRIPTEN__

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "platform/core/PrintfFormat.h"

extern "C" {

int vsnprintf(char* out, std::size_t size, const char* pattern, va_list args) {
  return soak::format::formatPrintf(out, size, pattern, args);
}

int snprintf(char* out, std::size_t size, const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  const int n = soak::format::formatPrintf(out, size, pattern, args);
  va_end(args);
  return n;
}

int vsprintf(char* out, const char* pattern, va_list args) {
  return soak::format::formatPrintf(out, SIZE_MAX, pattern, args);
}

int sprintf(char* out, const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  const int n = soak::format::formatPrintf(out, SIZE_MAX, pattern, args);
  va_end(args);
  return n;
}

}  // extern "C"

#endif
