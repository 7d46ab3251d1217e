/*
 * Holds format::readDouble, readFloat and readLongDouble to strtod, strtof and strtold. Texts
 * written by hand, long digit runs, random numbers and exact halfway cases all go through
 * expectBoth, which runs the three pairs and compares the value's bits, the place where reading
 * stopped and errno. Values are compared as bits because == takes 0.0 and -0.0 for equal. The
 * table near the end compares with constants the compiler has read instead, so it does not depend
 * on the C library's reader.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/ReadNumber.h"

namespace soak {
namespace {

// The bits of a value (of a long double, those of its significand and exponent).
template <typename T>
auto bitsOf(T v) {
  // A long double can have padding bytes, which a plain copy would compare too, so the value is
  // taken apart: frexp splits 1.5 into 0.75 and exponent 1, and 0.75 times 2^64 is
  // 0xC000000000000000.
  if constexpr (std::is_same_v<T, long double>) {
    int e = 0;
    const long double m = std::frexp(v, &e);
    return std::pair{static_cast<uint64_t>(std::ldexp(std::fabs(m), 64)), e * (m < 0 ? -1 : 1)};
  } else if constexpr (sizeof(T) == 8) {
    uint64_t b;
    std::memcpy(&b, &v, 8);
    return b;
  } else {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
  }
}

// The reader against the C library: the same bits (any NaN of the same sign
// for a NaN), the same end and, for an overflow or an underflow to zero, ERANGE.
template <typename T, typename Ours, typename Theirs>
void expectSameAsLibrary(const std::string& text, Ours ours, Theirs theirs) {
  char* endOurs = nullptr;
  char* endTheirs = nullptr;
  // A successful call leaves errno as it was, so it is cleared before each reader and saved right
  // after it.
  errno = 0;
  const T a = ours(text.c_str(), &endOurs);
  const int errOurs = errno;
  errno = 0;
  const T b = theirs(text.c_str(), &endTheirs);
  const int errTheirs = errno;
  SCOPED_TRACE("\"" + text + "\"");
  // Compared as distances from the start: 4 for "3.25abc", and 0 where no number was found.
  EXPECT_EQ(endOurs - text.c_str(), endTheirs - text.c_str());
  // A NaN equals nothing, itself included, and its payload may differ, so just its kind and sign
  // are compared.
  if (std::isnan(b)) {
    EXPECT_TRUE(std::isnan(a));
    EXPECT_EQ(std::signbit(a), std::signbit(b));
  } else {
    EXPECT_EQ(bitsOf(a), bitsOf(b)) << a << " vs " << b;
  }
  // Between this check and the next one lies a gap left on purpose: where the library reports
  // ERANGE for a subnormal that is not zero, the reader may report it or not.
  if (std::isinf(b) || (b == 0 && errTheirs == ERANGE)) {
    EXPECT_EQ(errOurs, errTheirs);
  }
  if (errTheirs == 0) {
    EXPECT_EQ(errOurs, 0);
  }
}

// Each type rounds at its own width, so one text tries different edges: 16777217 is exact as a
// double but a tie between two floats.
void expectBoth(const std::string& text) {
  expectSameAsLibrary<double>(text, format::readDouble,
                              [](const char* s, char** e) { return std::strtod(s, e); });
  expectSameAsLibrary<float>(text, format::readFloat,
                             [](const char* s, char** e) { return std::strtof(s, e); });
  expectSameAsLibrary<long double>(text, format::readLongDouble,
                                   [](const char* s, char** e) { return std::strtold(s, e); });
}

// Spellings and values where a reader goes wrong: what counts as a number and
// where it ends, the fast cases' edges, halfway cases between two doubles or two
// floats (with a far digit that tips them), the limits, subnormals, overflow and
// underflow, hexadecimal, infinities and NaNs.
const char* const kTexts[] = {
    "0",
    "-0",
    "+0",
    "0.0",
    "00012",
    "1",
    "-1",
    "  \t\n42",
    "3.25abc",
    "1e",
    "1e+",
    "1e-x",
    "1E5",
    "1.e5",
    ".5",
    "-.5e1",
    ".",
    "-",
    "+.e1",
    "",
    "   ",
    "abc",
    "--1",
    "1..2",
    "1.5.5",
    "0.1",
    "0.2",
    "0.3",
    "20.4",
    "352.349",
    "174.934",
    "-0.7",
    "123456789012345678901234567890",
    "9007199254740993",
    "9007199254740992.5",
    "9007199254740993.0000000000000000001",
    "1e22",
    "1e23",
    "8.5e-5",
    "1e-22",
    "4.9406564584124654e-324",
    "2.4703282292062327e-324",
    "2.4703282292062328e-324",
    "2.47032822920623272e-324",
    "1e-400",
    "-1e-400",
    "2.2250738585072011e-308",
    "2.2250738585072014e-308",
    "1.7976931348623157e308",
    "1.7976931348623158e308",
    "1.7976931348623159e308",
    "1e309",
    "-1e309",
    "1e99999999999",
    "1e-99999999999",
    "0e99999",
    "16777217",
    "16777216.5",
    "16777217.000000001",
    "3.4028234663852886e38",
    "3.4028235677973366e38",
    "3.40282357e38",
    "1.17549435e-38",
    "1.4e-45",
    "7.006492321624085e-46",
    "7.0064923216240854e-46",
    "0.000000000000000000000001",
    "0x",
    "0x1",
    "0X1P3",
    "0x1.8p1",
    "-0x.8p-1",
    "0x1p",
    "0x1p+",
    "0x1fffffffffffffp0",
    "0x1fffffffffffff8p-4",
    "0x1.fffffffffffff8p1023",
    "0x1p-1074",
    "0x1p-1075",
    "0x1.0000001p-1075",
    "0x1.000001p0",
    "0x1.0000010000000000000000000001p0",
    "0xg",
    "0x.p1",
    "0x000000000000000000000000000001p4",
    "inf",
    "-INF",
    "Infinity",
    "infinit",
    "INFINITYx",
    "nan",
    "-nan",
    "NaN(123abc_)",
    "nan(",
    "nan(1",
    "nan()",
    "in",
    "na",
};

TEST(ReadNumber, ReadsAsTheLibraryDoes) {
  for (const char* t : kTexts) expectBoth(t);
}

// A run of digits longer than any kept, where only the last one decides.
TEST(ReadNumber, ReadsLongDigitRunsToTheLastDigit) {
  const std::string half = "9007199254740993";  // exactly between two doubles
  // The zeros leave the tie standing, which goes to the even neighbour 9007199254740992. The 1
  // behind them on the next line must lift the result to 9007199254740994.
  expectBoth(half + "." + std::string(1000, '0'));
  expectBoth(half + "." + std::string(1000, '0') + "1");
  // 917 digits against e-900 leave a value near 9.007e16, so neither the digit count nor the
  // exponent alone may be taken for an overflow or an underflow.
  expectBoth(half + std::string(900, '0') + "1e-900");
  // The 400 zeros put the value near 2.47e-401. That underflows to zero as a double or a float,
  // while the long double of x86 can still hold it.
  expectBoth("0." + std::string(400, '0') +
             "2470328229206232720882843964341106861825299013071623822127928412503377536351043759326"
             "4991818081799618989828234772285886546332835517796989819938739800539093906315035659515"
             "5702263922908583924491051844359318028499365361525003193704576782492193656236698636584"
             "8075700158576926990370631192827955855133292783433840935197801553124659726357957462276"
             "6465272827220056374006485499977096599470454020828166226237857393450736339007967761930"
             "5775067401763246736009689513405355374585166611342237666786041621596804619144672918403"
             "0053005753084904876539171138659164623952491262365388187963623937328042389101867234849"
             "7668235089863388587925628302755995657524455507255189313690836254779186948667994968324"
             "049705821028513185451396213837722826145437693412532098591327667236328125");
}

TEST(ReadNumber, ReadsRandomNumbersAsTheLibraryDoes) {
  std::mt19937_64 rng(20270104);
  for (int i = 0; i < 20000; ++i) {
    std::string t;
    if (rng() % 4 == 0) t += '-';
    if (rng() % 8 == 0) {
      t += "0x";
      // Up to 20 hexadecimal digits, where 16 already fill 64 bits, so the reader has to round by
      // digits it cannot keep.
      for (int n = 1 + static_cast<int>(rng() % 20); n-- > 0;) t += "0123456789abcdef"[rng() % 16];
      if (rng() % 2) t += '.' + std::to_string(rng() % 100000);
      // Exponents from -1100 to 1099 reach past both ends of a double, whose powers of two run
      // from -1074 to 1023.
      t += 'p' + std::to_string(static_cast<int>(rng() % 2200) - 1100);
    } else {
      // Up to 25 digits, more than the 19 that are sure to fit a 64-bit integer.
      for (int n = 1 + static_cast<int>(rng() % 25); n-- > 0;)
        t += static_cast<char>('0' + rng() % 10);
      if (rng() % 2) {
        t += '.';
        // May add no digit at all, so spellings such as "12." come up too.
        for (int n = static_cast<int>(rng() % 25); n-- > 0;)
          t += static_cast<char>('0' + rng() % 10);
      }
      // From -350 to 349, past the smallest and the largest double.
      if (rng() % 2) t += 'e' + std::to_string(static_cast<int>(rng() % 700) - 350);
    }
    expectBoth(t);
  }
}

#ifndef __EMSCRIPTEN__
// The exact decimal of `v` ("%.1100Le" prints every digit), without its zeros at the end.
std::string exactDecimal(long double v) {
  static char buf[1300];
  std::snprintf(buf, sizeof buf, "%.1100Le", v);
  std::string t = buf;
  const size_t e = t.find('e');
  // Steps back from the exponent to the last digit that is not zero, or to the point, which ends
  // the loop: 2.5000...e+00 becomes 2.5e+00.
  size_t last = e;
  while (t[last - 1] == '0') --last;
  return t.substr(0, last) + t.substr(e);
}

// Exactly halfway between two neighbours, and a hair above: where the rounding decides.
TEST(ReadNumber, RoundsHalfwayCasesAsTheLibraryDoes) {
  std::mt19937_64 rng(4);
  for (int i = 0; i < 3000; ++i) {
    double d;
    // Clears the sign bit, so that the step towards HUGE_VAL below goes to the neighbour of larger
    // magnitude.
    const uint64_t bits = rng() & ~(uint64_t{1} << 63);
    std::memcpy(&d, &bits, 8);
    // Passes over NaN, infinity and the largest double, whose upper neighbour is infinity and
    // leaves no midpoint.
    if (std::isfinite(d) && std::isfinite(std::nextafter(d, HUGE_VAL))) {
      // The midpoint needs one bit more than a double's 53, so it is worked out in long double;
      // for floats, below, a double is wide enough.
      const long double mid = (static_cast<long double>(d) + std::nextafter(d, HUGE_VAL)) / 2;
      const std::string t = exactDecimal(mid);
      expectBoth(t);
      // Digits put in before the exponent lift the value off the tie: 1.5e+00 becomes 1.50001e+00,
      // which must round up.
      expectBoth(t.substr(0, t.find('e')) + "0001" + t.substr(t.find('e')));
    }
    float f;
    const auto fbits = static_cast<uint32_t>(rng()) & 0x7fffffffu;
    std::memcpy(&f, &fbits, 4);
    if (std::isfinite(f) && std::isfinite(std::nextafter(f, HUGE_VALF))) {
      const double mid = (static_cast<double>(f) + std::nextafter(f, HUGE_VALF)) / 2;
      const std::string t = exactDecimal(mid);
      expectBoth(t);
      expectBoth(t.substr(0, t.find('e')) + "0001" + t.substr(t.find('e')));
    }
  }
}
#endif

// What the compiler makes of the same spellings, which holds in every build.
TEST(ReadNumber, ReadsTheNearestValue) {
  struct Case {
    const char* text;
    double d;
    float f;
  };
  // 16777217.000000001 shows why a float cannot be read by way of a double: the double nearest to
  // it is 16777217, a tie that would then fall to 16777216, while the text itself lies above the
  // tie and gives 16777218. 3.40282357e38 is finite as a double but past the point where a float
  // rounds to infinity.
  const Case cases[] = {
      {"0.1", 0.1, 0.1f},
      {"1e23", 1e23, 1e23f},
      {"-20.4", -20.4, -20.4f},
      {"9007199254740993", 9007199254740992.0, 9007199254740993.0f},
      {"16777217", 16777217.0, 16777216.0f},
      {"16777217.000000001", 16777217.000000001, 16777218.0f},
      {"2.2250738585072011e-308", 2.2250738585072011e-308, 0.0f},
      {"4.9406564584124654e-324", 4.9406564584124654e-324, 0.0f},
      {"1.4e-45", 1.4e-45, 1.4e-45f},
      {"3.40282357e38", 3.40282357e38, HUGE_VALF},
      {"0x1.8p1", 3.0, 3.0f},
      {"0x1p-1074", 0x1p-1074, 0.0f},
      {"1e-400", 0.0, 0.0f},
      {"1e400", HUGE_VAL, HUGE_VALF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Bits again, so a zero of the wrong sign would fail.
    EXPECT_EQ(bitsOf(format::readDouble(c.text, nullptr)), bitsOf(c.d));
    EXPECT_EQ(bitsOf(format::readFloat(c.text, nullptr)), bitsOf(c.f));
  }
}

TEST(ReadNumber, ToleratesANullEnd) {
  EXPECT_EQ(format::readDouble("2.5", nullptr), 2.5);
  // Text without a number gives 0, with no end pointer to tell it from a zero that was read.
  EXPECT_EQ(format::readFloat("x", nullptr), 0.0f);
}

}  // namespace
}  // namespace soak
