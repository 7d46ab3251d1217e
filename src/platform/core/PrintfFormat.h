#pragma once
// printf's formatting without the C library's: the browser build's snprintf
// family is this (see PrintfInLibc.cpp), so that the library's printf engine,
// with its long double formatting, stays out of the wasm. Only the JSON
// library's escapes and the C++ library's error texts call it there; the game
// prints through Format.h. Natively it is only tested against the C library.

#include <cstdarg>
#include <cstddef>

namespace soak::format {

/// vsnprintf: formats `args` as `pattern` says into `out`, which takes at most
/// `size` bytes with the terminating zero (`size` 0: nothing is written), and
/// returns the length of the whole result, or -1 past INT_MAX or for a wide
/// character that is not ASCII. The same bytes as glibc's for flags "-+ #0",
/// width and precision (also "*"), the lengths hh h l ll z j t L and the
/// conversions d i u o x X c s p n % f F e E g G a A. A long double is printed
/// at double precision; an unknown conversion prints as written, and a pattern
/// that ends inside a conversion answers -1, as glibc's does.
int formatPrintf(char* out, std::size_t size, const char* pattern, va_list args);

}  // namespace soak::format
