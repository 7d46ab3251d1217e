/*
 * Checks how the static settings of RemoteVariables are filled from three layers: built-in
 * defaults, a remote-config.json in a data directory, and overrides set on the analytics service.
 * A test arranges its layers first, then triggers a read through create() or a call to
 * SetRemoteVariables, and compares the statics afterwards. Statics outlive the component, so
 * several tests first store wrong values to prove that the read really writes. log::drain() is the
 * second output checked, and its place between steps decides which lines a check sees.
 */
#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "platform/core/Reflection.h"

namespace soak::testing {
namespace {

namespace fs = std::filesystem;

class RemoteVariablesTest : public ServicesFixture {
 protected:
  void TearDown() override {
    // The error_code overload reports a failed removal in ec instead of throwing, and ec is
    // ignored, so a leftover directory does not fail the test.
    std::error_code ec;
    // dir stays empty in tests that never call remoteFile, and then there is nothing to delete.
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  /// A data directory holding `json` as its remote configuration.
  void remoteFile(const std::string& json) {
    // The running test's name is part of the path, so two tests do not share a directory, while a
    // second call within one test reuses and overwrites the first file.
    dir = fs::temp_directory_path() /
          ("soak-remote-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir);
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before open() looks at the directory.
    std::ofstream(dir / "remote-config.json") << json;
    analytics().open(dir);
  }
  // The tests compare the statics straight after this returns, without running a frame, so they
  // rely on the read being finished inside addComponent. Files and overrides must be in place
  // before the call.
  RemoteVariables& create(const char* name = "Remote") {
    return world->createObject(name).addComponent<RemoteVariables>();
  }
  /// Puts nonsense into every field, so that reading has to overwrite it.
  static void scramble() {
    // No number expected by the defaults test is -1, so a field that the read skips shows up
    // there.
    RemoteVariables::normalSpeed = RemoteVariables::crushSpeed = -1;
    RemoteVariables::removalRatioOnCapacityExceed = RemoteVariables::explosionSpeed = -1;
    RemoteVariables::interstitialWaitTime = RemoteVariables::interstitialStartLevel = -1;
    RemoteVariables::showInterstitialType = RemoteVariables::rateUsLevel = -1;
    // Flags get the opposite of the default expected of them, here and for x2PlayersRewardedOn
    // below.
    RemoteVariables::useTutorial = RemoteVariables::useNameOnPlayerIngame = false;
    RemoteVariables::useNameOnPlayerLevelend = RemoteVariables::useCustomizationButtonOnStart =
        false;
    RemoteVariables::interstitialTypeOneStartAndFrequency = {"x"};
    RemoteVariables::loadingScreenTime = -1;
    RemoteVariables::interstitial_mode_1_start_level = -1;
    RemoteVariables::x2PlayersRewardedOn = true;
  }

  fs::path dir;
};

TEST_F(RemoteVariablesTest, EmptyConfigurationGivesEveryDefault) {
  scramble();
  create();
  EXPECT_EQ(RemoteVariables::normalSpeed, 35.0f);
  EXPECT_EQ(RemoteVariables::crushSpeed, 20.0f);
  EXPECT_EQ(RemoteVariables::removalRatioOnCapacityExceed, 0.5f);
  EXPECT_EQ(RemoteVariables::explosionSpeed, 0.0f);
  EXPECT_EQ(RemoteVariables::interstitialWaitTime, 30);
  EXPECT_EQ(RemoteVariables::interstitialStartLevel, 2);
  EXPECT_EQ(RemoteVariables::showInterstitialType, 0);
  EXPECT_EQ(RemoteVariables::rateUsLevel, 2);
  EXPECT_TRUE(RemoteVariables::useTutorial);
  EXPECT_TRUE(RemoteVariables::useNameOnPlayerIngame);
  EXPECT_TRUE(RemoteVariables::useNameOnPlayerLevelend);
  EXPECT_EQ(RemoteVariables::interstitialTypeOneStartAndFrequency,
            (std::vector<std::string>{"5", "30"}));
  // These two waits are derived from the list above: piece 0 gives 5 and piece 1 gives 30.
  EXPECT_EQ(RemoteVariables::firstBonusInterstitialWait(), 5);
  EXPECT_EQ(RemoteVariables::bonusInterstitialRepeatWait(), 30);
  EXPECT_EQ(RemoteVariables::loadingScreenTime, 4.5f);
  EXPECT_TRUE(RemoteVariables::useCustomizationButtonOnStart);
  EXPECT_EQ(RemoteVariables::interstitial_mode_1_start_level, 0);
  EXPECT_FALSE(RemoteVariables::x2PlayersRewardedOn);
  // A key that is simply absent is normal and must not be logged; only refused values are.
  EXPECT_TRUE(log::drain().empty());
}

// Each value in the file differs from its default, so a misspelt or skipped key fails its own
// check. Key names do not always mirror the fields: "x2_players_rewarded_enabled" fills
// x2PlayersRewardedOn. Whole numbers such as 12 are accepted for float fields.
TEST_F(RemoteVariablesTest, EveryKeyOfTheRemoteFileIsRead) {
  remoteFile(R"({
    "normal_speed": 40.5, "crush_speed": 12, "removal_ratio_on_capacity_exceed": 0.25,
    "explosion_speed": 3, "interstitial_wait_time": 45, "interstitial_start_level": 4,
    "show_interstitial_type": 1, "rate_us_level": 6, "use_tutorial": false,
    "use_name_over_player_ingame": false, "use_name_over_player_levelend": false,
    "interstitial_type_one_start_and_frequency": "8,40", "loading_screen_time": 2.5,
    "interstitial_mode_1_start_level": 7, "x2_players_rewarded_enabled": true
  })");
  create();
  EXPECT_EQ(RemoteVariables::normalSpeed, 40.5f);
  EXPECT_EQ(RemoteVariables::crushSpeed, 12.0f);
  EXPECT_EQ(RemoteVariables::removalRatioOnCapacityExceed, 0.25f);
  EXPECT_EQ(RemoteVariables::explosionSpeed, 3.0f);
  EXPECT_EQ(RemoteVariables::interstitialWaitTime, 45);
  EXPECT_EQ(RemoteVariables::interstitialStartLevel, 4);
  EXPECT_EQ(RemoteVariables::showInterstitialType, 1);
  EXPECT_EQ(RemoteVariables::rateUsLevel, 6);
  EXPECT_FALSE(RemoteVariables::useTutorial);
  EXPECT_FALSE(RemoteVariables::useNameOnPlayerIngame);
  EXPECT_FALSE(RemoteVariables::useNameOnPlayerLevelend);
  EXPECT_EQ(RemoteVariables::interstitialTypeOneStartAndFrequency,
            (std::vector<std::string>{"8", "40"}));
  EXPECT_EQ(RemoteVariables::loadingScreenTime, 2.5f);
  EXPECT_TRUE(RemoteVariables::useCustomizationButtonOnStart);  // no remote key
  EXPECT_EQ(RemoteVariables::interstitial_mode_1_start_level, 7);
  EXPECT_TRUE(RemoteVariables::x2PlayersRewardedOn);
}

// Layers are merged key by key: normal_speed is in both and takes the override's 50, rate_us_level
// still comes from the file, and use_tutorial works as an override although the file lacks it.
// Overrides are text and are converted to the field's type.
TEST_F(RemoteVariablesTest, ClientOverridesWinOverTheFile) {
  remoteFile(R"({"normal_speed": 40, "rate_us_level": 6})");
  analytics().setRemoteOverride("normal_speed", "50");
  analytics().setRemoteOverride("use_tutorial", "false");
  create();
  EXPECT_EQ(RemoteVariables::normalSpeed, 50.0f);
  EXPECT_EQ(RemoteVariables::rateUsLevel, 6);
  EXPECT_FALSE(RemoteVariables::useTutorial);
}

// Splitting at n commas gives n + 1 pieces, so "" yields one empty piece and "," yields two.
// Spaces are not trimmed; coping with them is left to the code that turns pieces into numbers.
TEST_F(RemoteVariablesTest, SplitKeepsEveryPieceAsWritten) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"5,30", {"5", "30"}},    {"7", {"7"}},    {"", {""}},
      {"a,,b", {"a", "", "b"}}, {",", {"", ""}}, {" 5 , 6", {" 5 ", " 6"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RemoteVariables::SplitToArray(c.text), c.pieces) << "'" << c.text << "'";
}

TEST_F(RemoteVariablesTest, BadFrequencyPiecesFallBackToFiveAndThirty) {
  struct Case {
    std::string remote;
    std::size_t pieces;
    int first, repeat;
  };
  // Each position falls back on its own: "10," splits into "10" and "", giving 10 and the default
  // 30. Zero, negatives, fractions and numbers too large for int are refused, a leading space is
  // tolerated, and a third piece is kept in the list but not used.
  const Case cases[] = {
      {"8,40", 2, 8, 40}, {"12", 1, 12, 30},          {"", 1, 5, 30},
      {"a,b", 2, 5, 30},  {"0,-3", 2, 5, 30},         {"10,", 2, 10, 30},
      {",20", 2, 5, 20},  {"3,4,5", 3, 3, 4},         {" 8, 9", 2, 8, 9},
      {"2.5,7", 2, 5, 7}, {"99999999999,6", 2, 5, 6},
  };
  for (const auto& c : cases) {
    RemoteVariables::resetToDefaults();
    analytics().setRemoteOverride("interstitial_type_one_start_and_frequency", c.remote);
    RemoteVariables::SetRemoteVariables(analytics());
    // The list keeps bad pieces as they came; the fallback happens only when a wait is asked for.
    EXPECT_EQ(RemoteVariables::interstitialTypeOneStartAndFrequency.size(), c.pieces) << c.remote;
    EXPECT_EQ(RemoteVariables::firstBonusInterstitialWait(), c.first) << "'" << c.remote << "'";
    EXPECT_EQ(RemoteVariables::bonusInterstitialRepeatWait(), c.repeat) << "'" << c.remote << "'";
  }
  // An array emptied by hand reads past nothing either.
  RemoteVariables::interstitialTypeOneStartAndFrequency.clear();
  EXPECT_EQ(RemoteVariables::firstBonusInterstitialWait(), 5);
  EXPECT_EQ(RemoteVariables::bonusInterstitialRepeatWait(), 30);
}

TEST_F(RemoteVariablesTest, WaitTimeBelowOneFallsBackToThirty) {
  // 1 is the lowest wait accepted. Zero, a negative and text that is no number all give 30.
  const std::pair<const char*, int> cases[] = {
      {"12", 12}, {"1", 1}, {"0", 30}, {"-5", 30}, {"soon", 30}};
  for (auto [remote, expected] : cases) {
    analytics().setRemoteOverride("interstitial_wait_time", remote);
    RemoteVariables::SetRemoteVariables(analytics());
    EXPECT_EQ(RemoteVariables::interstitialWaitTime, expected) << remote;
    EXPECT_EQ(RemoteVariables::timerInterstitialWait(), expected) << remote;
  }
  // The reader already stores a corrected value, so this shows that timerInterstitialWait()
  // applies the lower limit again for itself.
  RemoteVariables::interstitialWaitTime = 0;  // set around the reader
  EXPECT_EQ(RemoteVariables::timerInterstitialWait(), 30);
}

TEST_F(RemoteVariablesTest, NumbersThatAreNotFiniteOrOutOfRangeFallBackWithOneLine) {
  // From the remote file, where numbers too large for a float are written plainly.
  remoteFile(R"({"normal_speed": 1e39, "loading_screen_time": 1e30})");
  // 1e39 is beyond the largest float, about 3.4e38, while 1e30 fits a float but exceeds the limit
  // of 60. Each refused value logs one line, hence two.
  RemoteVariables::SetRemoteVariables(analytics());
  EXPECT_EQ(RemoteVariables::normalSpeed, 35.0f);
  EXPECT_EQ(RemoteVariables::loadingScreenTime, 4.5f);
  EXPECT_EQ(log::drain().size(), 2u);
  remoteFile("{}");  // each case below has only its own override

  // Every float through the tools' overrides.
  float* const fields[] = {
      &RemoteVariables::normalSpeed, &RemoteVariables::crushSpeed, &RemoteVariables::explosionSpeed,
      &RemoteVariables::removalRatioOnCapacityExceed, &RemoteVariables::loadingScreenTime};
  // keys, fields, defaults and highest are matched by index, so a new entry must go at the same
  // position in all four.
  const char* const keys[] = {"normal_speed", "crush_speed", "explosion_speed",
                              "removal_ratio_on_capacity_exceed", "loading_screen_time"};
  const float defaults[] = {35, 20, 0, 0.5f, 4.5f};
  const float highest[] = {200, 200, 200, 1, 60};
  const char* const bad[] = {"nan", "inf", "-inf", "1e39", "-1", "1e30"};
  for (std::size_t k = 0; k < std::size(keys); ++k) {
    for (const char* remote : bad) {
      // The reset must come before the -7: it clears what the previous case left, and the -7 then
      // proves that the read itself wrote the default.
      RemoteVariables::resetToDefaults();
      *fields[k] = -7;
      analytics().setRemoteOverride(keys[k], remote);
      RemoteVariables::SetRemoteVariables(analytics());
      EXPECT_EQ(*fields[k], defaults[k]) << keys[k] << " = " << remote;
      const auto lines = log::drain();
      // Exactly one line also shows that the other keys stayed silent during this read.
      ASSERT_EQ(lines.size(), 1u) << keys[k] << " = " << remote;
      // rfind with position 0 is a starts-with test. The text stops before the upper limit, which
      // differs between keys.
      EXPECT_EQ(lines[0].rfind(std::string("remote configuration: ") + keys[k] + " = " + remote +
                                   " is outside 0 to ",
                               0),
                0u)
          << lines[0];
    }
    // The ends of the range are values the game can use.
    for (float good : {0.0f, highest[k]}) {
      analytics().setRemoteOverride(keys[k], std::to_string(good));
      RemoteVariables::SetRemoteVariables(analytics());
      EXPECT_EQ(*fields[k], good) << keys[k];
    }
    // This override remains set while later keys are tested, so it goes back to the default
    // instead of staying at the limit.
    analytics().setRemoteOverride(keys[k], std::to_string(defaults[k]));
  }
  // Catches a line logged for the last key's good values; for earlier keys it would upset the next
  // key's line count.
  EXPECT_TRUE(log::drain().empty());
}

TEST_F(RemoteVariablesTest, FirstInstanceReadsOnceAndSurvivesLoads) {
  world->scenes().addScene(
      "A", [](World& w) { w.createObject("Remote").addComponent<RemoteVariables>(); });
  world->scenes().addScene(
      "B", [](World& w) { w.createObject("Remote").addComponent<RemoteVariables>(); });
  analytics().setRemoteOverride("normal_speed", "41");
  world->loadSceneNow("A");
  // ASSERT stops the test here on failure, because the pointer is dereferenced further down.
  ASSERT_TRUE(RemoteVariables::instance);
  RemoteVariables* first = RemoteVariables::instance.get();
  EXPECT_EQ(RemoteVariables::normalSpeed, 41.0f);

  // A later scene's copy removes itself without reading anything.
  analytics().setRemoteOverride("normal_speed", "60");
  // Unlike loadSceneNow, this load is given frames to take place, and the duplicate must be gone
  // after the second.
  world->scenes().loadScene("B");
  frame();
  frame();
  EXPECT_EQ(RemoteVariables::instance.get(), first);
  EXPECT_EQ(RemoteVariables::normalSpeed, 41.0f);
  // The instance pointer alone would not reveal a surviving duplicate, so the components in the
  // world are counted.
  int copies = 0;
  for (auto* g : world->objects())
    if (g->getComponent<RemoteVariables>()) ++copies;
  EXPECT_EQ(copies, 1);

  // Once the registered one is gone, the next one registers and reads again.
  world->destroy(first->gameObject());
  frame();
  EXPECT_FALSE(RemoteVariables::instance);
  create();
  EXPECT_TRUE(RemoteVariables::instance);
  EXPECT_EQ(RemoteVariables::normalSpeed, 60.0f);
}

TEST_F(RemoteVariablesTest, ReflectionNamesEveryStaticAndOperation) {
  TypeRegistry registry;
  registry.add<RemoteVariables>();
  const TypeInfo& info = *registry.find(RemoteVariables::kTypeName);
  for (const char* name :
       {"instance", "normalSpeed", "crushSpeed", "removalRatioOnCapacityExceed", "explosionSpeed",
        "interstitialWaitTime", "interstitialStartLevel", "showInterstitialType", "rateUsLevel",
        "useTutorial", "useNameOnPlayerIngame", "useNameOnPlayerLevelend",
        "interstitialTypeOneStartAndFrequency", "loadingScreenTime",
        "useCustomizationButtonOnStart", "interstitial_mode_1_start_level", "x2PlayersRewardedOn"})
    EXPECT_NE(info.staticField(name), nullptr) << name;
  auto& remote = create();
  Value result;
  ASSERT_TRUE(registry.call(remote, "SplitToArray", {Value::of(std::string("1,,2"))}, result));
  ASSERT_EQ(result.list.size(), 3u);
  EXPECT_EQ(result.list[1].s, "");
  // create() has already read without this override, so 9 can only come from the reflected call.
  // It passes no arguments, so the binding has to supply the service itself.
  analytics().setRemoteOverride("crush_speed", "9");
  ASSERT_TRUE(registry.call(remote, "SetRemoteVariables", {}, result));
  EXPECT_EQ(RemoteVariables::crushSpeed, 9.0f);
}

}  // namespace
}  // namespace soak::testing
