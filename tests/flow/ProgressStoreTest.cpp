/*
 * Checks how a `ButtonHandler` coming alive brings the key-value store up to layout 1.09 and sets
 * the master volume. The tests fill the store first and create the controller afterwards, because
 * its activation is what starts the migration. An empty store receives the initial values, an
 * older one goes only through the steps from its own version on, and one at 1.09 or above stays as
 * it was.
 */
#include <vector>

#include "FlowFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/ArrayPrefs.h"

namespace soak::test {
namespace {

using Ints = std::vector<std::int32_t>;

// Expected contents of the "Level1ConstructionsNeed" to "Level5ConstructionsNeed" arrays. Each has
// 13 entries, the same length as "ConstructionsLevel", and the tests compare order and length as
// well as values.
const Ints kStage1{20, 15, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const Ints kStage2{50, 0, 25, 60, 50, 0, 0, 0, 0, 0, 0, 0, 0};
const Ints kStage3{70, 30, 40, 70, 0, 50, 50, 0, 0, 0, 0, 0, 0};
const Ints kStage4{110, 0, 0, 0, 0, 0, 0, 100, 110, 90, 70, 0, 0};
const Ints kStage5{200, 80, 0, 0, 0, 0, 0, 100, 0, 0, 0, 150, 150};

class ProgressStoreTest : public FlowTest {
 protected:
  /// A controller coming alive, which migrates the store.
  ButtonHandler& createController() {
    GameObject& g = world.createObject("GameCanvas");
    // Activation starts the migration, so `collectableKeyName` has to be set before it: that name
    // decides which key receives the gem balance.
    g.setActive(false);
    auto& bh = g.addComponent<ButtonHandler>();
    bh.collectableKeyName = "Gems";
    bh.dontDestroyOnLoad = false;
    g.setActive(true);
    return bh;
  }
  Ints ints(std::string_view key) { return ArrayPrefs::getIntArray(store(), key); }
};

TEST_F(ProgressStoreTest, FreshInstallGetsEveryInitialValue) {
  createController();
  KeyValueStore& s = store();
  EXPECT_FLOAT_EQ(s.getFloat("Version"), 1.09f);
  for (auto [key, value] : std::vector<std::pair<const char*, int>>{{"Level", 1},
                                                                    {"Gems", 0},
                                                                    {"StartCapacityLevel", 1},
                                                                    {"MultiplierLevel", 1},
                                                                    {"SelectedHottub", 0},
                                                                    {"HouseLevel", 1},
                                                                    {"CharLevel", 0},
                                                                    {"PlayerRank", 500},
                                                                    {"MansionPopulation", 0},
                                                                    {"ClickTutorialShown", 0},
                                                                    {"TutorialShown", 0},
                                                                    {"AppRaterShown", 0}}) {
    EXPECT_EQ(s.typeOf(key), StoreValueType::Int) << key;
    // The default of -1 tells a missing key from a stored 0, which several of these keys hold.
    EXPECT_EQ(s.getInt(key, -1), value) << key;
  }
  for (auto [key, value] :
       std::vector<std::pair<const char*, const char*>>{{"Vibration", "Enabled"},
                                                        {"PlayerName", ""},
                                                        {"Gender", "Male"},
                                                        {"SelectedHat", "Hat0"},
                                                        {"SelectedSkin", "Skin0"},
                                                        {"SelectedSwimsuit", "Swimsuit0"},
                                                        {"SelectedGlasses", "Glasses0"},
                                                        {"Pet0Name", ""},
                                                        {"Pet3Name", ""}}) {
    EXPECT_EQ(s.typeOf(key), StoreValueType::String) << key;
    // Here too the default matters: an empty player name must really be stored, not just be
    // absent.
    EXPECT_EQ(s.getString(key, "missing"), value) << key;
  }
  for (const char* key : {"Sound", "MarlinLevel", "TempPlayerName", "Pet4Name",
                          "LastIncrementedButton", "collectable"})
    EXPECT_FALSE(s.hasKey(key)) << key;
  // The parentheses matter: Ints(13, 0) is thirteen zeros, while Ints{13, 0} would be a list of
  // two numbers.
  EXPECT_EQ(ints("ConstructionsLevel"), Ints(13, 0));
  EXPECT_EQ(ints("Level1ConstructionsNeed"), kStage1);
  EXPECT_EQ(ints("Level2ConstructionsNeed"), kStage2);
  EXPECT_EQ(ints("Level3ConstructionsNeed"), kStage3);
  EXPECT_EQ(ints("Level4ConstructionsNeed"), kStage4);
  EXPECT_EQ(ints("Level5ConstructionsNeed"), kStage5);
  EXPECT_EQ(ints("RewardedCars"), Ints(4, 0));
  // The one owned entry is index 0, the same one that "SelectedHottub" starts on.
  EXPECT_EQ(ArrayPrefs::getBoolArray(s, "OwnedHottubs"),
            (std::vector<bool>{true, false, false, false, false}));
  // The selected hat, skin, swimsuit and glasses are all among the owned items, with "Swimsuit1"
  // as an extra. The comparison also fixes their order.
  EXPECT_EQ(ArrayPrefs::getStringArray(s, "OwnedItems"),
            (std::vector<std::string>{"Hat0", "Skin0", "Swimsuit0", "Swimsuit1", "Glasses0"}));
  EXPECT_FALSE(s.hasUnsavedChanges());  // every step saves
}

/// An install at an older layout, with progress made.
void storeOldProgress(KeyValueStore& s, float version) {
  // Where the fresh-install test names an initial value, the one stored here differs from it, so a
  // test can tell a key that was reset from one that was kept. Only the version varies between
  // callers.
  s.setFloat("Version", version);
  s.setInt("Level", 7);
  s.setInt("Gems", 120);
  s.setInt("HouseLevel", 3);
  s.setInt("CharLevel", 2);
  s.setInt("PlayerRank", 41);
  s.setInt("HighestScore", 999);
  s.setInt("MarlinLevel", 4);
  s.setString("Vibration", "Disabled");
  s.setString("PlayerName", "Rita");
  ArrayPrefs::setIntArray(s, "ConstructionsLevel", Ints(13, 5));
}

TEST_F(ProgressStoreTest, FromOneOhTwoLevelAndGemsStartOver) {
  storeOldProgress(store(), 1.02f);
  createController();
  KeyValueStore& s = store();
  EXPECT_FLOAT_EQ(s.getFloat("Version"), 1.09f);
  EXPECT_EQ(s.getInt("Level"), 1);
  EXPECT_EQ(s.getInt("Gems"), 0);
  EXPECT_EQ(s.getInt("StartCapacityLevel"), 1);
  // The key is removed, not set back to a start value. An install at 1.05 is past that step and
  // keeps its 4.
  EXPECT_FALSE(s.hasKey("MarlinLevel"));
  // From 1.05 down: the island starts over too.
  EXPECT_EQ(s.getInt("HouseLevel"), 1);
  EXPECT_EQ(s.getInt("CharLevel"), 0);
  EXPECT_EQ(s.getInt("PlayerRank"), 500);
  EXPECT_EQ(ints("ConstructionsLevel"), Ints(13, 0));
  // The steps below 1.02 do not run again.
  EXPECT_EQ(s.getInt("HighestScore"), 999);
  EXPECT_EQ(s.getString("Vibration"), "Disabled");
  EXPECT_EQ(s.getString("PlayerName"), "");  // 1.06 names nobody yet
}

// 1.05 lies beyond the steps that reset the level, gems, house, character and rank, so those
// survive. The construction fills go back to zero and the player name is emptied, because the
// steps for these are still ahead.
TEST_F(ProgressStoreTest, FromOneOhFiveOnlyTheIslandFillsStartOver) {
  storeOldProgress(store(), 1.05f);
  createController();
  KeyValueStore& s = store();
  EXPECT_FLOAT_EQ(s.getFloat("Version"), 1.09f);
  EXPECT_EQ(ints("ConstructionsLevel"), Ints(13, 0));
  EXPECT_EQ(ints("Level5ConstructionsNeed"), kStage5);
  EXPECT_EQ(s.getInt("Level"), 7);
  EXPECT_EQ(s.getInt("Gems"), 120);
  EXPECT_EQ(s.getInt("HouseLevel"), 3);
  EXPECT_EQ(s.getInt("CharLevel"), 2);
  EXPECT_EQ(s.getInt("PlayerRank"), 41);
  EXPECT_EQ(s.getInt("MarlinLevel"), 4);
  // With -1 as the default, a result of 0 proves that the migration added this key.
  EXPECT_EQ(s.getInt("MansionPopulation", -1), 0);
  EXPECT_EQ(s.getString("PlayerName"), "");
  EXPECT_EQ(s.getString("Gender"), "Male");
  EXPECT_FALSE(s.hasKey("TempPlayerName"));
}

TEST_F(ProgressStoreTest, AtOrAboveOneOhNineNothingChanges) {
  for (float version : {1.09f, 1.2f}) {
    store().deleteAll();
    storeOldProgress(store(), version);
    store().save();
    // A snapshot of the whole store catches a key that is added, removed or changed, including a
    // version of 1.2 being lowered to 1.09.
    const StoreEntries before = store().entries();
    ButtonHandler& bh = createController();
    EXPECT_EQ(store().entries(), before) << version;
    // The old controller goes before the next round creates another, so the rounds do not overlap.
    world.destroy(bh.gameObject());
    world.step(0);
  }
}

TEST_F(ProgressStoreTest, OnlyDisabledSoundSilencesTheOutput) {
  struct Case {
    const char* stored;  // null: missing
    float volume;
  };
  // The match is exact and case-sensitive: "disabled" and "Off" leave the sound on, as does a
  // missing key.
  for (Case c : {Case{nullptr, 1}, Case{"Enabled", 1}, Case{"disabled", 1}, Case{"Off", 1},
                 Case{"Disabled", 0}}) {
    if (c.stored)
      store().setString("Sound", c.stored);
    else
      store().deleteKey("Sound");
    // 0.5 is neither of the expected volumes, so a result of 0 or 1 must have been set by the new
    // controller.
    world.system<AudioSystem>().setMasterVolume(0.5f);
    ButtonHandler& bh = createController();
    EXPECT_FLOAT_EQ(world.system<AudioSystem>().masterVolume(), c.volume)
        << (c.stored ? c.stored : "missing");
    world.destroy(bh.gameObject());
    world.step(0);
  }
}

}  // namespace
}  // namespace soak::test
