// The objects along the road act once: the tub's contact checks and sets each
// marker's flag, so that touching it again does nothing. A gem counts once.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "course/ActivityGateController.h"
#include "course/CollectableController.h"
#include "course/CourseTypes.h"
#include "course/FountainController.h"
#include "course/JumperController.h"
#include "course/UpRoadContinuosController.h"
#include "course/UpRoadController.h"
#include "flow/ButtonHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextLabel.h"
#include "runner/RunnerTypes.h"
#include "runner/TubController.h"
#include "screens/GamePlayPanelController.h"

namespace soak {
namespace {

// Checks that touching a roadside marker takes effect once, by handing its trigger box straight to
// the tub's contact handler and reading back the flag, the liquid or the gem count. The fixture
// builds a small world holding a camera, a HUD canvas and a tub, and runs one frame before the
// test body starts. Tests then create markers, touch them and step frames by hand, so the order of
// touches and frames is part of what each one checks. The handler instance and the level's gem
// count are static, so they outlive a test's world and are reset on both sides of it.
constexpr float kMarkersFrame = 1.0f / 60.0f;

/// A tub on its road follower, the game controller with the HUD's gem counter
/// (its label at child 0 of child 0 of child 0 of the HUD) and a main camera.
class CourseMarkersTest : public ::testing::Test {
 protected:
  CourseMarkersTest() {
    // gtest constructs the fixture anew for each test, so these registrations repeat on the same
    // global registry and must tolerate that.
    registerRunnerTypes(TypeRegistry::global());
    registerCourseTypes(TypeRegistry::global());
    ButtonHandler::instance.reset();
    GamePlayPanelController::collectedCollectableInLevel = 0;

    GameObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition(Vec3(0, 10, -15));

    GameObject& canvas = world.createObject("GameCanvas");
    // The canvas stays inactive until the handler's key name, panel and gem template are filled
    // in, so that activation finds them set.
    canvas.setActive(false);
    canvas.setTag("GameCanvas");
    auto& bh = canvas.addComponent<ButtonHandler>();
    bh.collectableKeyName = "Gems";
    bh.dontDestroyOnLoad = false;
    GameObject& hud = world.createObject("HUD", &canvas);
    GameObject& holder = world.createObject("Gems", &hud);
    GameObject& counter = world.createObject("Gem counter", &holder);
    counter.transform().setPosition(Vec3(50, 900, 0));
    gemsShown = &world.createObject("Gem label", &counter).addComponent<TextLabel>();
    gemsShown->setText("0");
    bh.gamePlayPanel = &hud;
    bh.gemImageTemplate = &world.createTemplate("Gem picture");
    canvas.setActive(true);

    GameObject& follower = world.createObject("Road follower");
    tubObject = &world.createObject("Tub", &follower);
    // Inactive while its children are made: the tub's controller is added last and wakes to a
    // complete hierarchy.
    tubObject->setActive(false);
    tubObject->setTag("Tub");
    // Child order matters: this is child 0, which puts the two liquid groups at 1 and 2, the
    // indices liquidShown() is called with.
    world.createObject("Seat centre", tubObject);
    for (const char* group : {"Liquids 1", "Liquids 2"}) {
      GameObject& g = world.createObject(group, tubObject);
      for (int i = 0; i < 3; ++i) world.createObject("Liquid " + std::to_string(i), &g);
    }
    world.createObject("Naughty", tubObject);
    tub = &tubObject->addComponent<TubController>();
    tubObject->setActive(true);
    frames(1);
  }
  // The body runs before the members are destroyed, so the world still exists when the static
  // instance is reset.
  ~CourseMarkersTest() override {
    ButtonHandler::instance.reset();
    GamePlayPanelController::collectedCollectableInLevel = 0;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kMarkersFrame);
  }

  /// A course object with a trigger box, `T` on it, and `tag`.
  template <class T>
  T& marker(const std::string& tag, GameObject* parent = nullptr) {
    GameObject& g = world.createObject(tag, parent);
    g.setTag(tag);
    g.addComponent<BoxCollider>().setIsTrigger(true);
    return g.addComponent<T>();
  }
  // Calls the handler directly, so no overlap or physics step is needed, and a marker that is
  // already inactive can still be touched.
  void touch(Component& c) { tub->onTriggerEnter(*c.gameObject().getComponent<BoxCollider>()); }
  // Index of the first active liquid in the tub's child `group`, or -1 when none is active. It
  // reads each liquid's own flag, not whether the group itself is active.
  int liquidShown(int group) const {
    GameObject* g = tubObject->child(static_cast<std::size_t>(group));
    for (std::size_t i = 0; i < g->childCount(); ++i)
      if (g->child(i)->activeSelf()) return static_cast<int>(i);
    return -1;
  }

  // Owns the objects that the raw pointers below refer to; they are valid only as long as it
  // lives.
  World world;
  GameObject* tubObject = nullptr;
  TubController* tub = nullptr;
  TextLabel* gemsShown = nullptr;
};

TEST_F(CourseMarkersTest, AGemTouchedTwiceCountsOnce) {
  auto& gem = marker<CollectableController>("Collectable");
  gem.transform().setPosition(Vec3(1, 0.5f, 30));
  touch(gem);
  EXPECT_TRUE(gem.colletableTaken);
  EXPECT_FALSE(gem.gameObject().activeSelf());
  touch(gem);  // the same step, before it is gone
  // About 0.67 s at 60 frames a second, so a second count arriving late would show up as well.
  for (int i = 0; i < 40; ++i) frames(1);
  EXPECT_EQ(gemsShown->text(), "1");
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, 1);
}

TEST_F(CourseMarkersTest, TwoGemsInQuickSuccessionCountOneEach) {
  auto& first = marker<CollectableController>("Collectable");
  auto& second = marker<CollectableController>("Collectable");
  touch(first);
  // Only 0.05 s apart, far less than the 40 frames allowed for a gem's count to show, so the
  // second gem is touched soon after the first.
  frames(3);
  touch(second);
  frames(40);
  EXPECT_EQ(gemsShown->text(), "2");
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, 2);
}

// No frame runs between the touches and the checks: the drop's first frame would clear
// fallFromRoad, as MarkersWhoseStartClearsThemStartUnused shows.
TEST_F(CourseMarkersTest, RampsAndDropsAreUsedOnce) {
  auto& jumper = marker<JumperController>("Jumper");
  auto& drop = marker<UpRoadController>("UpRoad");
  touch(jumper);
  touch(drop);
  EXPECT_TRUE(jumper.jumperHasPassed);
  EXPECT_TRUE(drop.fallFromRoad);
  touch(jumper);
  touch(drop);
  EXPECT_TRUE(jumper.jumperHasPassed);
  EXPECT_TRUE(drop.fallFromRoad);
}

TEST_F(CourseMarkersTest, TouchingARaisedRoadsSideFirstRemovesTheRoad) {
  GameObject& raised = world.createObject("Raised road");
  auto& start = marker<UpRoadContinuosController>("UpRoadContinuousStart", &raised);
  world.createObject("Drop point", &raised);
  auto& side = marker<JumperController>("UpRoadContinuousSide", &raised);  // any side piece
  // Lets the start piece run its first frame, which clears upRoadStarted; after the touch that
  // would wipe the mark.
  frames(1);
  EXPECT_FALSE(start.upRoadStarted);
  // The side is touched, yet the flag that changes is on the start piece under the same raised
  // road.
  touch(side);
  EXPECT_TRUE(start.upRoadStarted);
  EXPECT_FALSE(raised.activeSelf());
  // Put back by hand, the road stays: the start is already marked.
  raised.setActive(true);
  touch(side);
  EXPECT_TRUE(raised.activeSelf());
}

TEST_F(CourseMarkersTest, ActivityGatesAreUsedOnceWhateverTheirType) {
  // The empty type is included: a gate without an activity is still marked as used.
  for (const char* type : {"Dance", "MoneyShower", "Juggling", ""}) {
    SCOPED_TRACE(type);
    auto& gate = marker<ActivityGateController>("ActivityGate");
    gate.activityType = type;
    frames(1);
    EXPECT_FALSE(gate.isTrigerred);
    touch(gate);
    EXPECT_TRUE(gate.isTrigerred);
    touch(gate);
    EXPECT_TRUE(gate.isTrigerred);
  }
}

TEST_F(CourseMarkersTest, AFountainGivesItsLiquidOnce) {
  // Either group may be the one in use: if group 1 has no active liquid, liquidShown(1) is -1 and
  // group 2 is taken. The assertion below then requires it to show liquid 0, so the change to 2
  // can be seen.
  const int group = liquidShown(1) >= 0 ? 1 : 2;
  ASSERT_EQ(liquidShown(group), 0) << "the tub shows no liquid";
  auto& fountain = marker<FountainController>("Fountain");
  fountain.liquidNumber = 2;
  fountain.gameObject().addComponent<AudioSource>(std::make_shared<AudioClip>("Splash", 1.0f));
  // The first frame clears isUsed, so it has to pass before the touch.
  frames(1);
  touch(fountain);
  EXPECT_TRUE(fountain.isUsed);
  EXPECT_EQ(tub->currentLiquidNumber, 2);
  EXPECT_EQ(liquidShown(group), 2);
  EXPECT_TRUE(fountain.gameObject().getComponent<AudioSource>()->isPlaying());
  // A second touch does nothing, even if the fountain now held another liquid.
  fountain.liquidNumber = 1;
  // Had the fountain acted again, the tub's liquid would now be 1 instead of 2.
  touch(fountain);
  EXPECT_EQ(tub->currentLiquidNumber, 2);

  // Without a sound source the liquid still changes.
  auto& silent = marker<FountainController>("Fountain");
  // Differs from the tub's current liquid, 2, so the change is visible.
  silent.liquidNumber = 0;
  frames(1);
  touch(silent);
  EXPECT_EQ(tub->currentLiquidNumber, 0);
}

TEST_F(CourseMarkersTest, MarkersWhoseStartClearsThemStartUnused) {
  auto& drop = marker<UpRoadController>("UpRoad");
  auto& start = marker<UpRoadContinuosController>("UpRoadContinuousStart");
  auto& gate = marker<ActivityGateController>("ActivityGate");
  auto& fountain = marker<FountainController>("Fountain");
  // Set before the first frame, so the checks below pass only if that frame clears each flag.
  drop.fallFromRoad = start.upRoadStarted = gate.isTrigerred = fountain.isUsed = true;
  frames(1);
  EXPECT_FALSE(drop.fallFromRoad);
  EXPECT_FALSE(start.upRoadStarted);
  EXPECT_FALSE(gate.isTrigerred);
  EXPECT_FALSE(fountain.isUsed);
}

}  // namespace
}  // namespace soak
