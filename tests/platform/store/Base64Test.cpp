/*
 * Checks Base64 in both directions on fixed pairs covering each padding length, and that malformed
 * text decodes to no value.
 */
#include "platform/store/Base64.h"

#include <gtest/gtest.h>

namespace soak {
namespace {

TEST(Base64, EncodesAndDecodesEveryPaddingLength) {
  // The explicit length of 3 keeps the leading zero byte, which would otherwise end the string at
  // once.
  const struct {
    std::string bytes, text;
  } cases[] = {
      {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\x00\xff\xfe", 3), "AP/+"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::encode(c.bytes), c.text);
    EXPECT_EQ(Base64::decode(c.text), c.bytes) << c.text;
  }
}

TEST(Base64, RefusesTextThatIsNotBase64) {
  for (const char* text : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "Zh==", "=Zg=", "Zm8=Zm8="})
    EXPECT_FALSE(Base64::decode(text).has_value()) << text;
}

}  // namespace
}  // namespace soak
