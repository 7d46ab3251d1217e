// The hand-over at the bonus start: the host and everyone aboard jump out onto the
// island, the followers are listed in boarding order, and the walk begins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../runner/TubTestKit.h"
#include "customisation/AllCharacterController.h"
#include "flow/ProgressKeys.h"
#include "island/ConstructionController.h"
#include "island/IslandTypes.h"
#include "island/LevelEndPassengerController.h"
#include "island/LevelEndPimpController.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/ui/FloatingJoystick.h"

namespace soak {
namespace {

using tubtest::TubTest;

/// The tub's level with what the level end needs: the HUD's level-end objects, the
/// joystick, an island with a Barbeque zone, the host's and the people's walk components.
class HandOverTest : public TubTest {
 protected:
  HandOverTest() { registerIslandTypes(TypeRegistry::global()); }
  ~HandOverTest() override {
    // Both lists are static and outlive the world, so they are emptied here; otherwise the levels
    // of one test would still stand when the next one builds its island.
    ConstructionController::neededLevels.clear(), ConstructionController::currentLevels.clear();
  }

  // Builds in two stages. Panel, joystick and island are made inside the build callback, with
  // beforeStart run last, so a test can set store keys and remote switches once these objects
  // exist. The host is fitted out only after build has returned, because it is read from the tub
  // controller. Call this before using host, walk or zone, which are null until then.
  void buildLevel(std::function<void()> beforeStart = [] {}) {
    build([&] {
      auto* panel = hud->getComponent<GamePlayPanelController>();
      panel->levelSlider = &world.createObject("LevelSlider", hud);
      panel->populationCounter = &labelled("PopulationCounter", *hud, "0");
      panel->populationCounter->setActive(false);
      panel->doneButton = &world.createObject("DoneButton", hud);
      world.createObject("TapHint", panel->doneButton.get()).setActive(false);
      panel->doneButton->setActive(false);
      panel->tutorialObject = &world.createObject("TutorialObject", hud);
      panel->tutorialObject->setActive(false);
      GameObject& stick = world.createObject("Joystick", &controller->gameObject());
      stick.addComponent<FloatingJoystick>();
      stick.setActive(false);
      controller->joystick = &stick;
      controller->leaderboard = &world.createObject("Leaderboard", &controller->gameObject());
      controller->leaderboard->setActive(false);

      endLevels = &world.createObject("EndLevels");
      endLevels->setTag("EndLevels");
      island = &world.createObject("Island 1", endLevels);
      world.createObject("Shore", island);
      world.createObject("Ground", island);
      GameObject& barbeque = world.createObject("Barbeque", island);
      // The barbeque is inactive while its type, its zone and the zone's children are added, and
      // is switched on once it is whole, so it is not active half-built.
      barbeque.setActive(false);
      barbeque.addComponent<ConstructionController>().type = ConstructionType::Barbeque;
      zone = &world.createObject("Zone", &barbeque);
      zone->setTag("Construction");
      // The order fixes the child indices: Capacity is 0, Lock is 1 and Pointer is 2. The tutorial
      // tests read the pointer as zone->child(2), so a new child belongs after these three.
      for (const char* c : {"Capacity", "Lock", "Pointer"})
        world.createObject(c, zone).setActive(false);
      barbeque.setActive(true);
      world.createObject("Island 2", endLevels);
      beforeStart();
    });
    host = TubControllerTestAccess::currentPimp(*tc).get();
    ASSERT_NE(host, nullptr);
    // The host template of the scene carries the walk disabled and its collider off.
    host->setActive(false);
    // The walk and the collider are both off before the host becomes active again, so the
    // hand-over itself has to enable them. The first test checks the walk right after the touch
    // and the collider after the landing.
    walk = &host->addComponent<LevelEndPimpController>();
    walk->setEnabled(false);
    host->addComponent<CapsuleCollider>().setEnabled(false);
    host->setActive(true);
  }

  /// A person who can follow on the island (walk component and agent disabled, as in the scene).
  GameObject& walker() {
    GameObject& g = person();
    g.setActive(false);
    g.addComponent<LevelEndPassengerController>().setEnabled(false);
    g.addComponent<NavAgent>().setEnabled(false);
    g.setActive(true);
    return g;
  }
  // Makes all n people first, lets one frame pass, then touches them one by one. The returned
  // order is therefore the boarding order, which the first test compares with levelEndPassengers.
  // The pointers are raw, so one must not be used after its object is destroyed.
  std::vector<GameObject*> boardFollowers(int n) {
    std::vector<GameObject*> who;
    for (int i = 0; i < n; ++i) who.push_back(&walker());
    frames(1);
    for (GameObject* g : who) touch(*g);
    return who;
  }
  void reachBonusStart() { touch(*bonusStartWithCollider()); }
  // Adds the trigger collider only if there is none yet, so a test can reach the bonus start twice
  // through the same collider.
  GameObject* bonusStartWithCollider() {
    if (!bonusStart->getComponent<Collider>())
      bonusStart->addComponent<BoxCollider>().setIsTrigger(true);
    return bonusStart;
  }
  GamePlayPanelController& panel() { return *hud->getComponent<GamePlayPanelController>(); }

  GameObject* endLevels = nullptr;
  GameObject* island = nullptr;
  GameObject* zone = nullptr;
  GameObject* host = nullptr;
  LevelEndPimpController* walk = nullptr;
};

// Checks two moments: what holds at once when the bonus start is touched, and what holds only
// after the jump, which is over within 0.55 seconds. Until the landing the host can't move and
// nobody follows it.
TEST_F(HandOverTest, EveryoneAboardJumpsOutInBoardingOrderAndTheWalkBegins) {
  buildLevel();
  tc->StartDance();  // nothing of the dance survives the hand-over
  std::vector<GameObject*> aboard = boardFollowers(3);
  reachBonusStart();

  EXPECT_TRUE(tc->onBonus);
  EXPECT_FALSE(TubTest::follower->following());
  EXPECT_FALSE(counterObject().activeSelf());
  EXPECT_TRUE(controller->joystick->activeSelf());
  EXPECT_FALSE(panel().levelSlider->activeSelf());
  EXPECT_TRUE(panel().populationCounter->activeSelf());
  EXPECT_TRUE(panel().tutorialObject->activeSelf());
  EXPECT_FALSE(mesh->enabled());
  EXPECT_TRUE(walk->enabled());
  ASSERT_EQ(walk->levelEndPassengers.size(), 3u);
  for (std::size_t i = 0; i < aboard.size(); ++i) {
    GameObject& p = *aboard[i];
    EXPECT_EQ(walk->levelEndPassengers[i].get(), &p) << i;
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_FALSE(pc(p).enabled());
    EXPECT_TRUE(p.getComponent<LevelEndPassengerController>()->enabled());
    EXPECT_FALSE(p.getComponent<LevelEndPassengerController>()->followPimp) << "not before landing";
  }
  EXPECT_EQ(host->parent(), nullptr);
  EXPECT_FALSE(walk->canMove);
  // Read after the touch but before any frame passes, so these are the points the jumps start
  // from; the landing points below are measured against them.
  const Vec3 hostFrom = host->transform().position();
  const Vec3 firstFrom = aboard[0]->transform().position();

  seconds(0.55f);
  EXPECT_TRUE(walk->canMove);
  ASSERT_TRUE(walk->rb);
  EXPECT_TRUE(walk->rb->useGravity());
  EXPECT_EQ(walk->rb->constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_TRUE(host->getComponent<CapsuleCollider>()->enabled());
  EXPECT_FALSE(tc->enabled()) << "the tub's work ends when the host lands";
  // The host lands 25 further along z and 1.2 lower than where it jumped. The first follower's
  // jump, checked at the end, covers 20 along z, 5 less than the host's.
  tubtest::expectNear(walk->initialPosInBonus, hostFrom + Vec3(0, -1.2f, 25), 0.05f);
  for (GameObject* p : aboard) {
    auto* f = p->getComponent<LevelEndPassengerController>();
    EXPECT_TRUE(f->followPimp);
    ASSERT_TRUE(f->rb);
    // Followers have no gravity but a frozen height, so physics neither drops nor lifts them. With
    // rotation about x and z frozen too they stay upright, while moving over the ground and
    // turning about y remain free.
    EXPECT_FALSE(f->rb->useGravity());
    EXPECT_EQ(f->rb->constraints(), RigidbodyConstraints::FreezePositionY |
                                        RigidbodyConstraints::FreezeRotationX |
                                        RigidbodyConstraints::FreezeRotationZ);
    EXPECT_TRUE(p->getComponent<NavAgent>()->enabled());
  }
  tubtest::expectNear(aboard[0]->getComponent<LevelEndPassengerController>()->initialPosInBonus,
                      firstFrom + Vec3(0, -1.2f, 20), 0.05f);
}

TEST_F(HandOverTest, DressedPeopleChangeToTheirLightModelsAtTheJump) {
  buildLevel();
  GameObject& p = walker();
  auto& outfit = p.addComponent<AllCharacterController>();
  GameObject& full = world.createObject("Skin", &p);
  GameObject& light = world.createObject("Light Skin", &p);
  frames(1);
  // Index 0 picks the pair: skins[0] is the full model and lowPolySkins[0] its light one. Both are
  // switched by hand after the first frame, so the swap seen below comes from boarding and the
  // hand-over.
  outfit.skins = {Ref<GameObject>(&full)};
  outfit.lowPolySkins = {Ref<GameObject>(&light)};
  outfit.skinIndex = 0;
  full.setActive(true);
  light.setActive(false);
  touch(p);
  reachBonusStart();
  EXPECT_FALSE(full.activeSelf());
  EXPECT_TRUE(light.activeSelf());
}

// Two aboard must give two listed; a second hand-over that appended them again would give four.
TEST_F(HandOverTest, TheBonusStartReachedTwiceHandsOverOnce) {
  buildLevel();
  boardFollowers(2);
  reachBonusStart();
  reachBonusStart();
  EXPECT_EQ(walk->levelEndPassengers.size(), 2u);
}

TEST_F(HandOverTest, TheDanceGateMakesEveryoneAboardDanceWithinTwoSeconds) {
  buildLevel();
  std::vector<GameObject*> aboard = boardFollowers(3);
  // The Ref turns empty once its object is destroyed, which the last check uses. The raw pointer
  // aboard[2] doesn't, so the loop below looks only at the first two people.
  Ref<GameObject> knockedOut(aboard[2]);
  tc->StartDance();
  ASSERT_TRUE(tc->danceEffectObj);
  EXPECT_EQ(tc->danceEffectObj->parent(), tub);
  tubtest::expectNear(tc->danceEffectObj->transform().localPosition(), Vec3(-1.3f, 4.6f, 0));
  tubtest::expectNear(tc->danceEffectObj->transform().localScale(), Vec3(2.5f, 2.5f, 2.5f));
  world.destroy(*aboard[2]);  // knocked out during the wait: nothing happens for them
  int dancing = 0;
  // At 60 frames a second two seconds are 120 frames, so 125 leaves a little room. The count
  // starts from zero each frame, so 2 means that both dance at the same moment, not that one
  // person was counted twice.
  for (int f = 0; f < 125 && dancing < 2; ++f) {
    frames(1);
    dancing = 0;
    for (int i = 0; i < 2; ++i) {
      Animator& a = anim(*aboard[static_cast<std::size_t>(i)]);
      dancing += a.getBool("isDancingOut") || a.getBool("isDancingInner");
    }
  }
  EXPECT_EQ(dancing, 2);
  EXPECT_FALSE(knockedOut);
}

TEST_F(HandOverTest, ADanceWithOnlyTheHostAboardBringsOnlyTheEffect) {
  buildLevel();
  tc->StartDance();
  EXPECT_TRUE(tc->danceEffectObj);
  // 2.1 seconds go past the two-second span in which people aboard start to dance, so the delayed
  // part has had its time with nobody to act on.
  seconds(2.1f);
  EXPECT_TRUE(tc->insidePassengers.empty());
}

TEST_F(HandOverTest, TheMoneyGateHasTheHostThrowMoney) {
  buildLevel();
  tc->StartMoneyShower();
  EXPECT_TRUE(host->getComponent<Animator>()->getBool("ThrowMoney"));
}

// The first two fields are the set-up, the last two the expected outcome. keyWritten says whether
// the key is present at the end, so it is true for a tutorial shown before although nothing opens.
struct TutorialCase {
  bool shownBefore;
  bool useTutorial;
  bool opens;
  bool keyWritten;
};

class TutorialTest : public HandOverTest, public testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialTest, TheFirstWalkTutorialOpensOnceAndOnlyWhenSwitchedOn) {
  const TutorialCase c = GetParam();
  buildLevel([&] {
    // Removed first so that a case starts from a known state; a key already in the store could
    // otherwise pass for one written at the bonus start.
    store().deleteKey(keys::TutorialShown);
    if (c.shownBefore) ArrayPrefs::setBool(store(), keys::TutorialShown, true);
    RemoteVariables::useTutorial = c.useTutorial;
  });
  reachBonusStart();
  EXPECT_EQ(zone->child(2)->activeSelf(), c.opens);
  EXPECT_EQ(walk->firstTargetZone.get() == zone, c.opens);
  EXPECT_EQ(store().hasKey(keys::TutorialShown), c.keyWritten);
}

// In the last case the remote switch is off: nothing opens and the key stays absent, so the chance
// to show the tutorial isn't used up.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialTest,
                         testing::Values(TutorialCase{false, true, true, true},
                                         TutorialCase{true, true, false, true},
                                         TutorialCase{false, false, false, false}));

TEST_F(HandOverTest, TheTutorialWaitsForTheFirstIslandOfACycle) {
  buildLevel([&] { store().setInt(keys::HouseLevel, 2); });
  reachBonusStart();
  EXPECT_FALSE(zone->child(2)->activeSelf());
  EXPECT_TRUE(ArrayPrefs::getBool(store(), keys::TutorialShown)) << "the chance is used up";
}

class NaughtyTest : public HandOverTest, public testing::WithParamInterface<int> {};

TEST_P(NaughtyTest, OnlyTheNaughtyTierHidesItsExtraPiece) {
  const int capacity = GetParam();
  // The capacity is five above the stored level, so 37 is reached by storing 32. The assertion
  // that follows guards this offset; if it changed, the cases would test the wrong tier.
  buildLevel([&] { store().setInt(keys::StartCapacityLevel, capacity - 5); });
  ASSERT_EQ(tc->currentUpperCapacity, capacity);
  GameObject& extra = *tub->child(3);
  extra.setActive(true);
  reachBonusStart();
  EXPECT_EQ(extra.activeSelf(), capacity < 37 || capacity > 39);
}

// 37 and 39 are the ends of the tier that hides the piece, 36 and 40 the nearest values outside
// it.
INSTANTIATE_TEST_SUITE_P(Capacities, NaughtyTest, testing::Values(36, 37, 39, 40));

TEST_F(HandOverTest, TheNameLabelFollowsTheRemoteSwitch) {
  buildLevel([&] {
    RemoteVariables::useNameOnPlayerLevelend = false;
    store().setString(keys::PlayerName, "Kim");
  });
  panel().pimpName->setActive(true);
  reachBonusStart();
  EXPECT_FALSE(panel().pimpName->activeSelf());
  // The host's own set-up before its first walking frame shows it again, with the name.
  frames(1);
  EXPECT_TRUE(panel().pimpName->activeSelf());
  EXPECT_EQ(panel().pimpName->child(0)->getComponent<TextLabel>()->text(), "Kim");
}

// The first text of startAndFrequency is the wait asked for, and firstWait is what the countdown
// must start from. Where counts is false, firstWait isn't used and the remaining time must stay as
// it was.
struct CountdownCase {
  int level;
  int mode;
  bool counts;
  std::vector<std::string> startAndFrequency = {"5", "30"};
  int firstWait = 5;
};

class CountdownTest : public HandOverTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTest, TheBonusWalkStartsItsInterstitialCountdownInModeOne) {
  const CountdownCase c = GetParam();
  buildLevel([&] {
    store().setInt(keys::Level, c.level);
    RemoteVariables::showInterstitialType = c.mode;
    RemoteVariables::interstitialStartLevel = 2;
    RemoteVariables::interstitialTypeOneStartAndFrequency = c.startAndFrequency;
  });
  // Set after the build so that start-up can't overwrite it. 30 is none of the expected first
  // waits, 5 and 12, so an untouched timer can be told from a started one.
  AdController::remainingInterstitialTime = 30;
  reachBonusStart();
  EXPECT_EQ(AdController::onBonus, c.counts);
  EXPECT_EQ(AdController::remainingInterstitialTime, c.counts ? c.firstWait : 30);
}

// Level 1 lies below the start level of 2, and mode 0 doesn't count, so neither starts the
// countdown. At level 3 in mode 1 the first text decides: "12" gives 12, while "0" and "-3" give
// 5.
INSTANTIATE_TEST_SUITE_P(Modes, CountdownTest,
                         testing::Values(CountdownCase{1, 1, false}, CountdownCase{3, 0, false},
                                         CountdownCase{3, 1, true},
                                         CountdownCase{3, 1, true, {"12", "30"}, 12},
                                         // A first wait below 1 falls back: no ad the moment
                                         // the walk starts.
                                         CountdownCase{3, 1, true, {"0", "30"}, 5},
                                         CountdownCase{3, 1, true, {"-3", "30"}, 5}));

TEST_F(HandOverTest, AHostAloneStillGetsTheDoneButtonAndEndsTheLevel) {
  buildLevel();
  reachBonusStart();
  EXPECT_TRUE(walk->levelEndPassengers.empty());
  // The button is still hidden at 2.9 seconds and shown at 3.1, so it comes after about three
  // seconds even with nobody to deliver.
  seconds(2.9f);
  EXPECT_FALSE(panel().doneButton->activeSelf());
  seconds(0.2f);
  ASSERT_TRUE(panel().doneButton->activeSelf());
  controller->CompletedLevelEnd();
  EXPECT_FALSE(walk->canMove);
  seconds(1.6f);
  EXPECT_TRUE(controller->leaderboard->activeSelf());
}

}  // namespace
}  // namespace soak
