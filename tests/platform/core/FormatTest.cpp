#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"

namespace soak {
namespace {

std::string printed(const char* pattern, int digits, double v) {
  char buf[2048];
  std::snprintf(buf, sizeof buf, pattern, digits, v);
  return buf;
}

// Values where a formatter goes wrong: zeros, exact halves that round to even,
// runs of nines that carry into a new digit, the edges of the plain and the
// exponent forms, the float and double limits and subnormals.
const double kValues[] = {
    0.0,          -0.0,        0.5,          1.5,         2.5,        -2.5,        0.125,
    0.375,        0.0625,      1.0,          -1.0,        10.0,       0.1,         0.2,
    0.3,          0.6f,        0.1f,         1.0f / 3.0f, 2.0 / 3.0,  9.5,         99.5,
    999999.5,     9999995.0,   1234565.0,    1234575.0,   123456.0,   100000.0,    1000000.0,
    999999.0,     9.9999995,   0.99999995,   0.0001,      0.00001,    0.000099999, 0.00012345,
    1e-5,         123.456,     -123.456,     3.14159265,  2.71828183, 65535.0,     4294967296.0,
    1e15,         1e16,        1e17,         1e21,        1e22,       1e23,        FLT_MAX,
    -FLT_MAX,     FLT_MIN,     FLT_TRUE_MIN, FLT_EPSILON, DBL_MAX,    -DBL_MAX,    DBL_MIN,
    DBL_TRUE_MIN, DBL_EPSILON, 1e-300,       5e-324,      0.005,      0.015,       0.025,
    0.035,        1.005,       1.125,        2.675,       1e-7,       123456789.0, 0.45,
    0.55,         16777217.0,
};

TEST(Format, FixedMatchesPrintf) {
  for (double v : kValues)
    for (int decimals : {0, 1, 2, 3, 6, 9, 17})
      EXPECT_EQ(format::fixed(v, decimals), printed("%.*f", decimals, v))
          << "value " << printed("%.*g", 17, v) << " with " << decimals << " decimals";
}

TEST(Format, GeneralMatchesPrintf) {
  for (double v : kValues)
    for (int precision : {0, 1, 2, 3, 6, 7, 9, 17})
      EXPECT_EQ(format::general(v, precision), printed("%.*g", precision, v))
          << "value " << printed("%.*g", 17, v) << " at precision " << precision;
}

TEST(Format, NumberMatchesToString) {
  for (double v : kValues) {
    EXPECT_EQ(format::number(v), std::to_string(v));
    EXPECT_EQ(format::number(static_cast<float>(v)), std::to_string(static_cast<float>(v)));
  }
}

// Every float the game can print comes through a double exactly, so a spread of
// float bit patterns (all exponents, odd mantissas) checks the digit arithmetic.
TEST(Format, ManyFloatsMatchPrintf) {
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    float f;
    std::memcpy(&f, &state, sizeof f);
    if (!std::isfinite(f)) continue;
    const double v = f;
    ASSERT_EQ(format::general(v, 6), printed("%.*g", 6, v));
    ASSERT_EQ(format::general(v, 9), printed("%.*g", 9, v));
    ASSERT_EQ(format::fixed(v, 2), printed("%.*f", 2, v));
    if (std::fabs(f) < 1e12f) {
      ASSERT_EQ(format::fixed(v, 6), printed("%.*f", 6, v));
    }
  }
}

// NaN and infinity print as the C library prints them, sign included.
TEST(Format, NotFiniteValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {nan, -nan, inf, -inf}) {
    EXPECT_EQ(format::fixed(v, 2), printed("%.*f", 2, v));
    EXPECT_EQ(format::general(v, 6), printed("%.*g", 6, v));
  }
  EXPECT_EQ(format::general(inf), "inf");
  EXPECT_EQ(format::fixed(-inf, 6), "-inf");
}

TEST(Format, JoinAndThrowKeepEveryPiece) {
  const std::string name = "Tub";
  EXPECT_EQ(format::join({}), "");
  EXPECT_EQ(format::join({"clip '", name, "': ", format::number(0.5f), " s"}),
            "clip 'Tub': 0.500000 s");
  try {
    format::throwInvalidArgument({"speed ", format::general(-1.0), " is below 0"});
    FAIL() << "no throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "speed -1 is below 0");
  }
  EXPECT_THROW(format::throwOutOfRange({"index"}), std::out_of_range);
  EXPECT_THROW(format::throwLogicError({"twice"}), std::logic_error);
}

}  // namespace
}  // namespace soak
