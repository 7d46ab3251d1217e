// The browser build's strtod family is the game's own reader, so that the C
// library's, with its 128-bit software floating point, stays out of the wasm
// (the JSON reader and the game call strtod and strtof). All of the family is
// here, the locale forms included (the C library's ignore the locale too):
// one of them alone would bring the library's whole file, and with it a
// second strtod. Natively the C library's stay.
#ifdef __EMSCRIPTEN__

#include <locale.h>

#include "platform/core/ReadNumber.h"

extern "C" {

double strtod(const char* text, char** end) {
  return soak::format::readDouble(text, end);
}

float strtof(const char* text, char** end) {
  return soak::format::readFloat(text, end);
}

long double strtold(const char* text, char** end) {
  return soak::format::readLongDouble(text, end);
}

double strtod_l(const char* text, char** end, locale_t) {
  return soak::format::readDouble(text, end);
}

float strtof_l(const char* text, char** end, locale_t) {
  return soak::format::readFloat(text, end);
}

long double strtold_l(const char* text, char** end, locale_t) {
  return soak::format::readLongDouble(text, end);
}

}  // extern "C"

#endif
