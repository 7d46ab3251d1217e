/*
 * Checks that ServicesConfig turns services.json into ad identifiers and per-level attribution
 * tokens, and that it refuses a faulty document as a whole. valid() supplies a good document,
 * which the tests parse as it is or damage in one spot, so that the message can be tied to that
 * spot. parse() takes text and open() takes a folder; both return a Status naming the fault, and
 * failures also reach the shared log, which is drained before its lines are compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "services/ServicesConfig.h"

namespace soak {
namespace {

// Returns a new object per call, so a test may damage its copy freely. The values just meet the
// format: an 86-character key, 16 hexadecimal digits in either case, and 6-character tokens.
nlohmann::json valid() {
  return nlohmann::json::parse(R"({
    "ads": {
      "appKey": "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_abcdefghijklmnopqrstuv",
      "bannerAdUnit": "0123456789abcdef", "interstitialAdUnit": "0123456789ABCDEF",
      "rewardedAdUnit": "fedcba9876543210"
    },
    "attributionTokens": {"10": "tok010", "20": "tok020", "30": "tok030", "40": "tok040",
                          "50": "tok050"}
  })");
}

TEST(ServicesConfigTest, ReadsTheIdentifiersAndTokens) {
  ServicesConfig config;
  ASSERT_TRUE(config.parse(valid().dump()));
  EXPECT_TRUE(config.loaded());
  EXPECT_EQ(config.adsAppKey().size(), 86u);
  EXPECT_EQ(config.bannerAdUnit(), "0123456789abcdef");
  EXPECT_EQ(config.interstitialAdUnit(), "0123456789ABCDEF");
  EXPECT_EQ(config.rewardedAdUnit(), "fedcba9876543210");
  // Only exact milestone levels have a token. 15 is not rounded down to 10, and zero or negative
  // levels give an empty string rather than an error.
  const std::pair<int, std::string> levels[] = {
      {10, "tok010"}, {20, "tok020"}, {30, "tok030"}, {40, "tok040"}, {50, "tok050"},
      {1, ""},        {15, ""},       {60, ""},       {0, ""},        {-10, ""}};
  for (const auto& [level, token] : levels)
    EXPECT_EQ(config.attributionToken(level), token) << level;
}

TEST(ServicesConfigTest, FaultsAreNamedAndLeaveItEmpty) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    std::string message;
  };
  // The damage is kept minimal: "0123456789abcdeg" has the right length but ends in a
  // non-hexadecimal letter, and "abcdefg" is one character too long.
  const Case cases[] = {
      {"no ads", [](auto& j) { j.erase("ads"); }, "services.json: needs an object \"ads\""},
      {"short key", [](auto& j) { j["ads"]["appKey"] = "abc"; },
       "services.json: \"ads.appKey\" must be 86 letters, digits, hyphens or underscores"},
      {"bad unit", [](auto& j) { j["ads"]["rewardedAdUnit"] = "0123456789abcdeg"; },
       "services.json: \"ads.rewardedAdUnit\" must be 16 hexadecimal digits"},
      {"unit not text", [](auto& j) { j["ads"]["bannerAdUnit"] = 5; },
       "services.json: \"ads\" needs a string \"bannerAdUnit\""},
      {"missing token", [](auto& j) { j["attributionTokens"].erase("40"); },
       "services.json: \"attributionTokens\" needs a string \"40\""},
      {"long token", [](auto& j) { j["attributionTokens"]["20"] = "abcdefg"; },
       "services.json: the attribution token for level 20 must be 6 letters or digits"},
      {"no tokens", [](auto& j) { j.erase("attributionTokens"); },
       "services.json: needs an object \"attributionTokens\" with one token per milestone level"},
  };
  for (const auto& c : cases) {
    ServicesConfig config;
    // Loading a good document first proves that the failed parse clears the old values instead of
    // leaving them in place.
    ASSERT_TRUE(config.parse(valid().dump()));
    nlohmann::json j = valid();
    c.spoil(j);
    log::drain();
    Status s = config.parse(j.dump());
    EXPECT_FALSE(s) << c.what;
    EXPECT_EQ(s.message, c.message) << c.what;
    EXPECT_FALSE(config.loaded());
    EXPECT_EQ(config.bannerAdUnit(), "") << c.what;
    EXPECT_EQ(config.attributionToken(10), "") << c.what;
    EXPECT_EQ(log::drain(),
              std::vector<std::string>{"error: services configuration: " + c.message});
  }
  ServicesConfig config;
  Status s = config.parse("{ not json");
  EXPECT_FALSE(s);
  // Only the start is compared, since the rest of the message may carry the parser's own wording.
  EXPECT_EQ(s.message.rfind("services.json: not valid JSON", 0), 0u) << s.message;
  // A file nested past any settings file's depth is refused, not read down to the bottom.
  s = config.parse(std::string(100000, '[') + std::string(100000, ']'));
  EXPECT_EQ(s.message, "services.json: nests deeper than 64 levels of JSON");
  log::drain();
}

TEST(ServicesConfigTest, TheGameContentFolderHasAValidFile) {
  // Tests run from the project folder.
  ServicesConfig config;
  Status s = config.open("src/content");
  EXPECT_TRUE(s) << s.message;
  std::vector<std::string> tokens;
  for (int level : ServicesConfig::kMilestoneLevels)
    tokens.push_back(config.attributionToken(level));
  // std::unique drops only adjacent repeats, so equal tokens must be sorted together first.
  // Getting end() back means none were dropped.
  std::sort(tokens.begin(), tokens.end());
  EXPECT_EQ(std::unique(tokens.begin(), tokens.end()), tokens.end()) << "tokens must differ";

  ServicesConfig missing;
  // Emptying the log here makes the count below cover the failed open alone.
  log::drain();
  EXPECT_EQ(missing.open("no/such/folder").message, "services.json: cannot be read");
  EXPECT_EQ(log::drain().size(), 1u);
}

}  // namespace
}  // namespace soak
