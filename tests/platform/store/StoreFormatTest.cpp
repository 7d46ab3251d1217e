#include "platform/store/StoreFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace soak {
namespace {

// The stored text as every build of the game has written it: fields in alphabetical
// order, two spaces of indent. Files written before and after read the same and
// compare equal byte for byte.
TEST(StoreFormatTest, TheStoredTextKeepsItsFieldsInAlphabeticalOrder) {
  StoreEntries entries;
  entries["Level"] = std::int32_t{3};
  entries["Version"] = 1.09f;
  entries["Name"] = std::string("Bob");
  entries["Big"] = std::numeric_limits<float>::infinity();
  entries[std::string("\xff")] = std::string("\xfe");  // not UTF-8: both as Base64
  const std::string text = StoreFormat::encode(entries);
  EXPECT_EQ(text, R"({
  "entries": [
    {
      "float": "inf",
      "key": "Big"
    },
    {
      "int": 3,
      "key": "Level"
    },
    {
      "key": "Name",
      "string": "Bob"
    },
    {
      "float": 1.090000033378601,
      "key": "Version"
    },
    {
      "keyBase64": "/w==",
      "stringBase64": "/g=="
    }
  ],
  "version": 1
}
)");
  std::string error;
  const auto back = StoreFormat::decode(text, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, entries);
}

}  // namespace
}  // namespace soak
