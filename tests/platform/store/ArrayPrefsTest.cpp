/*
 * Pins how ArrayPrefs keeps bools and arrays in a KeyValueStore that only holds plain ints and
 * strings. A bool becomes an int, and an array becomes one string that starts with base64 text.
 * The tests fix the exact stored text, read arrays back, and feed the readers entries of the wrong
 * kind or with damaged contents. Readers answer those with a default or an empty array, while a
 * refused string array leaves the store alone and adds a log line. Log checks drain the log, so
 * each sees only the lines since the last drain.
 */
#include "platform/store/ArrayPrefs.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace soak {
namespace {

class ArrayPrefsTest : public ::testing::Test {
 protected:
  // Drops lines left by earlier tests, because the tests below compare the log's whole contents.
  void SetUp() override { log::drain(); }
  KeyValueStore store_;
};

TEST_F(ArrayPrefsTest, BoolsAreTheInts1And0AndOnly1ReadsTrue) {
  ArrayPrefs::setBool(store_, "shown", true);
  EXPECT_EQ(store_.getInt("shown"), 1);
  EXPECT_TRUE(ArrayPrefs::getBool(store_, "shown"));
  ArrayPrefs::setBool(store_, "shown", false);
  // The default of 9 differs from the expected 0, so this passes only if the key really holds 0.
  EXPECT_EQ(store_.getInt("shown", 9), 0);
  EXPECT_FALSE(ArrayPrefs::getBool(store_, "shown", true));

  store_.setInt("two", 2);
  store_.setInt("minus", -1);
  // The default is true, yet the answer is false: a stored int other than 1 counts as a value, not
  // as a missing one.
  EXPECT_FALSE(ArrayPrefs::getBool(store_, "two", true));
  EXPECT_FALSE(ArrayPrefs::getBool(store_, "minus"));

  EXPECT_FALSE(ArrayPrefs::getBool(store_, "missing"));
  EXPECT_TRUE(ArrayPrefs::getBool(store_, "missing", true));
  store_.setString("text", "1");
  EXPECT_TRUE(ArrayPrefs::getBool(store_, "text", true)) << "not an int: the default";
}

// The expected texts were worked out by hand from the byte layouts.
TEST_F(ArrayPrefsTest, ArraysAreStoredInTheirExactForms) {
  // 258 is 1 * 256 + 2, so its two lowest bytes differ and the expected text fixes the byte order.
  // The -1 covers a value with every bit set.
  ArrayPrefs::setIntArray(store_, "ints", {0, 1, -1, 258});
  EXPECT_EQ(store_.getString("ints"), "AQAAAAABAAAA/////wIBAAA=");
  ArrayPrefs::setIntArray(store_, "zeros", {0, 0, 0, 0});
  EXPECT_EQ(store_.getString("zeros"), "AQAAAAAAAAAAAAAAAAAAAAA=");
  ArrayPrefs::setIntArray(store_, "noInts", {});
  EXPECT_EQ(store_.getString("noInts"), "AQ==");

  ArrayPrefs::setBoolArray(store_, "flags", {true, false, false, false, false});
  EXPECT_EQ(store_.getString("flags"), "AgUAAAAB");
  // Eight flags fill one byte, so the ninth opens a second. The flag count has to be stored too,
  // as the packed bytes alone cannot tell five flags from eight.
  ArrayPrefs::setBoolArray(store_, "nine",
                           {true, false, true, true, false, false, false, false, true});
  EXPECT_EQ(store_.getString("nine"), "AgkAAAANAQ==");
  ArrayPrefs::setBoolArray(store_, "noBools", {});
  EXPECT_EQ(store_.getString("noBools"), "AgAAAAA=");

  // The strings follow the bar with nothing between them, so a reader can split them only by the
  // stored lengths, here 4, 5, 9, 9 and 8.
  ASSERT_TRUE(ArrayPrefs::setStringArray(store_, "items",
                                         {"Hat0", "Skin0", "Swimsuit0", "Swimsuit1", "Glasses0"}));
  EXPECT_EQ(store_.getString("items"), "AwQFCQkI|Hat0Skin0Swimsuit0Swimsuit1Glasses0");
  // A string may contain a bar itself. The first bar still ends the lengths, since the base64
  // alphabet has no bar.
  ASSERT_TRUE(ArrayPrefs::setStringArray(store_, "bars", {"", "a|b", ""}));
  EXPECT_EQ(store_.getString("bars"), "AwADAA==|a|b");
  ASSERT_TRUE(ArrayPrefs::setStringArray(store_, "noStrings", std::vector<std::string>{}));
  EXPECT_EQ(store_.getString("noStrings"), "Aw==|");
}

TEST_F(ArrayPrefsTest, ArraysReadBackAsStored) {
  // The smallest int is written as a subtraction because 2147483648 does not fit in an int before
  // the minus sign applies.
  const std::vector<std::int32_t> ints{7, -2147483647 - 1, 2147483647, 0, 13};
  ArrayPrefs::setIntArray(store_, "ints", ints);
  EXPECT_EQ(ArrayPrefs::getIntArray(store_, "ints"), ints);

  // The sizes sit at the edges of the packing: nothing, one bit, a full byte, and one bit into a
  // second and a third byte.
  for (std::size_t n : {0u, 1u, 8u, 9u, 17u}) {
    std::vector<bool> bools(n);
    for (std::size_t i = 0; i < n; ++i) bools[i] = i % 3 != 1;
    ArrayPrefs::setBoolArray(store_, "bools", bools);
    EXPECT_EQ(ArrayPrefs::getBoolArray(store_, "bools"), bools) << n;
  }

  // 255 is the longest string that can be stored. A length of 124 equals the ASCII code of the
  // bar, so a raw length byte could pass for the separator if it were not encoded.
  const std::vector<std::string> strings{"", "|", std::string(255, 'x'), std::string(124, 'y'),
                                         "last"};
  ASSERT_TRUE(ArrayPrefs::setStringArray(store_, "strings", strings));
  EXPECT_EQ(ArrayPrefs::getStringArray(store_, "strings"), strings);
  EXPECT_TRUE(log::drain().empty());
}

TEST_F(ArrayPrefsTest, ReadsOfAnythingButTheirOwnArrayGiveAnEmptyArray) {
  ArrayPrefs::setIntArray(store_, "ints", {1, 2});
  ArrayPrefs::setBoolArray(store_, "bools", {true});
  ASSERT_TRUE(ArrayPrefs::setStringArray(store_, "strings", {"a"}));
  store_.setInt("int", 5);
  store_.setString("junk", "not base64!");
  store_.setString("torn", "AQAAAAAB");       // an int array cut inside an element
  store_.setString("short", "AgkAAAAN");      // nine bools, one packed byte
  store_.setString("long text", "AwE=|abc");  // length 1, three characters
  // 4,294,967,295 bools in no packed byte: the count must not wrap (32-bit sizes
  // in the browser build) into a count that seems to fit.
  store_.setString("huge count", "Av////8=");
  // A caller cannot tell these cases from a stored empty array, as both give an empty vector.
  for (const char* key : {"missing", "bools", "strings", "int", "junk", "torn"})
    EXPECT_TRUE(ArrayPrefs::getIntArray(store_, key).empty()) << key;
  for (const char* key : {"missing", "ints", "strings", "short", "huge count"})
    EXPECT_TRUE(ArrayPrefs::getBoolArray(store_, key).empty()) << key;
  for (const char* key : {"missing", "ints", "bools", "junk", "long text"})
    EXPECT_TRUE(ArrayPrefs::getStringArray(store_, key).empty()) << key;
}

TEST_F(ArrayPrefsTest, UnstorableStringArraysStoreNothingAndLogWhy) {
  ASSERT_TRUE(ArrayPrefs::setStringArray(store_, "items", {"Hat0"}));
  const std::string before = store_.getString("items");

  // One character over the limit refuses the whole array, including the string "ok" that would
  // have fitted.
  EXPECT_FALSE(ArrayPrefs::setStringArray(store_, "items", {"ok", std::string(256, 'x')}));
  const std::vector<std::optional<std::string>> withGap{"Hat0", std::nullopt};
  EXPECT_FALSE(ArrayPrefs::setStringArray(store_, "items", withGap));
  EXPECT_FALSE(ArrayPrefs::setStringArray(store_, "Fresh", withGap));

  EXPECT_EQ(store_.getString("items"), before);
  EXPECT_FALSE(store_.hasKey("Fresh"));
  EXPECT_EQ(log::drain(), (std::vector<std::string>{
                              "Strings cannot be longer than 255 characters when setting items",
                              "Can't save null entries in the string array when setting items",
                              "Can't save null entries in the string array when setting Fresh",
                          }));

  // Optionals are accepted as long as each holds a string, and they read back as plain strings.
  const std::vector<std::optional<std::string>> full{"Hat0", "Skin0"};
  EXPECT_TRUE(ArrayPrefs::setStringArray(store_, "items", full));
  EXPECT_EQ(ArrayPrefs::getStringArray(store_, "items"),
            (std::vector<std::string>{"Hat0", "Skin0"}));
}

}  // namespace
}  // namespace soak
