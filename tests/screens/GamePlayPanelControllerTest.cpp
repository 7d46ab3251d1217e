#include "screens/GamePlayPanelController.h"

#include "ScreensTestWorld.h"
#include "platform/spline/SplineFollower.h"
#include "runner/TubController.h"

namespace soak {
namespace {

/// The HUD as scenes build it: child 0 holds the gem counter group (its child 0)
/// whose child 0 is the shown gem count; a retry button and a progress bar beside.
class HudTest : public test::ScreensTest {
 protected:
  HudTest() {
    hud = &world.createObject("HUD");
    hud->setActive(false);
    GameObject& top = world.createObject("Top", hud);
    gems = &world.createObject("Gems", &top);
    label("Count", gems, "7");
    balance = &label("Balance", hud, "");
    retry = &world.createObject("Retry", hud);
    retry->setActive(false);
    bar = &world.createObject("LevelBar", hud);
    panel = &hud->addComponent<GamePlayPanelController>();
    panel->collectableText = balance;
    panel->levelSlider = bar;
    set(*panel, "retryButton", Ref<GameObject>(retry));
  }

  /// A tub tagged "Tub" on a road follower going at `speed`.
  SplineFollower& tubOnRoad(float speed) {
    GameObject& road = world.createObject("RoadFollower");
    auto& follower = road.addComponent<SplineFollower>();
    GameObject& tub = world.createObject("Tub", &road);
    tub.setTag("Tub");
    tub.addComponent<TubController>();  // stands the follower still
    follower.setFollowSpeed(speed);
    return follower;
  }

  GameObject* hud = nullptr;
  GameObject* gems = nullptr;
  GameObject* balance = nullptr;
  GameObject* retry = nullptr;
  GameObject* bar = nullptr;
  GamePlayPanelController* panel = nullptr;
};

TEST_F(HudTest, ShowingTheHudRunsGameTimeAndPlayFollowsItsActivity) {
  controller();
  world.setTimeScale(0);  // a pause or an interstitial stopped time
  hud->setActive(true);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_TRUE(GamePlayPanelController::gameplayActive);

  hud->setActive(false);
  EXPECT_FALSE(GamePlayPanelController::gameplayActive);
  EXPECT_EQ(world.time().timeScale, 1.0f);  // hiding the HUD alone does not stop time
}

TEST_F(HudTest, TheGemCountShowsOnlyWhenTheControllerAsksForIt) {
  for (bool activate : {true, false}) {
    SCOPED_TRACE(activate);
    ButtonHandler& c = controller([&](ButtonHandler& b) { b.activateCollectable = activate; });
    store().setInt(kGemKey, 42);
    gems->setActive(!activate);  // the opposite of what the HUD must leave
    hud->setActive(true);
    EXPECT_EQ(gems->activeSelf(), activate);
    EXPECT_EQ(textOf(*balance), activate ? "42" : "");
    hud->setActive(false);
    world.destroy(c.gameObject());
    frame();
    balance->getComponent<TextLabel>()->setText("");
  }
}

TEST_F(HudTest, WithoutAGameControllerTheHudStillRunsTimeAndHidesTheGemCount) {
  world.setTimeScale(0);
  hud->setActive(true);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_TRUE(GamePlayPanelController::gameplayActive);
  EXPECT_FALSE(gems->activeSelf());
  EXPECT_FALSE(retry->activeSelf());
  panel->setCollectableText();  // no controller to name the balance key: nothing to show
  EXPECT_EQ(textOf(*balance), "");
}

TEST_F(HudTest, AStandingTubIsSetGoingAtNormalSpeedAndAMovingOneIsLeftAlone) {
  RemoteVariables::normalSpeed = 41;
  struct Case {
    float speed;
    float expected;
  };
  for (Case k : {Case{0, 41}, Case{12, 12}, Case{-3, -3}}) {
    SCOPED_TRACE(k.speed);
    SplineFollower& follower = tubOnRoad(k.speed);
    ButtonHandler& c = controller();
    hud->setActive(true);
    EXPECT_EQ(follower.followSpeed(), k.expected);
    hud->setActive(false);
    world.destroy(c.gameObject());
    world.destroy(follower.gameObject());
    frame();
  }
}

TEST_F(HudTest, TheRetryButtonShowsOnlyWhenLevelsCannotBePassed) {
  for (bool passLevel : {true, false}) {
    SCOPED_TRACE(passLevel);
    ButtonHandler& c = controller([&](ButtonHandler& b) { b.passLevel = passLevel; });
    hud->setActive(true);
    EXPECT_EQ(retry->activeSelf(), !passLevel);
    hud->setActive(false);
    retry->setActive(false);
    world.destroy(c.gameObject());
    frame();
  }
}

TEST_F(HudTest, TheLevelBarFollowsTheControllersChoice) {
  hud->setActive(true);
  panel->AdjustLevelSlider(false);
  EXPECT_FALSE(bar->activeSelf());
  panel->AdjustLevelSlider(true);
  EXPECT_TRUE(bar->activeSelf());
  panel->levelSlider = nullptr;
  panel->AdjustLevelSlider(false);  // no bar: nothing to do
}

TEST_F(HudTest, TheLevelsGemCountStartsAtZeroBeforeTheFirstFrame) {
  GamePlayPanelController::collectedCollectableInLevel = 9;  // left from the last level
  hud->setActive(true);
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, 9);
  frame();
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, 0);
  GamePlayPanelController::collectedCollectableInLevel = 3;  // gems of this level
  hud->setActive(false);
  hud->setActive(true);
  frame();
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, 3);  // only once
}

}  // namespace
}  // namespace soak
