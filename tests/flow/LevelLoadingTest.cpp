/*
 * Checks which scene a level number maps to, and how the loading scene turns the stored level into
 * a scene load. The fixture registers a small list of scenes whose level scenes do nothing but
 * count their loads, so a test can tell a repeated load from a single one. The loading tests build
 * that list, load "Controller Level" and then advance simulated time before they look at the
 * active scene.
 */
#include <map>

#include "FlowFixture.h"
#include "flow/LevelController.h"
#include "flow/LevelScenes.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace soak::test {
namespace {

TEST(LevelSceneNameTest, LevelsCycleThroughTheLevelScenes) {
  // Five scenes in the build: the loading scene, one other and three levels.
  struct Case {
    int level;
    const char* scene;
  };
  // Two of the five scenes are no levels, which leaves three to cycle through: level 4 gives (4 -
  // 1) % 3 + 1 = 1, and level 300 gives 299 % 3 + 1 = 3.
  for (Case c : {Case{1, "Level 1"}, Case{2, "Level 2"}, Case{3, "Level 3"}, Case{4, "Level 1"},
                 Case{6, "Level 3"}, Case{7, "Level 1"}, Case{300, "Level 3"}})
    EXPECT_EQ(levelSceneName(c.level, 5), c.scene) << c.level;
  EXPECT_EQ(levelSceneName(9, 3), "Level 1");  // a single level scene plays every level
}

TEST(LevelSceneNameTest, ABuildWithoutLevelScenesNamesNone) {
  // Two is the edge, where the non-level scenes use up the whole build.
  for (int count : {0, 1, 2}) EXPECT_EQ(levelSceneName(1, count), std::nullopt) << count;
}

class LoadingScreenTest : public FlowTest {
 protected:
  /// A build of "Controller Level", "Menu" and `levels` level scenes; loads are counted.
  void makeBuild(int levels) {
    world.scenes().addScene("Controller Level", [this](World& w) {
      GameObject& bar = w.createObject("LoadingBar");
      fill = &bar.addComponent<Image>();
      fill->setType(Image::Type::Filled);
      fill->setFillAmount(0);
      GameObject& g = w.createObject("LevelController");
      // Inactive until the tag and `loadObject` are set, so that the controller comes alive with
      // both in place.
      g.setActive(false);
      g.setTag("Level Controller");
      loader = &g.addComponent<LevelController>();
      loader->loadObject = &bar;
      g.setActive(true);
    });
    world.scenes().addScene("Menu", nullptr);
    for (int i = 1; i <= levels; ++i) {
      std::string name = "Level " + std::to_string(i);
      // `name` is captured by value because the callback runs after this loop's string is gone.
      world.scenes().addScene(name, [this, name](World&) { ++loads[name]; });
    }
  }
  std::string scene() const { return world.scenes().activeSceneName(); }

  // Both pointers are set by the "Controller Level" callback and stay null until that scene has
  // loaded.
  Image* fill = nullptr;
  LevelController* loader = nullptr;
  std::map<std::string, int> loads;
};

TEST_F(LoadingScreenTest, TheBarFillsAndTheStoredLevelLoadsAfterTheWait) {
  makeBuild(3);
  store().setInt("Level", 5);
  world.loadSceneNow("Controller Level");
  run(1.0f);
  // Out-quad towards 0.9 over 5 s: after 1 s, 0.9 * (1 - 0.8^2).
  EXPECT_NEAR(fill->fillAmount(), 0.324f, 0.01f);
  EXPECT_FALSE(loader->isNextSceneLoaded);
  // 1.0 + 3.4 = 4.4 s is just short of the 4.5 s wait. Level 5 of three scenes is (5 - 1) % 3 + 1
  // = 2.
  run(3.4f);
  EXPECT_EQ(scene(), "Controller Level");
  run(0.2f);  // 4.5 s have passed
  EXPECT_EQ(scene(), "Level 2");
  EXPECT_EQ(loads["Level 2"], 1);
}

TEST_F(LoadingScreenTest, AMissingLevelCountsAsLevelOneAndTheWaitIsRemote) {
  makeBuild(3);
  RemoteVariables::loadingScreenTime = 1.0f;
  world.loadSceneNow("Controller Level");
  run(1.1f);
  EXPECT_EQ(scene(), "Level 1");
}

TEST_F(LoadingScreenTest, AnEarlyBannerLoadsAtOnceAndOnlyOnce) {
  makeBuild(3);
  world.loadSceneNow("Controller Level");
  run(1.0f);
  loader->StopLoadRoutine();
  EXPECT_TRUE(loader->isNextSceneLoaded);
  loader->StopLoadRoutine();  // a second banner
  world.step(1.0f / 60);
  EXPECT_EQ(scene(), "Level 1");
  // Runs past the ordinary wait, which must not load the level a second time.
  run(5.0f);
  EXPECT_EQ(loads["Level 1"], 1);
}

TEST_F(LoadingScreenTest, OnceRequestedNeitherTheBannerNorTheWaitLoadsAgain) {
  makeBuild(3);
  world.loadSceneNow("Controller Level");
  world.step(1.0f / 60);
  loader->isNextSceneLoaded = true;  // as if the level had been requested already
  loader->StopLoadRoutine();
  run(6.0f);
  EXPECT_EQ(scene(), "Controller Level");
  EXPECT_TRUE(loads.empty());
}

TEST_F(LoadingScreenTest, WithoutLevelScenesTheLoadingSceneStaysAndSaysWhy) {
  makeBuild(0);
  // Drops earlier lines, so that the count below covers this scene load alone.
  log::drain();
  world.loadSceneNow("Controller Level");
  run(5.0f);
  EXPECT_EQ(scene(), "Controller Level");
  EXPECT_TRUE(loader->isNextSceneLoaded);
  auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "the build holds no level scene (2 scenes): staying in 'Controller Level'");
}

}  // namespace
}  // namespace soak::test
