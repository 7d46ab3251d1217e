/*
 * Formats a printf pattern into a bounded buffer while measuring how long the whole result would
 * be. formatPrintf walks the pattern, copies plain text and parses each directive; integer,
 * floating or the text cases then build a prefix and a body, which field pads to the width.
 * Formatted text goes through Sink, which drops what does not fit but keeps counting, so the
 * returned length does not depend on the buffer's size. The arguments come from one va_list passed
 * by reference, so they must be read in pattern order and with the type the length names.
 */
#include "platform/core/PrintfFormat.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Format.h"

namespace soak::format {

namespace {

/// The output: the first bytes, as many as fit, and the length of all of it.
struct Sink {
  char* out;
  std::size_t room;  // the bytes it may write, the terminating zero kept aside
  // Goes on growing past room, as it measures the full result and not what was stored.
  std::size_t count = 0;

  void put(std::string_view s) {
    // The test has to come before the subtraction: once count has passed room, room - count would
    // wrap to a huge size. With room 4 and count 3, putting "abc" stores one byte and leaves count
    // at 6.
    if (count < room)
      std::memcpy(out + count, s.data(), s.size() < room - count ? s.size() : room - count);
    count += s.size();
  }
  void fill(char c, std::size_t n) {
    if (count < room) std::memset(out + count, c, n < room - count ? n : room - count);
    count += n;
  }
};

// The length modifier, which decides the type an argument is read as; kInt stands for none given.
enum class Length { kInt, kChar, kShort, kLong, kLongLong, kSize, kMax, kPtrdiff, kLongDouble };

/// What a % directive asks for besides its conversion: flags, width, precision, length.
struct Directive {
  // The flags '-', '+', ' ', '#' and '0', in this order.
  bool left = false, plus = false, space = false, alt = false, zero = false;
  std::size_t width = 0;
  int precision = -1;  // -1: none given
  Length length = Length::kInt;
};

/// One conversion's field: `prefix` (sign, "0x"), `zeros` zeros, then `body`,
/// padded to the width with spaces, or with zeros after the prefix.
void field(Sink& sink, const Directive& directive, std::string_view prefix, std::size_t zeros,
           std::string_view body) {
  // A width smaller than the content gives no padding and never cuts. For "%06d" of -42 the prefix
  // is "-" and the body "42", so len is 3 and the three padding zeros go after the sign: "-00042".
  const std::size_t len = prefix.size() + zeros + body.size();
  const std::size_t pad = directive.width > len ? directive.width - len : 0;
  if (!directive.left && !directive.zero) sink.fill(' ', pad);
  sink.put(prefix);
  if (!directive.left && directive.zero) sink.fill('0', pad);
  sink.fill('0', zeros);
  sink.put(body);
  if (directive.left) sink.fill(' ', pad);
}

// Takes the next argument as the signed type for the length and widens it. char and short arrive
// promoted to int, so they are read as int and then narrowed: "%hhd" of 300 gives 44. The
// reference lets the caller's list advance.
std::intmax_t signedArg(va_list& args, Length length) {
  switch (length) {
    case Length::kChar:
      return static_cast<signed char>(va_arg(args, int));
    case Length::kShort:
      return static_cast<short>(va_arg(args, int));
    case Length::kLong:
      return va_arg(args, long);
    case Length::kLongLong:
    case Length::kLongDouble:  // "%Ld" is "%lld" in glibc
      return va_arg(args, long long);
    case Length::kSize:
      return va_arg(args, std::make_signed_t<std::size_t>);
    case Length::kMax:
      return va_arg(args, std::intmax_t);
    case Length::kPtrdiff:
      return va_arg(args, std::ptrdiff_t);
    default:
      return va_arg(args, int);
  }
}

// The unsigned counterpart of signedArg, with the same reading of promoted types: "%hhu" of -1
// gives 255.
std::uintmax_t unsignedArg(va_list& args, Length length) {
  switch (length) {
    case Length::kChar:
      return static_cast<unsigned char>(va_arg(args, unsigned));
    case Length::kShort:
      return static_cast<unsigned short>(va_arg(args, unsigned));
    case Length::kLong:
      return va_arg(args, unsigned long);
    case Length::kLongLong:
    case Length::kLongDouble:
      return va_arg(args, unsigned long long);
    case Length::kSize:
      return va_arg(args, std::size_t);
    case Length::kMax:
      return va_arg(args, std::uintmax_t);
    case Length::kPtrdiff:
      return va_arg(args, std::make_unsigned_t<std::ptrdiff_t>);
    default:
      return va_arg(args, unsigned);
  }
}

// Prints the magnitude v in the given base; the sign or "0x" comes in as prefix. The directive is
// a copy, so its zero flag can be changed here.
void integer(Sink& sink, Directive directive, std::uintmax_t v, unsigned base, bool upper,
             std::string_view prefix) {
  // Three characters a byte are enough down to base 8: a 64-bit value needs at most 22 octal
  // digits and the buffer has 24. The digits are filled in from the end, lowest first, and a value
  // of 0 leaves none.
  char digits[3 * sizeof v];
  char* end = digits + sizeof digits;
  char* first = end;
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  for (; v != 0; v /= base) *--first = set[v % base];
  std::size_t zeros = 0;
  if (directive.precision >= 0) {
    // A given precision turns off zero padding, so "%08.3d" of 5 is five spaces and "005". With
    // precision 0 the value 0 prints no digits at all.
    directive.zero = false;
    const auto len = static_cast<std::size_t>(end - first);
    zeros = static_cast<std::size_t>(directive.precision) > len ? directive.precision - len : 0;
  } else if (first == end) {
    zeros = 1;  // 0 prints as "0" unless the precision is 0
  }
  // '#' makes an octal number start with 0, but adds none when the precision has already put one
  // there. It also makes "%#.0o" of 0 print "0" and not an empty field.
  if (base == 8 && directive.alt && zeros == 0 && (first == end || *first != '0')) zeros = 1;
  field(sink, directive, prefix, zeros, {first, static_cast<std::size_t>(end - first)});
}

/// `v`'s first `n` significant digits, correctly rounded, and the decimal
/// exponent of the first: read back from Format.h's "%.*g", which rounds them.
std::string significant(double v, int n, int& exponent) {
  // Leading zeros are skipped and the exponent is counted from the point: "0.00012" gives digits
  // "12" and exponent -4, "123" gives exponent 2.
  const std::string g = general(v, n);
  std::string digits;
  exponent = -1;
  bool point = false;
  std::size_t i = 0;
  for (; i < g.size() && g[i] != 'e'; ++i) {
    if (g[i] == '.') {
      point = true;
    } else if (digits.empty() && g[i] == '0') {
      if (point) --exponent;  // a zero between the point and the first digit
    } else {
      digits += g[i];
      if (!point) ++exponent;
    }
  }
  // In exponent form the written exponent replaces the counted one; i + 1 is its sign and i + 2
  // its first digit.
  if (i < g.size()) {  // "e-05"
    exponent = 0;
    for (std::size_t k = i + 2; k < g.size(); ++k) exponent = exponent * 10 + (g[k] - '0');
    if (g[i + 1] == '-') exponent = -exponent;
  }
  if (digits.empty()) exponent = 0;  // zero
  // Restores the trailing zeros that "%g" leaves out, so that callers can rely on exactly n
  // digits.
  digits.resize(static_cast<std::size_t>(n), '0');
  return digits;
}

/// Appends "e+05": the exponent with its sign and at least `least` digits.
void appendExponent(std::string& s, char e, int x, int least) {
  s += e;
  s += x < 0 ? '-' : '+';
  // Collected lowest digit first and then appended in reverse. Eight places are ample for a
  // double's exponents, which have at most four digits.
  char digits[8];
  int n = 0;
  for (unsigned ax = x < 0 ? 0u - x : x; ax != 0 || n < least; ax /= 10)
    digits[n++] = static_cast<char>('0' + ax % 10);
  while (n > 0) s += digits[--n];
}

/// %a: the hexadecimal digits after "0x", and the binary exponent.
std::string hexFloat(double v, int precision, bool alt, bool upper) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  // Normal numbers have an implied leading 1. Subnormal ones have a leading 0 and the fixed
  // exponent -1022, and zero is given exponent 0.
  int lead = biased != 0 ? 1 : 0;
  const int e = v == 0 ? 0 : biased != 0 ? biased - 1023 : -1022;
  // The 52 fraction bits make exactly 13 hex digits.
  int n = 13;  // hex digits after the point
  if (precision >= 0 && precision < 13) {
    // Drops the low hex digits and rounds by what they held. For 1.5 at precision 0 the rest is
    // exactly half and the lead 1 is odd, so it rounds up, carries into the lead and prints
    // "0x2p+0".
    const int shift = 4 * (13 - precision);
    const std::uint64_t rest = m & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    m >>= shift;
    const bool odd = (precision == 0 ? lead : m) & 1;  // halves go to the even digit
    if (rest > half || (rest == half && odd)) ++m;
    if (m >> (4 * precision)) {  // carried into the leading digit
      ++lead;
      m &= (std::uint64_t{1} << (4 * precision)) - 1;
    }
    n = precision;
  } else if (precision < 0) {
    // Without a precision the trailing zero digits go: 1.5 keeps the single digit 8 and prints
    // "0x1.8p+0".
    for (; n > 0 && (m & 15) == 0; --n) m >>= 4;
  }
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s;
  s += static_cast<char>('0' + lead);
  if (n > 0 || alt) s += '.';
  for (int i = n - 1; i >= 0; --i) s += set[m >> (4 * i) & 15];
  // Digits past the thirteenth can only be zeros.
  if (precision > 13) s.resize(s.size() + static_cast<std::size_t>(precision - 13), '0');
  appendExponent(s, upper ? 'P' : 'p', e, 1);
  return s;
}

// Prints the magnitude with the sign held apart in prefix, so that zero padding falls between the
// sign and the digits.
void floating(Sink& sink, Directive directive, double v, char conv) {
  const bool upper = conv >= 'A' && conv <= 'Z';
  const char lower = static_cast<char>(upper ? conv - 'A' + 'a' : conv);
  // signbit, unlike a comparison with 0, also sees the sign of -0.0, which prints as "-0.000000"
  // with "%f".
  std::string prefix = std::signbit(v) ? "-" : directive.plus ? "+" : directive.space ? " " : "";
  v = std::fabs(v);
  if (!std::isfinite(v)) {
    // Infinities and NaNs are padded with spaces even under the '0' flag.
    directive.zero = false;
    field(sink, directive, prefix, 0, v != v ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf"));
    return;
  }
  const int p = directive.precision;
  std::string body;
  if (lower == 'a') {
    // "0x" belongs to the prefix so that padding zeros follow it: "%010a" of 1.0 is "0x00001p+0".
    prefix += upper ? "0X" : "0x";
    body = hexFloat(v, p, directive.alt, upper);
  } else if (lower == 'f') {
    body = fixed(v, p < 0 ? 6 : p);
    if (p == 0 && directive.alt) body += '.';
  } else {
    // Counts significant digits: for e the precision counts only those after the point, hence one
    // more. For g a precision of 0 counts as 1.
    const int n = lower == 'e' ? (p < 0 ? 7 : p + 1) : (p < 0 ? 6 : p == 0 ? 1 : p);
    int x = 0;
    const std::string digits = significant(v, n, x);
    // x is the exponent after rounding, as the choice of form requires: 999999.5 at six digits
    // rounds to 1e+06, so x is 6 and the exponent form is used.
    const bool plain = lower == 'g' && x >= -4 && x < n;
    if (plain && x >= 0) {
      body.assign(digits, 0, static_cast<std::size_t>(x + 1));
      body += '.';
      body.append(digits, static_cast<std::size_t>(x + 1));
    } else if (plain) {
      // Exponent -4 needs three zeros after the point, so "0." grows to 1 - x = 5 characters
      // before the digits follow.
      body = "0.";
      body.resize(static_cast<std::size_t>(1 - x), '0');
      body += digits;
    } else {
      body.assign(digits, 0, 1);
      body += '.';
      body.append(digits, 1);
    }
    // glibc drops the zeros of "%#g" too when rounding carries into the
    // exponent form ("%#g" of 999999.5 is "1.e+06"): the same here.
    const bool carried =
        lower == 'g' && x == n && fixed(std::trunc(v), 0).size() <= static_cast<std::size_t>(n);
    // Every branch above has put a point in the body, so removing zeros stops there at the latest
    // and cannot reach the integer digits.
    if (lower == 'g' && (!directive.alt || carried)) {
      while (body.back() == '0') body.pop_back();
    }
    if (body.back() == '.' && !directive.alt) body.pop_back();
    if (!plain) appendExponent(body, upper ? 'E' : 'e', x, 2);
  }
  field(sink, directive, prefix, 0, body);
}

/// %c and %s with the l length: the wide characters, ASCII only, as glibc's
/// C locale takes them; false for any other.
bool narrow(const wchar_t* s, std::size_t n, std::string& out) {
  // The bound is tested before the character is read, so an array without a terminating zero is
  // fine when the precision covers its length.
  for (std::size_t i = 0; i < n && s[i] != 0; ++i) {
    if (s[i] < 0 || s[i] > 127) return false;
    out += static_cast<char>(s[i]);
  }
  return true;
}

}  // namespace

// Parses flags, width, precision, length and conversion in that order, then hands the argument
// over. After a failure the text formatted so far stays in the buffer, still terminated, and -1 is
// returned.
int formatPrintf(char* out, std::size_t size, const char* pattern, va_list list) {
  va_list args;
  // Where va_list is an array type, the parameter is really a pointer and could not bind to the
  // helpers' va_list&; the copy is a true va_list.
  va_copy(args, list);
  // One byte is kept for the terminating zero. A size of 0 gives room 0, so out is not touched and
  // may be null.
  Sink sink{out, size > 0 ? size - 1 : 0};
  bool failed = false;
  const char* f = pattern;
  while (*f != 0 && !failed) {
    if (*f != '%') {
      const char* start = f;
      while (*f != 0 && *f != '%') ++f;
      sink.put({start, static_cast<std::size_t>(f - start)});
      continue;
    }
    const char* start = f++;
    Directive directive;
    for (;; ++f) {
      if (*f == '-')
        directive.left = true;
      else if (*f == '+')
        directive.plus = true;
      else if (*f == ' ')
        directive.space = true;
      else if (*f == '#')
        directive.alt = true;
      else if (*f == '0')
        directive.zero = true;
      else
        break;
    }
    // A width or precision past INT_MAX fails, as glibc's does.
    const auto number = [&f, &failed] {
      std::size_t n = 0;
      for (; *f >= '0' && *f <= '9'; ++f) {
        n = n * 10 + static_cast<std::size_t>(*f - '0');
        if (n > INT_MAX) failed = true, n = INT_MAX;
      }
      return static_cast<int>(n);
    };
    if (*f == '*') {
      const int w = va_arg(args, int);
      if (w < 0) directive.left = true;
      // A negative "*" width means left-aligned at its magnitude: -5 is width 5. Negating as
      // unsigned also holds for INT_MIN.
      directive.width = w < 0 ? 0u - static_cast<unsigned>(w) : static_cast<unsigned>(w);
      ++f;
    } else {
      directive.width = static_cast<std::size_t>(number());
    }
    if (*f == '.') {
      ++f;
      if (*f == '*') {
        const int p = va_arg(args, int);
        // A negative "*" precision counts as none given.
        directive.precision = p < 0 ? -1 : p;
        ++f;
      } else {
        // A point without digits gives precision 0, which differs from no precision.
        directive.precision = number();
      }
    }
    // Must wait until the width is read, as a negative "*" can set left too.
    if (directive.left) directive.zero = false;
    switch (*f) {
      case 'h':
        directive.length = *++f == 'h' ? (++f, Length::kChar) : Length::kShort;
        break;
      case 'l':
        directive.length = *++f == 'l' ? (++f, Length::kLongLong) : Length::kLong;
        break;
      case 'z':
        directive.length = (++f, Length::kSize);
        break;
      case 'j':
        directive.length = (++f, Length::kMax);
        break;
      case 't':
        directive.length = (++f, Length::kPtrdiff);
        break;
      case 'L':
        directive.length = (++f, Length::kLongDouble);
        break;
      default:
        break;
    }
    const char conv = *f;
    // Leaves before any argument is taken for the conversion itself.
    if (conv == 0 || failed) {  // a pattern that ends inside a conversion fails, as glibc's does
      failed = true;
      break;
    }
    ++f;
    switch (conv) {
      case 'd':
      case 'i': {
        const std::intmax_t v = signedArg(args, directive.length);
        // Negating after the conversion to unsigned keeps the most negative value from
        // overflowing.
        const std::uintmax_t magnitude = v < 0 ? 0 - static_cast<std::uintmax_t>(v) : v;
        integer(sink, directive, magnitude, 10, false,
                v < 0             ? "-"
                : directive.plus  ? "+"
                : directive.space ? " "
                                  : "");
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        const std::uintmax_t v = unsignedArg(args, directive.length);
        const bool hex = conv == 'x' || conv == 'X';
        // With '#', "0x" is added only to nonzero values, so "%#x" of 0 is "0".
        integer(sink, directive, v,
                conv == 'u' ? 10
                : hex       ? 16
                            : 8,
                conv == 'X', hex && directive.alt && v != 0 ? (conv == 'x' ? "0x" : "0X") : "");
        break;
      }
      case 'p': {
        const auto v = reinterpret_cast<std::uintptr_t>(va_arg(args, void*));
        // A null pointer prints as text and is therefore padded with spaces, whatever the '0' flag
        // says.
        if (v == 0) {
          directive.zero = false;
          directive.precision = -1;
          field(sink, directive, "", 0, "(nil)");
        } else {
          integer(sink, directive, v, 16, false,
                  directive.plus    ? "+0x"
                  : directive.space ? " 0x"
                                    : "0x");
        }
        break;
      }
      case 'c':
      case 's': {
        directive.zero = false;
        std::string wide;
        std::string_view body;
        if (conv == 'c' && directive.length == Length::kLong) {
          const auto c = static_cast<wchar_t>(va_arg(args, wint_t));
          failed = c < 0 || c > 127;
          wide += static_cast<char>(c);
          body = wide;
        } else if (conv == 'c') {
          // The body is a view with a length, so a zero character is written and counted like any
          // other.
          wide += static_cast<char>(va_arg(args, int));
          body = wide;
        } else if (directive.length == Length::kLong) {
          const wchar_t* s = va_arg(args, const wchar_t*);
          const std::size_t most = directive.precision < 0 ? SIZE_MAX : directive.precision;
          if (s == nullptr)
            wide = most >= 6 ? "(null)" : "";
          else
            failed = !narrow(s, most, wide);
          body = wide;
        } else {
          const char* s = va_arg(args, const char*);
          // "(null)" appears whole or not at all: a precision below 6 gives an empty body.
          if (s == nullptr) s = directive.precision < 0 || directive.precision >= 6 ? "(null)" : "";
          // With a precision, at most that many bytes are read, so the string then needs no
          // terminating zero.
          body = {s, directive.precision < 0 ? std::strlen(s) : strnlen(s, directive.precision)};
        }
        if (!failed) field(sink, directive, "", 0, body);
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        // A long double must be read as one, even though it is printed as a double, or the
        // arguments after it would be misread.
        floating(sink, directive,
                 directive.length == Length::kLongDouble
                     ? static_cast<double>(va_arg(args, long double))
                     : va_arg(args, double),
                 conv);
        break;
      case 'n': {
        void* at = va_arg(args, void*);
        // Counts everything produced so far, including what did not fit in the buffer.
        const std::size_t n = sink.count;
        switch (directive.length) {
          case Length::kChar:
            *static_cast<signed char*>(at) = static_cast<signed char>(n);
            break;
          case Length::kShort:
            *static_cast<short*>(at) = static_cast<short>(n);
            break;
          case Length::kLong:
            *static_cast<long*>(at) = static_cast<long>(n);
            break;
          case Length::kLongLong:
            *static_cast<long long*>(at) = static_cast<long long>(n);
            break;
          case Length::kSize:
            *static_cast<std::size_t*>(at) = n;
            break;
          case Length::kMax:
            *static_cast<std::intmax_t*>(at) = static_cast<std::intmax_t>(n);
            break;
          case Length::kPtrdiff:
            *static_cast<std::ptrdiff_t*>(at) = static_cast<std::ptrdiff_t>(n);
            break;
          default:
            *static_cast<int*>(at) = static_cast<int>(n);
            break;
        }
        break;
      }
      case '%':
        sink.put("%");
        break;
      default:
        // Repeats the text from the '%' through the unknown letter; no argument is taken beyond
        // those of any "*".
        sink.put({start, static_cast<std::size_t>(f - start)});
        break;  // as written
    }
  }
  va_end(args);
  // The zero goes right after the text, or into the last byte when the text was cut: with size 4,
  // "abcdef" leaves "abc" and the call returns 6.
  if (size > 0) out[sink.count < size - 1 ? sink.count : size - 1] = 0;
  if (failed) return -1;
  return sink.count > INT_MAX ? -1 : static_cast<int>(sink.count);
}

}  // namespace soak::format
