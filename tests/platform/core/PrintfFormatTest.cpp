/*
 * Holds format::formatPrintf to the C library's vsnprintf: most calls are formatted by both, and
 * text and returned length must agree. EXPECT_SAME does this through both(), which gives each
 * formatter its own copy of one argument list, and a failure shows the pattern with its arguments.
 * The expected text is therefore mostly not written down but comes from the library the test runs
 * with, also where the C standard leaves the result open. The %n and truncation tests call the
 * formatter through small variadic wrappers of their own, since they look at stored counts and at
 * the raw buffer.
 */
#include "platform/core/PrintfFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace soak {
namespace {

/// What the formatter and the C library's vsnprintf make of the same call.
struct Both {
  std::string ours, libc;
  // Compared beside the text, because a failure shows as -1 here even when the characters agree.
  int oursLength = 0, libcLength = 0;
};

Both both(const char* pattern, ...) {
  va_list a, b;
  va_start(a, pattern);
  // Copied before the first formatter runs: reading the arguments uses the list up, and the second
  // must start from the first argument again.
  va_copy(b, a);
  // Room enough for the longest results: %f of DBL_MAX alone has 309 digits before the point.
  char x[4096], y[4096];
  Both r;
  r.oursLength = format::formatPrintf(x, sizeof x, pattern, a);
  r.libcLength = std::vsnprintf(y, sizeof y, pattern, b);
  va_end(b);
  va_end(a);
  // Up to the terminating zero, or the length a %c of 0 makes longer.
  const auto text = [](const char* s, int n) {
    // With "a%cb" and 0 the length 3 keeps the b behind the zero. A length of -1 cannot cut
    // anything, so the text then runs to the first zero.
    return n >= 0 && n < 4096 ? std::string(s, static_cast<std::size_t>(n)) : std::string(s);
  };
  r.ours = text(x, r.oursLength);
  r.libc = text(y, r.libcLength);
  return r;
}

/// The call as a failure shows it: the pattern and the arguments.
template <typename... Args>
std::string call(const char* pattern, Args... args) {
  std::ostringstream out;
  out << '"' << pattern << '"' << std::setprecision(17);
  ((out << ", " << ::testing::PrintToString(args)), ...);
  return out.str();
}

// The arguments are pasted into the call and again into each message, so they must have no side
// effects. The do-while makes it one statement, which lets it stand between an if and its else
// without braces.
#define EXPECT_SAME(...)                                        \
  do {                                                          \
    const Both r = both(__VA_ARGS__);                           \
    EXPECT_EQ(r.ours, r.libc) << call(__VA_ARGS__);             \
    EXPECT_EQ(r.oursLength, r.libcLength) << call(__VA_ARGS__); \
  } while (false)

TEST(PrintfFormat, IntegersMatchTheCLibrary) {
  // Precision changes the rules for zero and for padding: %.0d of 0 prints no digit while %#.0o
  // still prints one, and %08.3d of 7 gives five spaces and 007, since a precision switches the 0
  // flag off.
  const char* formats[] = {
      "%d",   "%i",    "%5d",     "%-5d|",  "%05d", "%+d",     "% d",   "%+ d",    "% 05d",
      "%.3d", "%8.3d", "%-8.3d|", "%08.3d", "%.0d", "%5.0d|",  "%+.0d", "%u",      "%x",
      "%#x",  "%#08x", "%#.0x",   "%X",     "%#X",  "%#10.4X", "%o",    "%#o",     "%#.0o",
      "%#5o", "%#.3o", "%hhd",    "%hd",    "%hhu", "%hu",     "%hhx",  "%-#8hx|", "%-05d|"};
  // The edges of the narrow types, which arrive as int and must be cut down: %hhd prints 128 as
  // -128 and 256 as 0, and %hd prints -32769 as 32767.
  const int values[] = {0,   1,   -1,   7,     8,     42,     -42,     127,     128,
                        255, 256, -129, 65535, 65536, -32769, 1000000, INT_MAX, INT_MIN};
  for (const char* f : formats)
    for (int v : values) EXPECT_SAME(f, v);

  const char* wide[] = {"%ld", "%lld", "%lu",   "%llu",  "%zu",     "%zd",         "%jd",    "%ju",
                        "%td", "%lx",  "%#llX", "%#llo", "%+20lld", "%-24.22llo|", "%025lld"};
  // A formatter that dropped the upper half would print 4294967296 as 0 and -4294967297 as -1.
  // LLONG_MIN has no positive counterpart in its own type, so its digits need unsigned arithmetic.
  const long long big[] = {0, -1, 1, 4294967296LL, -4294967297LL, LLONG_MAX, LLONG_MIN};
  for (const char* f : wide)
    for (long long v : big) EXPECT_SAME(f, v);
  EXPECT_SAME("%Ld|%Lx", LLONG_MIN, -1LL);  // L on an integer is ll
}

// Values where a formatter goes wrong: zeros and signs, halves that round to
// even, nines that carry into a new digit, the edges of the plain and the
// exponent forms of %g, the limits, subnormals and what is not a number.
const double kFloatArguments[] = {0.0,
                                  -0.0,
                                  0.5,
                                  1.5,
                                  2.5,
                                  -2.5,
                                  0.125,
                                  1.0,
                                  -1.0,
                                  10.0,
                                  0.1,
                                  1.0 / 3,
                                  9.5,
                                  99.5,
                                  999999.5,
                                  9.9999995,
                                  0.99999995,
                                  0.0001,
                                  0.00001,
                                  0.000099999,
                                  123.456,
                                  -123.456,
                                  1e15,
                                  1e16,
                                  1e21,
                                  1e22,
                                  1e23,
                                  1e100,
                                  -1e-100,
                                  FLT_MAX,
                                  DBL_MAX,
                                  -DBL_MAX,
                                  DBL_MIN,
                                  DBL_MIN / 3,
                                  DBL_TRUE_MIN,
                                  0x1.8p0,
                                  0x1.fp0,
                                  0x1.08p0,
                                  0x1.fffffffffffffp0,
                                  0x1.00000000000008p0,
                                  2.675,
                                  HUGE_VAL,
                                  -HUGE_VAL,
                                  std::nan(""),
                                  -std::nan("")};

TEST(PrintfFormat, FloatsMatchTheCLibrary) {
  // %.20f asks for digits past the 17 that identify a double: 0.1 gives 0.10000000000000000555.
  // For %a the ties lie in binary, so 0x1.8p0 is a half under %.0a and 0x1.08p0 under %.1a.
  const char* formats[] = {"%f",   "%F",     "%.0f",  "%#.0f",      "%10.3f", "%-10.3f|", "%010.3f",
                           "%+f",  "% f",    "%.20f", "%e",         "%E",     "%.0e",     "%#.0e",
                           "%.3e", "%12.4E", "%+e",   "%-+014.3e|", "%.17e",  "%g",       "%G",
                           "%.0g", "%#g",    "%#.3g", "%.10g",      "%.17g",  "%010g",    "%-12g|",
                           "% g",  "%#.0g",  "%a",    "%A",         "%.0a",   "%.1a",     "%.3a",
                           "%#a",  "%#.0a",  "%.20a", "%015a",      "%+a",    "%-20A|",   "%.12a"};
  for (const char* f : formats)
    for (double v : kFloatArguments) EXPECT_SAME(f, v);
  // Rounding that carries a %#g into the exponent form keeps no zeros in glibc.
  for (double v : {999999.5, 999.5, 99.97, 9999999999.5})
    EXPECT_SAME("%#g|%#.3g|%#.2g|%#.10g|%#G", v, v, v, v, v);
  // A long double is printed at double precision: the same for one a double holds.
  EXPECT_SAME("%Lf %Le %Lg", 1.5L, -0.1L, 1e300L);
}

TEST(PrintfFormat, TextPointersAndPercentMatchTheCLibrary) {
  const char* text[] = {"", "a", "hello", "hello, world"};
  const char* formats[] = {"%s", "%.3s", "%.0s", "%-8s|", "%8s", "%8.2s", "%05s", "%-*s|"};
  for (const char* f : formats)
    for (const char* s : text) {
      // A star takes an int of its own ahead of the text, here the width 7; without it the string
      // pointer would be read as the width.
      if (std::strchr(f, '*'))
        EXPECT_SAME(f, 7, s);
      else
        EXPECT_SAME(f, s);
    }
  // Null for %s is undefined in standard C. The precisions 3 and 6 lie on either side of the six
  // characters of glibc's "(null)".
  const char* none = nullptr;
  EXPECT_SAME("%s|%.3s|%.6s|%10s|%-8s|", none, none, none, none, none);

  EXPECT_SAME("%c|%3c|%-3c|%05c", 'x', 'y', 'z', 'w');
  EXPECT_SAME("a%cb", 0);  // a zero character is written and counted

  int here = 0;
  // Null has a spelling of its own in glibc, "(nil)", so width and flags are tried on it as well
  // as on addresses.
  void* pointers[] = {nullptr, &here, reinterpret_cast<void*>(0x10)};
  for (void* p : pointers) EXPECT_SAME("%p|%20p|%-20p|%+p|% p|%05p|%.5p", p, p, p, p, p, p, p);

  // No argument is passed, so none of these may read one, not even the unknown %y.
  EXPECT_SAME("100%% %5% %-5%| %y done");
  // The nulls are cast because an argument behind the ellipsis gets no conversion to the pointer
  // type that %ls reads.
  EXPECT_SAME("%ls|%.1ls|%lc|%ls|%.2ls", L"wide", L"ab", static_cast<wint_t>(L'x'),
              static_cast<const wchar_t*>(nullptr), static_cast<const wchar_t*>(nullptr));
}

TEST(PrintfFormat, StarsTakeWidthAndPrecisionFromTheArguments) {
  EXPECT_SAME("%*d|%*d|%-*d|", 5, 42, -5, 42, 5, 42);  // a negative width pads on the right
  EXPECT_SAME("%.*f|%.*f|%.*e", 2, 3.14159, -1, 3.14159, 0, 31.5);  // negative: none given
  // Width is read first, then precision, then the value: 12, 3 and 1234.5 give four spaces and
  // 1.23e+03, while 6, 2 and "text" give te and four spaces.
  EXPECT_SAME("%*.*g|%-*.*s|", 12, 3, 1234.5, 6, 2, "text");
  // Precision 0 prints no digit for 0, but -3 counts as no precision, so the whole result is "|0".
  EXPECT_SAME("%.*d|%.*x", 0, 0, -3, 0);
}

// What was written before the failure is compared too, not just the returned length.
TEST(PrintfFormat, FailuresAnswerMinusOne) {
  EXPECT_SAME("abc%");                              // the pattern ends inside a conversion
  EXPECT_SAME("%.2147483648d", 1);                  // past INT_MAX
  EXPECT_SAME("%lc", static_cast<wint_t>(0x263A));  // not ASCII in the C locale
  EXPECT_SAME("%ls", L"caf\u00e9");
}

TEST(PrintfFormat, NStoresTheCountSoFar) {
  int n = -1;
  signed char hh = -1;
  long long ll = -1;
  std::size_t z = 0;
  char buf[16];
  // formatPrintf takes a va_list, and it needs a variadic function to make one.
  const auto call = [&buf](const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const int r = format::formatPrintf(buf, sizeof buf, pattern, args);
    va_end(args);
    return r;
  };
  // The count covers characters written so far and %n adds none: 2 after ab, 4 after cd, 6 after
  // ef, still 6 for %zn right behind it, and 7 at the end. Each length must store at its own
  // width, as %hhn points to a single byte.
  EXPECT_EQ(call("ab%ncd%hhnef%lln%zn!", &n, &hh, &ll, &z), 7);
  EXPECT_STREQ(buf, "abcdef!");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(hh, 4);
  EXPECT_EQ(ll, 6);
  EXPECT_EQ(z, 6u);
}

// The output is cut to the room given, always ends in a zero, and the length
// returned is the whole result's; room 0 writes nothing at all.
TEST(PrintfFormat, TruncatesLikeTheCLibrary) {
  // The whole result, "speed= 3.14", has 11 characters. Room 11 therefore loses the last digit to
  // the terminating zero, 12 fits exactly, and 13 and 40 leave space over.
  for (std::size_t room : {0u, 1u, 2u, 5u, 11u, 12u, 13u, 40u}) {
    char ours[48], libc[48];
    // The filler shows a write behind the terminating zero, because the whole buffers are compared
    // below.
    std::memset(ours, '#', sizeof ours);
    std::memset(libc, '#', sizeof libc);
    const auto call = [](char* out, std::size_t n, int mine, ...) {
      va_list args;
      va_start(args, mine);
      const int r = mine ? format::formatPrintf(out, n, "%s=%5.2f", args)
                         : std::vsnprintf(out, n, "%s=%5.2f", args);
      va_end(args);
      return r;
    };
    // Null with room 0 proves that the buffer is not touched while the length is still counted.
    EXPECT_EQ(call(room == 0 ? nullptr : ours, room, 1, "speed", 3.14159), 11) << room;
    EXPECT_EQ(call(libc, room, 0, "speed", 3.14159), 11) << room;
    if (room == 0) continue;
    EXPECT_EQ(std::memcmp(ours, libc, sizeof ours), 0) << room << ": " << ours;
  }
}

// Random patterns of flags, width, precision and conversion over random values.
TEST(PrintfFormat, RandomPatternsMatchTheCLibrary) {
  // A fixed seed gives the same patterns in every run, so a failure can be repeated.
  std::mt19937_64 rng(20270104);
  const char flags[] = "-+ #0";
  const char ints[] = "diuoxX";
  const char floats[] = "fFeEgGaA";
  for (int i = 0; i < 6000; ++i) {
    std::string f = "<%";
    // A flag may come twice or beside one that overrules it, such as - with 0.
    for (int k = 0; k < 5; ++k)
      if (rng() % 3 == 0) f += flags[rng() % 5];
    // A width drawn as 0 reads as one more 0 flag.
    if (rng() % 2) f += std::to_string(rng() % 30);
    if (rng() % 2) {
      f += '.';
      // One time in four the dot stands alone, which means precision 0.
      if (rng() % 4) f += std::to_string(rng() % 25);
    }
    const bool floating = rng() % 2;
    if (floating) {
      f += floats[rng() % 8];
      f += '>';
      double v;
      switch (rng() % 4) {
        case 0: {  // any double, subnormals, infinities and NaNs among them
          const std::uint64_t bits = rng();
          std::memcpy(&v, &bits, sizeof v);
          break;
        }
        case 1:
          v = static_cast<double>(static_cast<std::int64_t>(rng() % 2000001) - 1000000) / 1000;
          break;
        case 2:
          // Up to 999 times a power of two from -40 to 39: exact binary fractions, among which
          // true ties are common.
          v = std::ldexp(static_cast<double>(rng() % 1000), static_cast<int>(rng() % 80) - 40);
          break;
        default:
          v = static_cast<double>(rng() % 100000) *
              std::pow(10.0, static_cast<int>(rng() % 40) - 20);
          break;
      }
      EXPECT_SAME(f.c_str(), v);
    } else {
      const int length = static_cast<int>(rng() % 4);
      const char* lengths[] = {"", "ll", "h", "hh"};
      f += lengths[length];
      f += ints[rng() % 6];
      f += '>';
      // The random shift spreads the values over all lengths; unshifted, nearly all would fill the
      // 64 bits.
      const std::uint64_t bits = rng() >> (rng() % 64);
      // Just ll takes 64 bits. The values for h and hh travel as int and are narrowed by the
      // formatter.
      if (length == 1)
        EXPECT_SAME(f.c_str(), static_cast<long long>(bits));
      else
        EXPECT_SAME(f.c_str(), static_cast<int>(bits));
    }
  }
}

}  // namespace
}  // namespace soak
