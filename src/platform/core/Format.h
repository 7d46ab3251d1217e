#pragma once
// Numbers as text, and messages built from pieces, without the C library's
// printf: its floating-point formatting and the template code of chained
// string additions take more of the browser build than the few places that
// print a number need. Every result is byte for byte what printf prints.

#include <initializer_list>
#include <string>
#include <string_view>

namespace soak::format {

/// `v` with `decimals` digits after the point, as printf's "%.*f" prints it
/// (correctly rounded, halves to even; "nan", "inf", "-0.000").
std::string fixed(double v, int decimals);

/// `v` with `precision` significant digits in the shorter of the plain and the
/// exponent forms, trailing zeros dropped, as printf's "%.*g" prints it.
std::string general(double v, int precision = 6);

/// A number as std::to_string prints a float or a double: "%f".
inline std::string number(double v) {
  return fixed(v, 6);
}

/// The pieces one after another: one call in place of a chain of `+`.
std::string join(std::initializer_list<std::string_view> pieces);

/// Throws std::invalid_argument with the pieces joined as its message.
[[noreturn]] void throwInvalidArgument(std::initializer_list<std::string_view> pieces);
/// Throws std::out_of_range with the pieces joined as its message.
[[noreturn]] void throwOutOfRange(std::initializer_list<std::string_view> pieces);
/// Throws std::logic_error with the pieces joined as its message.
[[noreturn]] void throwLogicError(std::initializer_list<std::string_view> pieces);

}  // namespace soak::format
