#include "platform/core/ReadNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace soak::format {
namespace {

// The reader's wide integer: GCC and clang have it, -Wpedantic asks to say so.
__extension__ typedef unsigned __int128 Wide;

// An unsigned integer of any size, 32-bit limbs, least significant first.
struct Big {
  std::vector<uint32_t> limbs;

  void mulAdd(uint32_t m, uint32_t add) {
    uint64_t carry = add;
    for (uint32_t& l : limbs) {
      const uint64_t v = uint64_t{l} * m + carry;
      l = static_cast<uint32_t>(v);
      carry = v >> 32;
    }
    if (carry) limbs.push_back(static_cast<uint32_t>(carry));
  }
  void shiftLeft(int bits) {
    if (limbs.empty() || bits == 0) return;
    const int whole = bits / 32, part = bits % 32;
    if (part) {
      uint32_t carry = 0;
      for (uint32_t& l : limbs) {
        const uint32_t next = l >> (32 - part);
        l = (l << part) | carry;
        carry = next;
      }
      if (carry) limbs.push_back(carry);
    }
    limbs.insert(limbs.begin(), whole, 0u);
  }
  bool zero() const { return limbs.empty(); }
  int bits() const {
    if (limbs.empty()) return 0;
    int n = 32 * static_cast<int>(limbs.size() - 1);
    for (uint32_t top = limbs.back(); top; top >>= 1) ++n;
    return n;
  }
  void trim() {
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
  }
};

int compare(const Big& a, const Big& b) {
  if (a.limbs.size() != b.limbs.size()) return a.limbs.size() < b.limbs.size() ? -1 : 1;
  for (size_t i = a.limbs.size(); i-- > 0;)
    if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
  return 0;
}

// a -= b, with a >= b.
void subtract(Big& a, const Big& b) {
  int64_t borrow = 0;
  for (size_t i = 0; i < a.limbs.size(); ++i) {
    int64_t v = int64_t{a.limbs[i]} - borrow - (i < b.limbs.size() ? int64_t{b.limbs[i]} : 0);
    borrow = v < 0;
    a.limbs[i] = static_cast<uint32_t>(v + (borrow << 32));
  }
  a.trim();
}

void mulPow5(Big& b, int n) {
  for (; n >= 13; n -= 13) b.mulAdd(1220703125u, 0);  // 5^13
  uint32_t p = 1;
  while (n-- > 0) p *= 5;
  b.mulAdd(p, 0);
}

// A binary format: its significant bits, the least and the greatest exponent of
// a normal number, how many decimal digits a rounding decision can depend on (at
// most) and the greatest power of ten it holds exactly.
struct Format {
  int precision, minExp, maxExp, keptDigits, exactPow10;
};

template <typename T>
constexpr Format formatOf() {
  constexpr int p = std::numeric_limits<T>::digits;
  return {p, std::numeric_limits<T>::min_exponent - 1, std::numeric_limits<T>::max_exponent - 1,
          p <= 53 ? 800 : 12000,
          p == 24   ? 10
          : p == 53 ? 22
                    : -1};
}

// What the text holds: the magnitude m * 2^exp2 exactly (kExact), or a value of
// the format already rounded (kRounded), or a special value. One reader serves
// every format, so that the browser build holds its code once.
struct Reading {
  enum Kind { kNone, kZero, kExact, kRounded, kInfinity, kNan } kind = kNone;
  Wide m = 0;
  int exp2 = 0;
  double rounded = 0;
};

Reading overflow() {
  errno = ERANGE;
  return {Reading::kInfinity};
}

Reading underflow() {
  errno = ERANGE;
  return {Reading::kZero};
}

// num / den * 2^exp2 (num not zero) rounded to `f`, halves to even; ERANGE when it
// overflows or underflows inexactly.
Reading roundExact(Big num, Big den, int exp2, const Format& f) {
  int shift = den.bits() - num.bits();
  if (shift >= 0) {
    num.shiftLeft(shift);
  } else {
    den.shiftLeft(-shift);
  }
  if (compare(num, den) < 0) {
    num.shiftLeft(1);
    ++shift;
  }
  const int lead = exp2 - shift;  // num / den is now in [1, 2)
  if (lead > f.maxExp) return overflow();
  const int count = lead >= f.minExp ? f.precision : f.precision - (f.minExp - lead);
  if (count < 0) return underflow();
  Wide m = 0;
  for (int i = 0; i < count; ++i) {
    m <<= 1;
    if (compare(num, den) >= 0) {
      m |= 1;
      subtract(num, den);
    }
    num.shiftLeft(1);
  }
  const bool half = compare(num, den) >= 0;
  if (half) subtract(num, den);
  const bool rest = !num.zero();
  if (half && (rest || (m & 1))) ++m;
  if (lead == f.maxExp && m >> f.precision) return overflow();
  // Below the least normal number once rounded, and not exact: an underflow.
  if ((half || rest) && m >> (f.precision - 1) == 0) errno = ERANGE;
  return {Reading::kExact, m, lead - count + 1};
}

bool isSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
// Whether `p` starts with `word` (lower case), letters in either case.
bool startsWith(const char* p, const char* word) {
  for (; *word; ++p, ++word)
    if (lower(*p) != *word) return false;
  return true;
}

// An exponent's digits after 'e' or 'p' (sign optional), clamped far beyond any
// format's range; `p` stays where it is when no digit follows.
long readExponent(const char*& p) {
  const char* q = p + 1;
  const bool negative = *q == '-';
  if (*q == '+' || *q == '-') ++q;
  if (!isDigit(*q)) return 0;
  long e = 0;
  for (; isDigit(*q); ++q)
    if (e < 100000) e = e * 10 + (*q - '0');
  p = q;
  return negative ? -e : e;
}

// Exact powers of ten a double holds.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The hexadecimal number after "0x" at `p`; kNone when no digit follows (then
// `p` stays).
Reading readHex(const char*& p, const Format& f) {
  const char* q = p;
  Big num;
  int exp2 = 0, used = 0;
  bool any = false, sticky = false;
  for (bool fraction = false;; ++q) {
    if (*q == '.' && !fraction) {
      fraction = true;
      continue;
    }
    const int v = hexValue(*q);
    if (v < 0) break;
    any = true;
    if (num.zero() && v == 0) {
      if (fraction) exp2 -= 4;
    } else if (used < 32) {  // 128 bits, more than any format rounds with
      if (fraction) exp2 -= 4;
      num.mulAdd(16, static_cast<uint32_t>(v));
      ++used;
    } else {
      sticky |= v != 0;
      if (!fraction) exp2 += 4;
    }
  }
  if (!any) return {};
  if (lower(*q) == 'p') exp2 += static_cast<int>(readExponent(q));
  p = q;
  if (num.zero()) return {Reading::kZero};
  if (sticky) {
    num.mulAdd(2, 1);
    --exp2;
  }
  const int top = num.bits() + exp2;
  if (top > f.maxExp + 2) return overflow();
  if (top < f.minExp - f.precision - 2) return underflow();
  return roundExact(num, Big{{1}}, exp2, f);
}

// The decimal number at `p`; kNone when it has no digit.
Reading readDecimal(const char*& p, const Format& f) {
  const char* q = p;
  std::string digits;
  long exp10 = 0;
  bool any = false, sticky = false;
  for (bool fraction = false;; ++q) {
    if (*q == '.' && !fraction) {
      fraction = true;
      continue;
    }
    if (!isDigit(*q)) break;
    any = true;
    if (digits.empty() && *q == '0') {
      if (fraction) --exp10;
    } else if (static_cast<int>(digits.size()) < f.keptDigits) {
      digits += *q;
      if (fraction) --exp10;
    } else {
      sticky |= *q != '0';
      if (!fraction) ++exp10;
    }
  }
  if (!any) return {};
  if (lower(*q) == 'e') exp10 += readExponent(q);
  p = q;
  if (digits.empty()) return {Reading::kZero};
  if (sticky) {
    digits += '1';
    --exp10;
  }
  const int count = static_cast<int>(digits.size());
  // Small enough for one exact operation on exact operands: correctly rounded.
  if (count <= 19 && exp10 >= -f.exactPow10 && exp10 <= f.exactPow10) {
    uint64_t v = 0;
    for (char c : digits) v = v * 10 + static_cast<uint64_t>(c - '0');
    if (v < (uint64_t{1} << f.precision)) {
      const double scale = kPow10[exp10 < 0 ? -exp10 : exp10];
      double x;
      if (f.precision == 24) {
        const auto a = static_cast<float>(v), b = static_cast<float>(scale);
        x = exp10 < 0 ? a / b : a * b;
      } else {
        const auto a = static_cast<double>(v);
        x = exp10 < 0 ? a / scale : a * scale;
      }
      Reading r{Reading::kRounded};
      r.rounded = x;
      return r;
    }
  }
  const long order = count + exp10;  // the number is below 10^order, at least 10^(order-1)
  if (order > (f.maxExp + 1) * 30103L / 100000 + 2) return overflow();
  if (order < (f.minExp - f.precision) * 30103L / 100000 - 2) return underflow();
  Big num;
  for (int i = 0; i < count;) {
    uint32_t chunk = 0, scale = 1;
    for (int k = 0; k < 9 && i < count; ++k, ++i) {
      chunk = chunk * 10 + static_cast<uint32_t>(digits[i] - '0');
      scale *= 10;
    }
    num.mulAdd(scale, chunk);
  }
  Big den{{1}};
  const int e = static_cast<int>(exp10);
  mulPow5(e >= 0 ? num : den, e >= 0 ? e : -e);
  return roundExact(num, den, e, f);
}

// Reads the number at `text` for format `f`: *negative says its sign, *end (not
// null) where it ends.
Reading read(const char* text, const char** end, bool* negative, const Format& f) {
  const char* p = text;
  while (isSpace(*p)) ++p;
  *negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  Reading r;
  if (startsWith(p, "inf")) {
    p += startsWith(p, "infinity") ? 8 : 3;
    r.kind = Reading::kInfinity;
  } else if (startsWith(p, "nan")) {
    p += 3;
    if (*p == '(') {
      const char* q = p + 1;
      while (isDigit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_') ++q;
      if (*q == ')') p = q + 1;
    }
    r.kind = Reading::kNan;
  } else if (*p == '0' && lower(p[1]) == 'x') {
    const char* q = p + 2;
    r = readHex(q, f);
    if (r.kind == Reading::kNone) {
      r.kind = Reading::kZero;  // "0x" without digits: just the 0
      q = p + 1;
    }
    p = q;
  } else {
    r = readDecimal(p, f);
    if (r.kind == Reading::kNone) p = text;  // nothing read
  }
  *end = p;
  return r;
}

template <typename T>
T readAs(const char* text, char** end) {
  bool negative = false;
  const char* stop = text;
  const Reading r = read(text, &stop, &negative, formatOf<T>());
  if (end) *end = const_cast<char*>(stop);
  T v = 0;
  switch (r.kind) {
    case Reading::kNone:
      return 0;
    case Reading::kZero:
      break;
    case Reading::kExact:
      v = std::ldexp(static_cast<T>(r.m), r.exp2);
      break;
    case Reading::kRounded:
      v = static_cast<T>(r.rounded);
      break;
    case Reading::kInfinity:
      v = std::numeric_limits<T>::infinity();
      break;
    case Reading::kNan:
      v = std::numeric_limits<T>::quiet_NaN();
      break;
  }
  return negative ? -v : v;
}

}  // namespace

double readDouble(const char* text, char** end) {
  return readAs<double>(text, end);
}

float readFloat(const char* text, char** end) {
  return readAs<float>(text, end);
}

long double readLongDouble(const char* text, char** end) {
  return readAs<long double>(text, end);
}

}  // namespace soak::format
