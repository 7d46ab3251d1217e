#pragma once
// Text to floating-point numbers exactly as the C library's strtod and strtof
// read it (correctly rounded, halves to even; hexadecimal, "inf" and "nan"
// included, the same end pointer and ERANGE), without the C library's reader:
// in the browser build that reader computes in 128-bit software floating
// point, whose code is a large part of the wasm.

namespace soak::format {

/// What std::strtod(text, end) returns, sets *end to (when end is not null)
/// and leaves in errno.
double readDouble(const char* text, char** end);

/// What std::strtof(text, end) returns, sets *end to and leaves in errno.
float readFloat(const char* text, char** end);

/// What std::strtold(text, end) returns, sets *end to and leaves in errno.
long double readLongDouble(const char* text, char** end);

}  // namespace soak::format
