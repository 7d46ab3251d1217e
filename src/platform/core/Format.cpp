#include "platform/core/Format.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace soak::format {

namespace {

/// The exact decimal digits of a finite value of 0 or more.
struct Decimal {
  std::string digits;  ///< the integer part's digits (none below 1), then fraction digits
  int point = 0;       ///< how many of `digits` lie before the point
  bool rest = false;   ///< whether nonzero digits follow the last of `digits`
};

/// `v`'s digits, with at least `fraction` after the point and at least
/// `significant` from the first nonzero one. A double is m * 2^e with m below
/// 2^53, so its integer part fits 1024 bits and its fraction 1074: both are
/// worked out exactly in 32-bit words, least significant first.
Decimal expand(double v, int fraction, int significant) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);  // the web build's library has no std::bit_cast
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  constexpr int kWords = 36;
  std::uint32_t whole[kWords] = {};
  std::uint32_t part[kWords] = {};
  const int k = e < 0 ? -e : 0;  // the fraction's bits
  for (int i = 0; i < 53; ++i) {
    if (!(m >> i & 1)) continue;
    const int at = i + e;
    if (at >= 0)
      whole[at / 32] |= std::uint32_t{1} << (at % 32);
    else
      part[(at + k) / 32] |= std::uint32_t{1} << ((at + k) % 32);
  }

  Decimal d;
  // The integer part, nine digits at a time from the lowest.
  std::string chunks;
  for (int n = kWords; n > 0;) {
    while (n > 0 && whole[n - 1] == 0) --n;
    if (n == 0) break;
    std::uint64_t rem = 0;
    for (int i = n - 1; i >= 0; --i) {
      const std::uint64_t cur = rem << 32 | whole[i];
      whole[i] = static_cast<std::uint32_t>(cur / 1000000000u);
      rem = cur % 1000000000u;
    }
    for (int j = 0; j < 9; ++j, rem /= 10) chunks += static_cast<char>('0' + rem % 10);
  }
  while (!chunks.empty() && chunks.back() == '0') chunks.pop_back();
  d.digits.assign(chunks.rbegin(), chunks.rend());
  d.point = static_cast<int>(d.digits.size());

  // The fraction, one digit per multiplication by ten.
  int seen = d.point;  // significant digits so far
  const int q = k / 32, s = k % 32;
  for (int fd = 0; fd < fraction || seen < significant; ++fd) {
    std::uint64_t carry = 0;
    for (int i = 0; i <= q + 1 && i < kWords; ++i) {
      const std::uint64_t cur = std::uint64_t{part[i]} * 10 + carry;
      part[i] = static_cast<std::uint32_t>(cur);
      carry = cur >> 32;
    }
    const std::uint64_t top = part[q] | (q + 1 < kWords ? std::uint64_t{part[q + 1]} << 32 : 0);
    const int digit = static_cast<int>(top >> s & 15);
    part[q] &= s == 0 ? 0 : (std::uint32_t{1} << s) - 1;
    if (q + 1 < kWords) part[q + 1] = 0;
    d.digits += static_cast<char>('0' + digit);
    if (seen > 0 || digit != 0) ++seen;
  }
  for (std::uint32_t word : part) d.rest = d.rest || word != 0;
  return d;
}

/// Keeps the first `keep` digits, rounded to nearest with halves to even as
/// printf rounds; true when rounding carried into a new leading digit.
bool roundTo(std::string& digits, std::size_t keep, bool rest) {
  const char next = keep < digits.size() ? digits[keep] : '0';
  for (std::size_t i = keep + 1; i < digits.size(); ++i) rest = rest || digits[i] != '0';
  digits.resize(keep);
  const bool odd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
  if (next < '5' || (next == '5' && !rest && !odd)) return false;
  for (std::size_t i = keep; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

/// "nan" or "inf" with its sign, or nothing for a finite value.
bool special(double v, std::string& out) {
  if (v != v)
    out += "nan";
  else if (v - v != 0)
    out += "inf";
  else
    return false;
  return true;
}

}  // namespace

std::string fixed(double v, int decimals) {
  std::string out;
  if (std::signbit(v)) out += '-';
  if (special(v, out)) return out;
  if (decimals < 0) decimals = 6;
  Decimal d = expand(std::fabs(v), decimals + 1, 0);
  const int whole =
      d.point + (roundTo(d.digits, static_cast<std::size_t>(d.point + decimals), d.rest) ? 1 : 0);
  if (whole == 0)
    out += '0';
  else
    out.append(d.digits, 0, static_cast<std::size_t>(whole));
  if (decimals > 0) {
    out += '.';
    out.append(d.digits, static_cast<std::size_t>(whole), std::string::npos);
  }
  return out;
}

std::string general(double v, int precision) {
  std::string out;
  if (std::signbit(v)) out += '-';
  if (special(v, out)) return out;
  const int p = precision < 0 ? 6 : precision == 0 ? 1 : precision;
  std::string digits(static_cast<std::size_t>(p), '0');
  int x = 0;  // the decimal exponent of the first digit
  if (v != 0) {
    Decimal d = expand(std::fabs(v), 0, p + 1);
    const std::size_t first = d.digits.find_first_not_of('0');
    x = d.point - 1 - static_cast<int>(first);
    digits = d.digits.substr(first);
    if (roundTo(digits, static_cast<std::size_t>(p), d.rest)) {
      digits.pop_back();
      ++x;
    }
  }
  const auto trimmed = [](std::string s) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
  };
  if (x < -4 || x >= p) {
    out += digits[0];
    const std::string tail = trimmed(digits.substr(1));
    if (!tail.empty()) out.append(".").append(tail);
    out += x < 0 ? "e-" : "e+";
    const int ax = x < 0 ? -x : x;
    if (ax < 10) out += '0';
    out += std::to_string(ax);
    return out;
  }
  std::string tail;
  if (x >= 0) {
    out.append(digits, 0, static_cast<std::size_t>(x + 1));
    tail = trimmed(digits.substr(static_cast<std::size_t>(x + 1)));
  } else {
    out += '0';
    tail = trimmed(std::string(static_cast<std::size_t>(-x - 1), '0') + digits);
  }
  if (!tail.empty()) out.append(".").append(tail);
  return out;
}

std::string join(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view p : pieces) size += p.size();
  std::string out;
  out.reserve(size);
  for (std::string_view p : pieces) out.append(p);
  return out;
}

void throwInvalidArgument(std::initializer_list<std::string_view> pieces) {
  throw std::invalid_argument(join(pieces));
}

void throwOutOfRange(std::initializer_list<std::string_view> pieces) {
  throw std::out_of_range(join(pieces));
}

void throwLogicError(std::initializer_list<std::string_view> pieces) {
  throw std::logic_error(join(pieces));
}

}  // namespace soak::format
