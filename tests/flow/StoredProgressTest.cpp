// Damaged and hand-edited saves: sane readings of the level, the capacity level
// and the gem balance, counters that stop at the int limits, and the start-up
// repair of values stored as the wrong kind.
#include "flow/StoredProgress.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "flow/LevelScenes.h"
#include "platform/core/Log.h"

namespace soak::test {
namespace {

// One frame at 60 per second, the same step that FlowTest::run uses.
constexpr float kProgressFrame = 1.0f / 60;

// Each test puts raw values into the store, then either reads them through StoredProgress or
// brings a controller alive and looks at what start-up made of them. The store has to be filled
// before the controller becomes active, because the repair and migration happen at that moment.
class StoredProgressTest : public FlowTest {
 protected:
  // The base class has already set up the world by now. Draining here drops lines left from before
  // the test body, since the repair tests compare the exact number of log lines.
  StoredProgressTest() { log::drain(); }

  /// A controller coming alive, which repairs and migrates the store.
  ButtonHandler& createController() {
    GameObject& g = world.createObject("GameCanvas");
    // The object stays inactive while its fields are set, so that start-up sees them. The key name
    // matters most: it tells the controller which stored entry is the gem balance.
    g.setActive(false);
    auto& bh = g.addComponent<ButtonHandler>();
    bh.collectableKeyName = "Gems";
    bh.dontDestroyOnLoad = false;
    g.setActive(true);
    return bh;
  }

  /// A migrated install well into the game.
  void storeProgress() {
    KeyValueStore& s = store();
    // This is the version a migrated store ends on, so start-up has nothing to migrate. A test
    // that needs another version must overwrite it after this call.
    s.setFloat("Version", 1.09f);
    s.setInt("Level", 9);
    s.setInt("Gems", 120);
    s.setInt("HouseLevel", 3);
    s.setString("SelectedHat", "Hat2");
    s.setString("PlayerName", "Rita");
  }
  // Compares values only. A test that cares about the kind a value is stored as must check typeOf
  // as well.
  void expectProgressKept() {
    KeyValueStore& s = store();
    EXPECT_EQ(s.getInt("Level"), 9);
    EXPECT_EQ(s.getInt("Gems"), 120);
    EXPECT_EQ(s.getInt("HouseLevel"), 3);
    EXPECT_EQ(s.getString("SelectedHat"), "Hat2");
    EXPECT_EQ(s.getString("PlayerName"), "Rita");
  }
};

// ---------------------------------------------------------------- readings

TEST_F(StoredProgressTest, ReadingsStayInTheRangePlayNeeds) {
  // Being constexpr, it can be used in a table lambda without a capture. A capturing lambda would
  // no longer convert to the plain function pointer in Case.
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    void (*put)(KeyValueStore&, const char* key);
    int level, capacityLevel, gems;
  };
  // One raw value is read under three rules: the level is at least 1, the capacity level lies
  // between 1 and its maximum, and gems are at least 0. So -5 gives 1, 1 and 0, while 100000 is
  // kept for level and gems and cut only for capacity. A float beyond the int range, such as 1e30,
  // reads as INT_MAX.
  const Case cases[] = {
      {"missing", [](KeyValueStore&, const char*) {}, 1, 1, 0},
      {"ordinary", [](KeyValueStore& s, const char* k) { s.setInt(k, 7); }, 7, 7, 7},
      {"negative", [](KeyValueStore& s, const char* k) { s.setInt(k, -5); }, 1, 1, 0},
      {"zero", [](KeyValueStore& s, const char* k) { s.setInt(k, 0); }, 1, 1, 0},
      {"int minimum", [](KeyValueStore& s, const char* k) { s.setInt(k, INT_MIN); }, 1, 1, 0},
      {"int maximum", [](KeyValueStore& s, const char* k) { s.setInt(k, INT_MAX); }, INT_MAX,
       StoredProgress::kMaxStartCapacityLevel, INT_MAX},
      {"far past the tiers", [](KeyValueStore& s, const char* k) { s.setInt(k, 100000); }, 100000,
       StoredProgress::kMaxStartCapacityLevel, 100000},
      {"a float", [](KeyValueStore& s, const char* k) { s.setFloat(k, 9.0f); }, 9, 9, 9},
      {"a huge float", [](KeyValueStore& s, const char* k) { s.setFloat(k, 1e30f); }, INT_MAX,
       StoredProgress::kMaxStartCapacityLevel, INT_MAX},
      {"a float that is no number", [](KeyValueStore& s, const char* k) { s.setFloat(k, kNan); }, 1,
       1, 0},
      {"decimal text", [](KeyValueStore& s, const char* k) { s.setString(k, "9"); }, 9, 9, 9},
      {"other text", [](KeyValueStore& s, const char* k) { s.setString(k, "nine"); }, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting each row from an empty store keeps the "missing" row true wherever it stands in the
    // table.
    store().deleteAll();
    c.put(store(), "Level");
    c.put(store(), "StartCapacityLevel");
    c.put(store(), "Gems");
    EXPECT_EQ(StoredProgress::level(store()), c.level);
    EXPECT_EQ(StoredProgress::startCapacityLevel(store()), c.capacityLevel);
    EXPECT_EQ(StoredProgress::gems(store(), "Gems"), c.gems);
  }
}

TEST(StoredProgressCounts, AddsStopAtTheIntLimits) {
  struct Case {
    int a, b, sum, count;
  };
  // The two functions differ below zero. For -4 and 5 the plain sum is 1, but a count takes the
  // negative start as 0 and gives 5. For 10 and -30 the sum is -20, while the count stops at 0.
  for (Case c : {Case{2, 3, 5, 5}, Case{INT_MAX, 1, INT_MAX, INT_MAX},
                 Case{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, Case{INT_MIN, -1, INT_MIN, 0},
                 Case{-4, 5, 1, 5}, Case{10, -30, -20, 0}, Case{INT_MIN, INT_MAX, -1, INT_MAX}}) {
    EXPECT_EQ(StoredProgress::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(StoredProgress::addToCount(c.a, c.b), c.count) << c.a << " + " << c.b;
  }
}

// ---------------------------------------------------------------- the flow at the limits

TEST_F(StoredProgressTest, CompletingTheLastLevelThereIsKeepsIt) {
  world.scenes().addScene("Controller Level", nullptr);
  world.scenes().addScene("Menu", nullptr);
  Level level;
  // The builder runs when the scene loads and refills the local through a reference, so that local
  // must outlive every load in the test.
  world.scenes().addScene("Level 1", [&](World& w) { level = buildLevel(w); });
  world.scenes().addScene("Level 2", [&](World& w) { level = buildLevel(w); });
  store().setFloat("Version", 1.09f);
  store().setInt("Level", INT_MAX);
  world.loadSceneNow("Level 1");
  world.step(kProgressFrame);
  ButtonHandler::instance->StartGame();
  // Discards the events sent so far, so that the comparison below sees only what LevelCompleted
  // sends.
  events();
  ButtonHandler::instance->LevelCompleted();
  // One more level would overflow, so the stored number stays. The event still reports the level
  // that was completed.
  EXPECT_EQ(store().getInt("Level"), INT_MAX);
  EXPECT_EQ(events(), std::vector<std::string>{"level_completed " + std::to_string(INT_MAX)});
}

TEST_F(StoredProgressTest, ALevelBelowOneStartsAndAdvancesAsLevelOne) {
  world.scenes().addScene("Controller Level", nullptr);
  world.scenes().addScene("Menu", nullptr);
  Level level;
  world.scenes().addScene("Level 1", [&](World& w) { level = buildLevel(w); });
  world.scenes().addScene("Level 2", [&](World& w) { level = buildLevel(w); });
  world.scenes().addScene("Level 3", [&](World& w) { level = buildLevel(w); });
  store().setFloat("Version", 1.09f);
  store().setInt("Level", INT_MIN);
  // Play begins in the last scene, so ending up in "Level 1" shows that NextLevel really changed
  // scenes.
  world.loadSceneNow("Level 3");
  world.step(kProgressFrame);
  // This flag is static, and resetShared sets it back to true around each test, so the change does
  // not leak.
  ButtonHandler::firstStart = false;
  ButtonHandler::instance->NextLevel();
  world.step(kProgressFrame);
  EXPECT_EQ(world.scenes().activeSceneName(), "Level 1");

  // The damaged value is stored again so that completion meets it too: -5 counts as level 1 and
  // advances to 2, not to -4. The instance is fetched anew because loading "Level 1" built another
  // controller.
  store().setInt("Level", -5);
  ButtonHandler::instance->LevelCompleted();
  EXPECT_EQ(store().getInt("Level"), 2);
}

TEST_F(StoredProgressTest, GemsWithoutImageStopAtTheIntLimit) {
  world.scenes().addScene("Level 1", nullptr);
  Level level = buildLevel(world);
  world.step(kProgressFrame);
  // The label and the level's counter are separate totals. The label is already at the limit,
  // while the counter, 2 below it, would pass it by 3.
  level.hudGems->setText(std::to_string(INT_MAX));
  GamePlayPanelController::collectedCollectableInLevel = INT_MAX - 2;
  level.controller->CollectGemWithoutImage(5);
  EXPECT_EQ(level.hudGems->text(), std::to_string(INT_MAX));
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, INT_MAX);
}

TEST_F(StoredProgressTest, LevelEarningsOnAFullBalanceStopAtTheIntLimit) {
  world.scenes().addScene("Level 1", nullptr);
  Level level = buildLevel(world);
  world.step(kProgressFrame);
  struct Case {
    int stored, after;
  };
  // With 10 gems earned, INT_MAX - 3 would overflow and stops at the limit. A balance of -50
  // counts as 0 first, so the result is 10 rather than -40.
  for (Case c : {Case{INT_MAX, INT_MAX}, Case{INT_MAX - 3, INT_MAX}, Case{-50, 10}}) {
    SCOPED_TRACE(c.stored);
    store().setInt("Gems", c.stored);
    GamePlayPanelController::collectedCollectableInLevel = 10;
    level.completedPanel->setActive(true);
    level.completed->ShowGems();
    // Gives the earnings 1.5 seconds of frames to reach the stored balance before it is read.
    run(1.5f);
    EXPECT_EQ(store().getInt("Gems"), c.after);
    // Closing the panel lets the next round open it from the inactive state again.
    level.completedPanel->setActive(false);
  }
}

// ---------------------------------------------------------------- repair at start-up

TEST_F(StoredProgressTest, AVersionOfAnotherKindKeepsTheProgress) {
  struct Case {
    const char* what;
    void (*put)(KeyValueStore&);
    bool logged;
  };
  // Beside stored progress, a version of the wrong kind must not be trusted as a number: taking
  // the int 1 as 1.00 would run the migration over a game already in progress.
  const Case cases[] = {
      {"an int past the layout", [](KeyValueStore& s) { s.setInt("Version", 2); }, true},
      {"an int before the layout", [](KeyValueStore& s) { s.setInt("Version", 1); }, true},
      {"the version as text", [](KeyValueStore& s) { s.setString("Version", "1.09"); }, true},
      {"text that is no version", [](KeyValueStore& s) { s.setString("Version", "v1.9"); }, true},
      {"garbage bytes", [](KeyValueStore& s) { s.setString("Version", "\xff\xfe"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().deleteAll();
    storeProgress();
    // Must follow storeProgress, which writes a proper float version that this replaces.
    c.put(store());
    ButtonHandler& bh = createController();
    expectProgressKept();
    EXPECT_GE(store().getFloat("Version"), 1.09f);
    EXPECT_EQ(store().typeOf("Version"), StoreValueType::Float);
    const std::vector<std::string> lines = log::drain();
    EXPECT_EQ(lines.size(), c.logged ? 1u : 0u);
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find("\"Version\""), std::string::npos) << lines[0];
    }
    // Start-up has to save its own repairs, leaving nothing pending.
    EXPECT_FALSE(store().hasUnsavedChanges());
    world.destroy(bh.gameObject());
    // A step of no length lets the destruction take effect without time passing, before the next
    // row creates its controller.
    world.step(0);
  }
}

// With nothing else stored there is no progress to lose: the number is the version.
TEST_F(StoredProgressTest, AVersionOfAnotherKindAloneIsReadAsItsNumber) {
  store().setInt("Version", 1);
  createController();
  EXPECT_FLOAT_EQ(store().getFloat("Version"), 1.09f);
  EXPECT_EQ(store().getInt("Level"), 1);  // the migration ran from 1.00 on
  EXPECT_EQ(store().getString("SelectedHat"), "Hat0");
  const std::vector<std::string> lines = log::drain();
  // An assertion that stops the test, because the next line indexes the first entry.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("it reads as 1"), std::string::npos) << lines[0];
}

TEST_F(StoredProgressTest, NumbersOfTheWrongKindAreStoredAgainAsTheirOwn) {
  storeProgress();
  // The three numbers equal those from storeProgress in another kind, so expectProgressKept also
  // proves that the conversion loses nothing.
  store().setFloat("Level", 9.0f);
  store().setString("HouseLevel", "3");
  store().setFloat("Gems", 120.0f);
  store().setInt("Gender", 4);  // text that cannot be read: left alone, one line
  createController();
  expectProgressKept();
  EXPECT_EQ(store().typeOf("Level"), StoreValueType::Int);
  EXPECT_EQ(store().typeOf("HouseLevel"), StoreValueType::Int);
  EXPECT_EQ(store().typeOf("Gems"), StoreValueType::Int);
  // Int is the wrong kind for this key; finding it unchanged shows that the repair left the entry
  // alone.
  EXPECT_EQ(store().typeOf("Gender"), StoreValueType::Int);
  const std::vector<std::string> lines = log::drain();
  ASSERT_EQ(lines.size(), 4u);
  // The quotes are part of the search, so that "Level" is not found inside "HouseLevel". The order
  // of the lines does not matter.
  for (const char* key : {"\"Level\"", "\"HouseLevel\"", "\"Gems\"", "\"Gender\""}) {
    bool found = false;
    for (const auto& line : lines) found |= line.find(key) != std::string::npos;
    EXPECT_TRUE(found) << key;
  }
}

TEST_F(StoredProgressTest, ALevelStoredAsTextChoosesTheSceneOfThatLevel) {
  world.scenes().addScene("Controller Level", nullptr);
  world.scenes().addScene("Menu", nullptr);
  // Only the scene names count here, so no builders are given and nothing is loaded.
  for (int i = 1; i <= 3; ++i) world.scenes().addScene("Level " + std::to_string(i), nullptr);
  store().setString("Level", "5");
  // With three level scenes, level 5 wraps round to (5 - 1) % 3 + 1 = 2. Unread text would count
  // as level 1 and give "Level 1" instead.
  EXPECT_EQ(storedLevelSceneName(world), "Level 2");
}

}  // namespace
}  // namespace soak::test
