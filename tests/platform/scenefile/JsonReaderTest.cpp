/*
 * Holds readJsonDocument to what json::parse makes of the same text. A text the library accepts
 * must give an equal document, and one it refuses must be refused in the same words. The one
 * difference allowed is the depth limit, which raises JsonTooDeep and has a test of its own.
 * libraryVerdict supplies the expected result and sameDocument compares the two documents, first
 * on a list of tricky texts and then on the game's content files.
 */
#include "platform/scenefile/JsonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace soak {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

/// Equal as documents and in every value's kind (unsigned, signed or floating point)
/// and every object's key order, which == alone does not tell.
::testing::AssertionResult sameDocument(const json& a, const json& b, const std::string& at = "") {
  // The branches below look only at the kind of a, so b has to be of the same kind before its
  // members are read.
  if (a.type() != b.type())
    return ::testing::AssertionFailure() << at << ": " << a.type_name() << " vs " << b.type_name()
                                         << " (" << a.dump() << " vs " << b.dump() << ")";
  if (a.is_object()) {
    // The loop moves ib along without testing for its end, so equal sizes are needed first.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member counts";
    auto ib = b.begin();
    for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
      // Members are paired by position, so {"a":1,"b":2} and {"b":2,"a":1} count as different.
      if (ia.key() != ib.key())
        return ::testing::AssertionFailure() << at << ": key " << ia.key() << " vs " << ib.key();
      // The path grows with each level, so a mismatch in the first item of x inside y is reported
      // at /y/x/0.
      if (auto r = sameDocument(ia.value(), ib.value(), at + "/" + ia.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": item counts";
    for (std::size_t i = 0; i < a.size(); ++i)
      if (auto r = sameDocument(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
    return ::testing::AssertionSuccess();
  }
  // 0.0 and -0.0 compare equal, so a lost minus sign would slip past the comparison below.
  if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>()))
    return ::testing::AssertionFailure() << at << ": the sign of zero";
  if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
  return ::testing::AssertionSuccess();
}

// Scene files have the same limit: the loader's tests expect 288 in its message.
constexpr int kDepth = 288;

/// What the library makes of `text`: its document, or its refusal's words.
std::string libraryVerdict(const std::string& text, json& doc) {
  // An empty result means the text was accepted. On a refusal the assignment never happens, so doc
  // keeps the value it came with.
  try {
    doc = json::parse(text);
    return "";
  } catch (const json::exception& e) {
    return e.what();
  }
}

TEST(JsonReaderTest, ReadsEveryTextAsTheLibraryDoesAndRefusesWhatItRefuses) {
  // 18446744073709551615 is the largest unsigned 64-bit value, so the number after it no longer
  // fits an integer. The text with a zero byte is given its length of 8, since a plain C string
  // would end at that byte.
  const std::string texts[] = {
      // Numbers: the kinds the library gives, at the edges of 64 bits and of a double.
      "0", "-0", "7", "-7", "123456789012345678", "-123456789012345678", "1234567890123456789",
      "18446744073709551615", "18446744073709551616", "-9223372036854775808",
      "-9223372036854775809", "1.5", "-0.0", "0.1", "1e2", "1E-2", "-2.5e+3", "5e-324",
      "2.2250738585072014e-308", "1.7976931348623157e308", "1e400", "-1e400", "01", "1.", ".5", "-",
      "+1", "1e", "1e+", "-01", "0x10", "1.5.2", "1ee2",
      // Strings: escapes, UTF-8 and what may not stand in a string.
      R"("")", R"("plain text")", R"("\" \\ \/ \b \f \n \r \t")", R"("\u00e9")",
      R"("\ud83d\ude00")", R"("\ud800")", R"("\udc00")", R"("\x")", "\"caf\xc3\xa9\"", "\"\xff\"",
      "\"\xc3\"", "\"a\nb\"", "\"tab\there\"", "\"\x7f\"", R"("unclosed)",
      // Objects and lists: repeats, order, emptiness, spacing, mistakes.
      "{}", "[]", " \t\r\n{ \"a\" : [ 1 , 2 ] }\n", R"({"a": 1, "b": 2, "a": 3})",
      R"({"z": 1, "y": {"x": [true, false, null]}, "w": []})", R"([1, [2, [3, [4, {}]]]])",
      R"({"k": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]})",
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10})", "[1,]", R"({"a": 1,})",
      "[1 2]", R"({"a" 1})", R"({a: 1})", "{", "[", "", "   ", "{} x", "/* c */ {}", "tru", "nul",
      "falsey", "true false", "\xef\xbb\xbf{\"bom\": 1}", std::string("[1, \0 2]", 8),
      // Depth: past the quick reader's own levels, then past the limit.
      std::string(100, '[') + std::string(100, ']'),
      std::string(200, '[') + "1" + std::string(200, ']')};
  for (const std::string& text : texts) {
    json want;
    const std::string refusal = libraryVerdict(text, want);
    try {
      json got = readJsonDocument(text, kDepth);
      // If the library refused the text, refusal holds its words and this check fails.
      EXPECT_EQ(refusal, "") << text << ": read, though the library refuses it";
      EXPECT_TRUE(sameDocument(got, want)) << text;
    } catch (const json::exception& e) {
      // This also catches a reader that is too strict: for a text the library accepts, refusal is
      // empty and no message matches it.
      EXPECT_EQ(e.what(), refusal) << text;
    } catch (const JsonTooDeep&) {
      // The deepest text here has 200 levels, well under kDepth, so the limit must not come into
      // play.
      ADD_FAILURE() << text << ": too deep";
    }
  }
}

// What counts is how many objects and lists a value sits in. The innermost of 289 empty lists sits
// in 288 and passes, while a number in its place would sit in 289 and is refused.
TEST(JsonReaderTest, ValuesPastTheDepthLimitAreRefusedWhereTheyAreFound) {
  struct Case {
    std::string text;
    bool tooDeep;
  } cases[] = {
      {std::string(288, '[') + std::string(288, ']'), false},
      {std::string(289, '[') + std::string(289, ']'), false},  // the innermost holds nothing
      {std::string(289, '[') + "1" + std::string(289, ']'), true},
      {std::string(290, '[') + std::string(290, ']'), true},
      {std::string(288, '[') + R"({"a": 1})" + std::string(288, ']'), true},  // a key at 289
      {std::string(288, '[') + "{}" + std::string(288, ']'), false},
      // An error before the depth is reached is the library's error.
      {"[1 2" + std::string(400, '['), false},
  };
  for (const auto& c : cases) {
    bool tooDeep = false;
    std::string refusal;
    try {
      readJsonDocument(c.text, kDepth);
    } catch (const JsonTooDeep&) {
      tooDeep = true;
    } catch (const json::exception& e) {
      // Other refusals are kept only for the failure text; the test compares nothing but whether
      // the limit was hit.
      refusal = e.what();
    }
    EXPECT_EQ(tooDeep, c.tooDeep) << c.text.size() << " " << refusal;
  }
}

TEST(JsonReaderTest, EveryContentFileReadsAsTheLibraryReadsIt) {
  int files = 0;
  // The path is relative, so the tests have to run from the folder that holds src. If the folder
  // isn't found, the iterator throws and the test fails.
  for (const auto& entry : fs::recursive_directory_iterator("src/content")) {
    if (entry.path().extension() != ".json") continue;
    // Binary mode keeps line endings as they are in the file, so both readers get its exact bytes.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(sameDocument(readJsonDocument(text.str(), kDepth), json::parse(text.str())))
        << entry.path();
    ++files;
  }
  // Without this, a folder with no JSON files in it would pass with nothing compared.
  EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace soak
