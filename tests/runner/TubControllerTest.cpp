// The tub: start-up and seats, the tier look, steering and speed, the contact
// dispatch, boarding, the counter, the pulse and the bulge, the liquid and gems.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TubTestKit.h"

namespace soak {
namespace {

using namespace tubtest;
using Access = TubControllerTestAccess;  // not the reflection's access kinds


// ---------------------------------------------------------------- start-up and seats

TEST_F(TubTest, StartUpSeatsTheHostAndStandsStillAtTheStoredCapacity) {
  build();
  EXPECT_EQ(tc->currentPassengerIndex, 1);
  EXPECT_EQ(tc->currentUpperCapacity, 6);
  EXPECT_FLOAT_EQ(tc->multiplier, 1);
  EXPECT_EQ(follower->followSpeed(), 0);
  EXPECT_EQ(tc->initialFollower.get(), &follower->gameObject());
  EXPECT_EQ(tc->splineFollower.get(), follower);
  EXPECT_EQ(tc->currentPassengerSituations[0], 1);
  // The host holds entry 0, which leaves 43 free entries. That is the number of passengers who can
  // board before FindFirstZero returns -1 in the full-tub test below.
  EXPECT_EQ(
      std::count(tc->currentPassengerSituations.begin(), tc->currentPassengerSituations.end(), 0),
      43);
  // The host counts in currentPassengerIndex but is not in this list, so the list is one shorter
  // than the count: seven passengers give a size of 7 and an index of 8.
  EXPECT_TRUE(tc->insidePassengers.empty());
  EXPECT_FLOAT_EQ(LevelSliderController::maxValue, 300);

  const Ref<GameObject>& host = Access::currentPimp(*tc);
  ASSERT_TRUE(host);
  EXPECT_EQ(host->parent(), tub);
  expectNear(host->transform().localPosition(), Vec3(1.96f, 1.2f, 0));
  EXPECT_NEAR(host->transform().localEulerAngles().y, 270, 1e-3);
  EXPECT_TRUE(pc(*host).onTub);

  auto* projector = tub->getComponent<SplineProjector>();
  EXPECT_EQ(projector->projectTarget.get(), tub);
  EXPECT_EQ(projector->spline.get(), follower->spline().get());
}

// Six rings start at seats 0, 7, 14, 22, 30 and 38, with neighbours 45 degrees apart. Seat 21 is
// the exception: it sits at 337.5 degrees, only 22.5 past seat 20, yet its yaw still falls by the
// full 45, from -45 to -90.
TEST_F(TubTest, SeatsLieOnSixRingsAroundTheSeatCentre) {
  build();
  const auto& pos = Access::positions(*tc);
  const auto& yaw = Access::rotations(*tc);
  ASSERT_EQ(pos.size(), 45u);
  ASSERT_EQ(yaw.size(), 45u);
  struct Seat {
    int seat;
    float radius, angle, yaw;
  };
  // The table holds the first and last seat of each ring, plus seat 21. In the first two rings the
  // yaw is 270 minus the angle, as in 270 - 292.5 = -22.5 for seat 6. The rings from seats 30 and
  // 38 do not follow that rule, so yaw and angle are listed separately.
  for (Seat s :
       {Seat{0, 2.6f, 22.5f, 247.5f}, Seat{6, 2.6f, 292.5f, -22.5f}, Seat{7, 1.6f, 45, 225},
        Seat{13, 1.6f, 315, -45}, Seat{14, 2.6f, 45, 225}, Seat{20, 2.6f, 315, -45},
        Seat{21, 2.6f, 337.5f, -90}, Seat{22, 0.8f, 22.5f, 247.5f}, Seat{29, 0.8f, 337.5f, -67.5f},
        Seat{30, 2.0f, 67.5f, 247.5f}, Seat{37, 2.0f, 382.5f, -67.5f}, Seat{38, 2.0f, 90, 247.5f},
        Seat{44, 2.0f, 360, -22.5f}}) {
    SCOPED_TRACE(s.seat);
    const float a = s.angle * mathf::kDeg2Rad;
    const auto i = static_cast<std::size_t>(s.seat);
    // Angle 0 points along +x and 90 along +z. Every seat shares the height 1.2, so only the
    // radius and the angle tell the seats apart.
    expectNear(pos[i], Vec3(kSeatCentre.x + s.radius * std::cos(a), 1.2f,
                            kSeatCentre.z + s.radius * std::sin(a)));
    EXPECT_NEAR(yaw[i], s.yaw, kEps);
  }
  // Within a ring the yaw falls by 45 from seat to seat.
  for (int i = 1; i < 45; ++i) {
    // These are the first seats of the later rings, where the yaw jumps back up, for example from
    // -45 at seat 13 to 225 at seat 14. Seat 21 is not skipped, because its yaw carries on from
    // seat 20.
    if (i == 7 || i == 14 || i == 22 || i == 30 || i == 38) continue;
    const auto k = static_cast<std::size_t>(i);
    EXPECT_NEAR(yaw[k - 1] - yaw[k], 45, kEps) << i;
  }
}

class TubCapacityTest : public TubTest, public ::testing::WithParamInterface<int> {};

// Capacity is the stored level plus 5, so level 1 gives 6 and level 8 gives 13. Each seat above 6
// adds 0.025 to the scale: 0.6 + 7 * 0.025 = 0.775.
TEST_P(TubCapacityTest, TheStoredCapacityLevelSetsSizeCapacityLookAndCamera) {
  const int level = GetParam();
  // The level is written in the callback so that it is in the store when start-up reads it. The
  // checks below call nothing on the controller first.
  build([&] { store().setInt("StartCapacityLevel", level); });
  const Vec3 forward = camera->transform().forward();
  if (level == 1) {
    EXPECT_EQ(tc->currentUpperCapacity, 6);
    expectNear(tub->transform().localScale(), Vec3(0.6f, 0.6f, 0.6f));
    EXPECT_EQ(counterText(), "1/6");
    EXPECT_EQ(tc->titleText->text(), "Poor");
    EXPECT_EQ(mesh->mesh(), "Tub0");
    EXPECT_TRUE(liquid(1, 0).activeSelf());
    EXPECT_FALSE(liquid(2, 0).activeSelf());
    expectNear(rig->followOffset(), Vec3(0, 9, -14));
  } else {
    EXPECT_EQ(tc->currentUpperCapacity, 13);
    EXPECT_NEAR(tc->currentScale, 0.775f, kEps);
    // Only width and depth grow. The height stays at 0.6, which is why the tier test further down
    // has to correct the proportions of the extra piece.
    expectNear(tub->transform().localScale(), Vec3(0.775f, 0.6f, 0.775f));
    EXPECT_EQ(counterText(), "1/13");
    EXPECT_EQ(tc->titleText->text(), "Average");
    EXPECT_EQ(mesh->mesh(), "Tub2");
    EXPECT_FALSE(liquid(1, 0).activeSelf());
    EXPECT_TRUE(liquid(2, 0).activeSelf());
    // The camera backs away along its own forward axis, here by 1.75 for the seven seats above 6,
    // so a larger tub still fits the view.
    expectNear(rig->followOffset(), Vec3(0, 9, -14) - forward * 1.75f);
  }
}
INSTANTIATE_TEST_SUITE_P(Levels, TubCapacityTest, ::testing::Values(1, 8));

// A damaged or hand-edited save: the capacity level is held to the tiers' range.
TEST_F(TubTest, AStoredCapacityLevelOutsideTheTiersIsHeldToThem) {
  build();
  struct Case {
    int stored, capacity;
  };
  // The level is held to 1 through 39, which gives capacities 6 through 44. It has to be held
  // before 5 is added, or the largest int would overflow. The smallest int is written as a
  // subtraction because 2147483648 does not fit an int literal.
  for (Case c : {Case{0, 6}, Case{-5, 6}, Case{-2147483647 - 1, 6}, Case{39, 44},
                 Case{100000, 44}, Case{2147483647, 44}}) {
    SCOPED_TRACE(c.stored);
    store().setInt("StartCapacityLevel", c.stored);
    // With false the new size applies at once, so the scale can be read without letting time pass.
    // With true it is animated, as the next test shows.
    tc->SetSizeOfTub(false);
    EXPECT_EQ(tc->currentUpperCapacity, c.capacity);
    const float scale = static_cast<float>(c.capacity - 6) * 0.025f + 0.6f;
    EXPECT_NEAR(tub->transform().localScale().x, scale, kEps);
  }
}

TEST_F(TubTest, AnUpgradeGrowsTheTubOverAFifthOfASecond) {
  build();
  store().setInt("StartCapacityLevel", 5);
  // Capacity, counter and title change inside the call, and only the scale takes time. Level 5
  // gives capacity 10 and a scale of 0.6 + 4 * 0.025 = 0.7.
  tc->SetSizeOfTub(true);
  EXPECT_EQ(tc->currentUpperCapacity, 10);
  EXPECT_EQ(counterText(), "1/10");
  EXPECT_EQ(tc->titleText->text(), "Lousy");
  EXPECT_NEAR(tub->transform().localScale().x, 0.6f, kEps);  // not yet
  seconds(0.25f);
  expectNear(tub->transform().localScale(), Vec3(0.7f, 0.6f, 0.7f));
}

TEST_F(TubTest, TheTierTableChoosesTitleLiquidGroupMeshAndTheNaughtyPiece) {
  build();
  struct Case {
    int capacity;
    const char* title;
    int group;
    int mesh;
  };
  // The rows sit on both sides of several tier borders: 6 and 7, 12 and 13, 18 and 19, 36 and 37,
  // 39 and 40. The last rows go back down from 40 to 25, so whatever a higher tier switched on
  // must also be switched off again.
  const Case cases[] = {{6, "Poor", 1, 0},     {7, "Lousy", 1, 1},     {12, "Lousy", 1, 1},
                        {13, "Average", 2, 2}, {18, "Average", 2, 2},  {19, "Glossy", 1, 3},
                        {36, "Elegant", 2, 6}, {37, "Naughty", 1, 7},  {39, "Naughty", 1, 7},
                        {40, "Luxury", 2, 8},  {25, "Adorable", 1, 4}, {31, "Flashy", 1, 5}};
  GameObject& extra = *tub->child(3);
  // The tier picks the liquid group and the liquid number picks the child within it. Running the
  // table with two numbers shows that neither choice disturbs the other.
  for (int liquidNumber : {0, 2})
    for (const Case& k : cases) {
      SCOPED_TRACE(std::to_string(k.capacity) + " liquid " + std::to_string(liquidNumber));
      tc->currentUpperCapacity = k.capacity;
      tc->currentLiquidNumber = liquidNumber;
      // The fields are written directly and the look is then refreshed by hand, because assigning
      // a capacity changes nothing on screen by itself.
      tc->HandleCurrentTube();
      EXPECT_EQ(tc->titleText->text(), k.title);
      EXPECT_EQ(mesh->mesh(), kMeshes[k.mesh]);
      // Exactly one of the six liquid objects may be active, so the loop also checks the five that
      // must be off.
      for (int g : {1, 2})
        for (int i = 0; i < 3; ++i)
          EXPECT_EQ(liquid(g, i).activeSelf(), g == k.group && i == liquidNumber) << g << "/" << i;
      // The title is a char pointer, so it is wrapped in a string to compare the text and not the
      // addresses.
      const bool naughty = std::string(k.title) == "Naughty";
      EXPECT_EQ(extra.activeSelf(), naughty);
      // Both children stay hidden even when the piece itself is shown, so showing the piece must
      // not switch them on.
      EXPECT_FALSE(extra.child(0)->activeSelf());
      EXPECT_FALSE(extra.child(1)->activeSelf());
      // The piece keeps its proportions against the tub's squashed height.
      const Vec3 s = tub->transform().localScale();
      // The child inherits the tub's uneven scale, so its local height is multiplied by x over y.
      // For a tub of 0.775 by 0.6 the local height is about 0.904, and 0.904 * 0.6 equals the
      // width 0.7 * 0.775, about 0.5425.
      expectNear(extra.transform().localScale(), Vec3(0.7f, 0.7f * s.x / s.y, 0.7f));
    }
}

// ---------------------------------------------------------------- HUD labels

TEST_F(TubTest, TheCounterSitsBelowTheTubByCapacityAndTheNameOverTheHost) {
  store().setString("PlayerName", "");
  build();
  GameObject& name = *hud->getComponent<GamePlayPanelController>()->pimpName;
  EXPECT_TRUE(name.activeSelf());
  EXPECT_EQ(name.child(0)->getComponent<TextLabel>()->text(), "You");
  // The counter hangs further below a larger tub: 2.4 units at capacity 6, then one unit more at
  // 16 and another at 26. Without that the wider rim would cover it.
  for (auto [capacity, drop] : {std::pair{6, 2.4f}, std::pair{16, 3.4f}, std::pair{26, 4.4f}}) {
    SCOPED_TRACE(capacity);
    tc->currentUpperCapacity = capacity;
    // The labels are placed anew as the world steps, so a changed capacity shows in the counter's
    // position only after this step.
    world.step(0.02f);  // one physics step
    const Vec3 want = camera->worldToScreen(tub->transform().position() - Vec3(0, drop, 0));
    const Vec3 got = counterObject().transform().position();
    EXPECT_NEAR(got.x, want.x, 1e-2);
    EXPECT_NEAR(got.y, want.y, 1e-2);
    const Vec3 head =
        camera->worldToScreen(Access::currentPimp(*tc)->transform().position() + Vec3(0, 1.8f, 0));
    EXPECT_NEAR(name.transform().position().x, head.x, 1e-2);
    EXPECT_NEAR(name.transform().position().y, head.y, 1e-2);
  }
}

TEST_F(TubTest, TheNameLabelShowsTheStoredNameOnlyWhenTheRemoteFlagIsOn) {
  RemoteVariables::useNameOnPlayerIngame = false;
  build([&] { store().setString("PlayerName", "Ada"); });
  GameObject& name = *hud->getComponent<GamePlayPanelController>()->pimpName;
  EXPECT_FALSE(name.activeSelf());
  // The method does not look at the flag itself. The flag is still false here and the label
  // appears all the same, so the check belongs to the caller.
  tc->SetInGamePlayerName();  // the level's start calls it when the flag is on
  EXPECT_TRUE(name.activeSelf());
  EXPECT_EQ(name.child(0)->getComponent<TextLabel>()->text(), "Ada");
}

class TubIslandTest : public TubTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

// With five islands in a cycle, house levels 1 and 6 both stand on the first one, since (6 - 1) %
// 5 is 0, and the offer is hidden. Level 2 is the second island and keeps the offer.
TEST_P(TubIslandTest, TheDoublePlayersOfferIsHiddenOnTheFirstIslandOfACycle) {
  const int house = GetParam().first;
  const bool shown = GetParam().second;
  GameObject* offer = nullptr;
  // The islands and the offer are created in the callback so that they exist when start-up decides
  // whether the offer is shown.
  build([&] {
    store().setInt("HouseLevel", house);
    GameObject& estates = world.createObject("EndLevels");
    estates.setTag("EndLevels");
    for (int i = 0; i < 5; ++i) world.createObject("Island", &estates);
    offer = &world.createObject("Offer");
    offer->setTag("x2PlayersReward");
  });
  EXPECT_EQ(offer->activeSelf(), shown);
}
INSTANTIATE_TEST_SUITE_P(Houses, TubIslandTest,
                         ::testing::Values(std::pair{1, false}, std::pair{6, false},
                                           std::pair{2, true}));

// ---------------------------------------------------------------- steering

TEST_F(TubTest, DraggingShiftsAndSpinsTheTubWithinTheLimit) {
  build();
  GamePlayPanelController::gameplayActive = true;
  Transform& t = tub->transform();
  auto yaw = [&] { return t.localEulerAngles().y; };

  world.input().pointerDown(Vec2(500, 300));
  frames(1);  // the first touch only records where the finger is
  EXPECT_NEAR(t.localPosition().x, 0, kEps);
  EXPECT_NEAR(yaw(), 0, kEps);

  frames(1);  // held still
  EXPECT_NEAR(t.localPosition().x, 0, kEps);
  EXPECT_NEAR(yaw(), 0, kEps);

  world.input().pointerMove(Vec2(465, 300));  // 35 pixels left: one unit
  frames(1);
  EXPECT_NEAR(t.localPosition().x, -1, kEps);
  // Euler angles are read back in the range 0 to 360, so a turn of -1.3 appears as 358.7.
  EXPECT_NEAR(yaw(), 358.7f, 1e-3);

  // The tub is put near the edge by hand. The 70 pixels that follow are worth two units and would
  // take it to 8.5, so the limit of 7 has to cut the move short.
  t.setLocalPosition(Vec3(6.5f, t.localPosition().y, t.localPosition().z));
  world.input().pointerMove(Vec2(535, 300));  // 70 pixels right at 6.5 of 7
  frames(1);
  EXPECT_NEAR(t.localPosition().x, 7, kEps);
  EXPECT_NEAR(yaw(), 0, 1e-3);  // -1.3 then +1.3

  world.input().pointerMove(Vec2(1500, 300));
  frames(1);
  EXPECT_NEAR(t.localPosition().x, 7, kEps);
  EXPECT_NEAR(yaw(), 1.3f, 1e-3);  // still spinning at the limit

  world.input().pointerUp();
  frames(1);
  // The last finger position must be forgotten on release. Measured from x 1500, this touch would
  // count as a drag of 1400 pixels to the left, or 40 units.
  world.input().pointerDown(Vec2(100, 300));  // a new touch far away: no jump
  frames(1);
  EXPECT_NEAR(t.localPosition().x, 7, kEps);
}

TEST_F(TubTest, SteeringWaitsForPlayAndStopsOnTheWayOut) {
  build();
  struct Case {
    const char* name;
    bool gameplay, canMove, onBonus;
  };
  // Each row breaks exactly one of the three conditions and leaves the other two as steering needs
  // them, so a failing row names the check that was lost.
  for (Case k : {Case{"no play yet", false, true, false}, Case{"no steering", true, false, false},
                 Case{"run over", true, true, true}}) {
    SCOPED_TRACE(k.name);
    GamePlayPanelController::gameplayActive = k.gameplay;
    Access::canMove(*tc) = k.canMove;
    tc->onBonus = k.onBonus;
    world.input().pointerDown(Vec2(500, 300));
    frames(1);
    world.input().pointerMove(Vec2(600, 300));
    frames(1);
    EXPECT_NEAR(tub->transform().localPosition().x, 0, kEps);
    // Releasing between rows makes the next row start with a fresh press, so no drag carries over
    // from the row before.
    world.input().pointerUp();
    frames(1);
  }
}

// A finger crosses the road by the same share of the screen on every phone: the
// drag counts as on a 1080-pixel-wide screen.
TEST_F(TubTest, TheDragIsScaledByTheScreensWidthOver1080) {
  build();
  GamePlayPanelController::gameplayActive = true;
  struct Case {
    int width;
    float drag;  // pixels of this screen
    float x;     // road units moved
  };
  // A 3x phone of 390 points is 1170 pixels wide; a 1x screen of 360 is a third of 1080.
  for (Case k : {Case{1080, 35, 1}, Case{1170, 35, 1080.0f / 1170}, Case{360, 35, 3},
                 Case{2160, 70, 1}, Case{0, 35, 1}}) {
    SCOPED_TRACE(std::to_string(k.width) + " wide, " + std::to_string(k.drag));
    world.screen().resize(k.width, 1920);
    Transform& t = tub->transform();
    // Every row starts from the middle, so the expected x is the movement itself and the limit of
    // 7 plays no part.
    t.setLocalPosition(Vec3(0, t.localPosition().y, t.localPosition().z));
    world.input().pointerDown(Vec2(100, 300));
    frames(1);
    world.input().pointerMove(Vec2(100 + k.drag, 300));
    frames(1);
    EXPECT_NEAR(t.localPosition().x, k.x, 1e-3);
    world.input().pointerUp();
    frames(1);
  }

  // The slide arm too: 300 pixels on a screen three times as wide swing it as 100 would.
  world.screen().resize(3240, 5760);
  GameObject& arm = world.createObject("Arm");
  // While the tub slides, the drag turns this object about z instead of moving the tub. Both
  // fields are set by hand, so no slide has to be entered first.
  Access::hangObject(*tc) = &arm;
  Access::isSliding(*tc) = true;
  world.input().pointerDown(Vec2(500, 300));
  frames(1);
  world.input().pointerMove(Vec2(800, 300));
  frames(1);
  // 300 * 1080 / 3240 leaves 100 pixels, and at 0.075 degrees a pixel that makes 7.5, the same as
  // the 100-pixel row in the next test.
  EXPECT_NEAR(arm.transform().localEulerAngles().z, 7.5f, 1e-3);
}

TEST_F(TubTest, TheSlideArmSwingsAtMostFortyDegreesEitherSide) {
  build();
  GameObject& arm = world.createObject("Arm");
  Access::hangObject(*tc) = &arm;
  Access::isSliding(*tc) = true;
  struct Case {
    float start, drag, end;
  };
  // The limit works on the signed angle although the engine reports 0 to 360. From 30, 200 pixels
  // add 15 and 45 is cut to 40. From 330, which is -30, 200 pixels left give -45, cut to -40 and
  // read as 320. From 350, 40 pixels add 3 without touching the limit.
  for (Case k : {Case{30, 200, 40}, Case{0, -100, 352.5f}, Case{0, 100, 7.5f}, Case{330, -200, 320},
                 Case{350, 40, 353}}) {
    SCOPED_TRACE(std::to_string(k.start) + " by " + std::to_string(k.drag));
    arm.transform().setLocalEulerAngles(Vec3(0, 0, k.start));
    world.input().pointerDown(Vec2(500, 300));
    frames(1);
    EXPECT_NEAR(arm.transform().localEulerAngles().z, k.start, 1e-3);  // pressing only records
    world.input().pointerMove(Vec2(500 + k.drag, 300));
    frames(1);
    EXPECT_NEAR(arm.transform().localEulerAngles().z, k.end, 1e-3);
    world.input().pointerUp();
    frames(1);
  }
}

TEST_F(TubTest, TheFollowObjectWaitsBehindTheTubUntilTheStart) {
  build([&] { road->transform().setEulerAngles(Vec3(0, 30, 0)); });
  frames(1);
  const Vec3 at = tub->transform().position();
  // The gap of 3.5 lies along world z even though the road is turned by 30 degrees. Only the
  // rotation is taken from the road.
  expectNear(followObject->transform().position(), at + Vec3(0, 0, -3.5f));
  EXPECT_NEAR(followObject->transform().eulerAngles().y, 30, 1e-2);
  EXPECT_NEAR(followObject->transform().eulerAngles().x, 0, 1e-2);

  // Closing the start panel moves the follow object from its waiting place onto the tub. From then
  // on the level slider's value tracks the tub's z.
  tc->startPanelClosed = true;
  follower->setFollowSpeed(35);
  frames(5);
  expectNear(followObject->transform().position(), tub->transform().position());
  EXPECT_NEAR(LevelSliderController::value, tub->transform().position().z, kEps);
}

// ---------------------------------------------------------------- speed

TEST_F(TubTest, TheCrashSlowDownClimbsFromCrushSpeedToNormalInOneSecond) {
  // The speed drops to 20 at once and climbs evenly back to 35. That is 15 over 60 frames, or 0.25
  // a frame, which gives 27.5 after 30.
  build();
  Access::decreaseFollowSpeed(*tc, 1);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 20);
  int framesToNormal = 0;
  float last = 20;
  // The cap of 100 frames ends the loop with a failed check if the speed never gets back to 35.
  while (follower->followSpeed() < 35 && framesToNormal < 100) {
    frames(1);
    ++framesToNormal;
    EXPECT_GE(follower->followSpeed(), last);
    last = follower->followSpeed();
    if (framesToNormal == 30) {
      EXPECT_NEAR(follower->followSpeed(), 27.5f, 0.5f);
    }
  }
  EXPECT_GE(framesToNormal, 59);
  EXPECT_LE(framesToNormal, 62);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 35);
}

TEST_F(TubTest, TheExplosionSlowDownStopsTheTubStandsAndRecovers) {
  build();
  // The first argument is the time to come to rest and the second the time to recover, with a
  // stand of 0.2 s between them. The whole course takes 0.4 + 0.2 + 0.7 = 1.3 s, and the checks
  // fall at 0.2, 0.45, 0.6, 1.0 and 1.4 s.
  Access::customDecreaseFollowSpeed(*tc, 0.4f, 0.7f);
  // The slow-down begins from the normal speed of 35 and not from the current one. The tub was
  // standing still before the call.
  EXPECT_FLOAT_EQ(follower->followSpeed(), 35);
  seconds(0.2f);
  EXPECT_NEAR(follower->followSpeed(), 17.5f, 1.0f);
  seconds(0.25f);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 0);  // at rest within 0.4 s
  seconds(0.15f);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 0);  // stands 0.2 s
  seconds(0.4f);
  EXPECT_GT(follower->followSpeed(), 5);
  EXPECT_LT(follower->followSpeed(), 35);
  seconds(0.4f);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 35);
}

TEST_F(TubTest, TheCameraOffsetMovesAlongTheCameraForward) {
  build();
  const Vec3 forward = camera->transform().forward();
  const Vec3 start = rig->followOffset();
  tc->ChangeCameraOffset(-1, 0.4f);
  seconds(0.2f);
  // The dot product gives the distance moved along the camera's forward axis. The bounds around
  // -0.5 are wide, so the test asks only that the move is under way at half time, not for an exact
  // easing.
  const float gone = glm::dot(rig->followOffset() - start, forward);
  EXPECT_LT(gone, -0.3f);
  EXPECT_GT(gone, -0.7f);
  seconds(0.25f);
  expectNear(rig->followOffset(), start - forward, 1e-3f);
  // Changes add up from the offset reached so far: -1 followed by +0.5 leaves the camera half a
  // unit behind its start.
  tc->ChangeCameraOffset(0.5f, 0);  // at once
  expectNear(rig->followOffset(), start - forward * 0.5f, 1e-3f);
}

// ---------------------------------------------------------------- contact dispatch

TEST_F(TubTest, EachCourseContactReachesItsHandlerOnce) {
  build();
  GameObject& jumper = courseObject("Jumper");
  auto& ramp = jumper.addComponent<JumperController>();
  for (int i = 0; i < 4; ++i) world.createObject("Ramp part", &jumper);
  GameObject& raisedRoad = world.createObject("Raised");
  GameObject& drop = courseObject("UpRoad", &raisedRoad);
  auto& dropEnd = drop.addComponent<UpRoadController>();
  for (int i = 0; i < 4; ++i) world.createObject("Raised part", &raisedRoad);
  GameObject& slide = courseObject("SliderFollower");
  auto& slideStart = slide.addComponent<SliderFollowerController>();
  world.createObject("Arm", &slide);
  GameObject& slideEnd = courseObject("SliderEnd");
  auto& slideEndMarker = slideEnd.addComponent<SliderEndController>();
  GameObject& nearSlide = courseObject("NearSlider");
  world.createObject("Rider", &nearSlide).addComponent<Animator>();
  GameObject& nearShown = world.createObject("Shown", &nearSlide);
  // The object starts hidden, so finding it active later proves that the contact was handled.
  nearShown.setActive(false);
  GameObject& raisedRoot = world.createObject("Continuous");
  GameObject& raisedStart = courseObject("UpRoadContinuousStart", &raisedRoot);
  auto& raisedMarker = raisedStart.addComponent<UpRoadContinuosController>();
  frames(1);
  struct Case {
    GameObject* object;
    // The flag is wrapped in a function because it has to be read after the touch. A plain bool in
    // the table would keep the value from before it.
    std::function<bool()> marked;
    std::vector<std::string> sounds;
    int pops;
  };
  const Case cases[] = {
      {&jumper, [&] { return ramp.jumperHasPassed; }, {"sound1"}, 1},
      {&drop, [&] { return dropEnd.fallFromRoad; }, {}, 1},
      {&slide, [&] { return slideStart.sliderStartPassed; }, {}, 1},
      {&slideEnd, [&] { return slideEndMarker.sliderEndPassed; }, {}, 0},
      {&nearSlide, [&] { return nearShown.activeSelf(); }, {}, 0},
      {&raisedStart, [&] { return raisedMarker.upRoadStarted; }, {}, 0},
      {&courseObject("Scenery"), [] { return true; }, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.object->tag());
    touch(*k.object);
    EXPECT_TRUE(k.marked());
    // Reading the sounds or the vibrations also empties the record, so each row sees only what its
    // own touch caused, and the repeated touches below can expect empty lists.
    EXPECT_EQ(sounds(), k.sounds);
    EXPECT_EQ(vibrations().size(), static_cast<std::size_t>(k.pops));
  }

  // The ramp, the drop and the slide act once.
  touch(jumper);
  touch(drop);
  touch(slide);
  EXPECT_TRUE(sounds().empty());
  EXPECT_TRUE(vibrations().empty());
}

TEST_F(TubTest, ActivityGatesStartTheirShowOnceAndOtherTypesOnlyFade) {
  build();
  struct Case {
    const char* type;
    std::vector<std::string> sounds;
  };
  // A type without a show of its own still marks the gate as triggered, fades it and vibrates.
  // Only the sound is missing.
  for (Case k : {Case{"Dance", {"sound1"}}, Case{"MoneyShower", {"sound1"}}, Case{"Swim", {}}}) {
    SCOPED_TRACE(k.type);
    GameObject& g = courseObject("ActivityGate");
    auto& gate = g.addComponent<ActivityGateController>();
    frames(1);
    gate.activityType = k.type;
    // The effect object would otherwise survive from the dance row and make the later rows look as
    // if they had started a dance.
    tc->danceEffectObj.reset();
    touch(g);
    EXPECT_TRUE(gate.isTrigerred);
    Value faded;
    ASSERT_TRUE(types().get(gate, "isTransparent", faded).ok);
    EXPECT_TRUE(faded.b);
    EXPECT_EQ(sounds(), k.sounds);
    EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
    EXPECT_EQ(static_cast<bool>(tc->danceEffectObj), std::string(k.type) == "Dance");
    touch(g);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(vibrations().empty());
  }
  ASSERT_TRUE(Access::currentPimp(*tc));
}

TEST_F(TubTest, ADanceGateSetsEveryoneAboardDancingBySeatWithinTwoSeconds) {
  build();
  // Seven passengers and the host make eight, which would overfill the default capacity of 6 and
  // set off the explosion.
  tc->currentUpperCapacity = 20;
  std::vector<GameObject*> aboard = board(7);  // seats 1..7: six swim, the seventh sits inside
  tc->StartDance();
  ASSERT_TRUE(tc->danceEffectObj);
  EXPECT_EQ(tc->danceEffectObj->parent(), tub);
  expectNear(tc->danceEffectObj->transform().localPosition(), Vec3(-1.3f, 4.6f, 0));
  // The dance begins for each person after a wait, so the delayed step must cope with someone who
  // has gone by then. The loop below skips index 1 because that pointer no longer leads to a
  // living object.
  world.destroy(*aboard[1]);  // knocked out during the wait: nothing happens for it
  seconds(2.05f);
  for (std::size_t i = 0; i < aboard.size(); ++i) {
    if (i == 1) continue;
    SCOPED_TRACE(i);
    EXPECT_EQ(anim(*aboard[i]).getBool("isDancingOut"), i < 6);
    EXPECT_EQ(anim(*aboard[i]).getBool("isDancingInner"), i == 6);
  }
}

// The second gate is touched half a second into the slow-down. If it started a new one, the speed
// would still be 15 at 1.05 s, but it is back at 35, one second after the first gate.
TEST_F(TubTest, TheFirstTanningGateSlowsTheTubForASecondAndLaterOnesDoNot) {
  build();
  follower->setFollowSpeed(35);
  GameObject& first = courseObject("TanGate");
  GameObject& second = courseObject("TanGate");
  touch(first);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 15);
  EXPECT_TRUE(Access::tanHasEntered(*tc));
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound1"});
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
  seconds(0.5f);
  touch(second);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 15);
  EXPECT_TRUE(sounds().empty());
  seconds(0.55f);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 35);
  seconds(1.5f);
  EXPECT_FLOAT_EQ(follower->followSpeed(), 35);
}

TEST_F(TubTest, TouchingAContinuousRaisedRoadsSideFirstRemovesTheRoad) {
  build();
  // The order of the children matters: the start marker must be child 0, because the test fetches
  // it from there. The side piece is returned, and its parent leads back to the whole road.
  auto raised = [&] {
    GameObject& root = world.createObject("Raised road");
    courseObject("UpRoadContinuousStart", &root).addComponent<UpRoadContinuosController>();
    world.createObject("Drop point", &root);
    GameObject& side = courseObject("UpRoadContinuousSide", &root);
    return &side;
  };
  GameObject* side = raised();
  frames(1);
  GameObject& root = *side->parent();
  auto& ramp = *root.child(0)->getComponent<UpRoadContinuosController>();
  // Touching the side first marks the road as started and hides the whole of it. The started flag
  // is also what makes the second road below ignore its side.
  touch(*side);
  EXPECT_TRUE(ramp.upRoadStarted);
  EXPECT_FALSE(root.activeSelf());

  // A road already driven onto keeps its side pieces.
  GameObject* other = raised();
  frames(1);
  other->parent()->child(0)->getComponent<UpRoadContinuosController>()->upRoadStarted = true;
  touch(*other);
  EXPECT_TRUE(other->parent()->activeSelf());
}

TEST_F(TubTest, AFountainChangesTheLiquidOnceAndPlaysItsOwnSound) {
  build();
  GameObject& g = courseObject("Fountain");
  auto& fountain = g.addComponent<FountainController>();
  auto& source = g.addComponent<AudioSource>();
  source.setClip(std::make_shared<AudioClip>("splash", 1.0f));
  GameObject& quiet = courseObject("Fountain");
  auto& quietFountain = quiet.addComponent<FountainController>();
  frames(1);
  fountain.liquidNumber = 2;
  quietFountain.liquidNumber = 1;

  touch(g);
  EXPECT_TRUE(fountain.isUsed);
  EXPECT_EQ(tc->currentLiquidNumber, 2);
  EXPECT_TRUE(liquid(1, 2).activeSelf());
  EXPECT_FALSE(liquid(1, 0).activeSelf());
  // The sound is the clip from the fountain's own source and not one of the numbered sounds used
  // by the other contacts.
  EXPECT_EQ(sounds(), std::vector<std::string>{"splash"});
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.peek()"});
  touch(g);
  EXPECT_TRUE(sounds().empty());
  EXPECT_TRUE(vibrations().empty());

  touch(quiet);  // no sound source: the liquid still changes
  EXPECT_EQ(tc->currentLiquidNumber, 1);
  EXPECT_TRUE(liquid(1, 1).activeSelf());
  EXPECT_FALSE(liquid(1, 2).activeSelf());
}

// ---------------------------------------------------------------- boarding

TEST_F(TubTest, PeopleBoardIntoTheLowestFreeSeatAndFreedSeatsAreReused) {
  build();
  // The capacity is above the number of people used here, so no boarding can overfill the tub and
  // block the ones after it.
  tc->currentUpperCapacity = 50;
  std::vector<GameObject*> who = people(8);
  touch(*who[0]);
  EXPECT_EQ(pc(*who[0]).indexOfPassenger, 1);
  EXPECT_TRUE(pc(*who[0]).onTub);
  EXPECT_EQ(who[0]->parent(), tub);
  EXPECT_TRUE(anim(*who[0]).getBool("isSwimming"));
  EXPECT_FALSE(anim(*who[0]).getBool("innerSwim"));
  EXPECT_EQ(counterText(), "2/50");
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound0"});
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});

  seconds(0.35f);  // the jump into the seat
  expectNear(who[0]->transform().localPosition(), Access::positions(*tc)[1], 1e-3f);
  // The seat table holds negative yaws while the transform reports 0 to 360, so the expected value
  // is brought into the same range. A yaw of -22.5, for instance, reads as 337.5.
  EXPECT_NEAR(who[0]->transform().localEulerAngles().y,
              mathf::normalizeAngle(Access::rotations(*tc)[1]), 1e-2);

  for (int i = 1; i < 6; ++i) touch(*who[static_cast<std::size_t>(i)]);
  EXPECT_EQ(pc(*who[5]).indexOfPassenger, 6);
  EXPECT_TRUE(anim(*who[5]).getBool("isSwimming"));
  touch(*who[6]);  // the seventh passenger: the first inner seat
  EXPECT_EQ(pc(*who[6]).indexOfPassenger, 7);
  EXPECT_TRUE(anim(*who[6]).getBool("innerSwim"));
  EXPECT_FALSE(anim(*who[6]).getBool("isSwimming"));
  EXPECT_EQ(tc->currentPassengerIndex, 8);
  ASSERT_EQ(tc->insidePassengers.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(tc->insidePassengers[i].get(), who[i]);

  // A knock-out from seat 3 frees it; the next boarding takes seat 3.
  tc->currentPassengerSituations[3] = 0;
  tc->insidePassengers.erase(tc->insidePassengers.begin() + 2);
  --tc->currentPassengerIndex;
  touch(*who[7]);
  EXPECT_EQ(pc(*who[7]).indexOfPassenger, 3);
  EXPECT_EQ(tc->currentPassengerSituations[3], 1);
  // The list is in boarding order and not in seat order, so whoever takes over seat 3 is still
  // added at the end.
  EXPECT_EQ(tc->insidePassengers.back().get(), who[7]);
  EXPECT_EQ(tc->FindFirstZero(), 8);

  // Seat 14 is a swimming seat again.
  for (int s = 8; s < 14; ++s) tc->currentPassengerSituations[static_cast<std::size_t>(s)] = 1;
  GameObject& fourteenth = *people(1)[0];
  touch(fourteenth);
  EXPECT_EQ(pc(fourteenth).indexOfPassenger, 14);
  EXPECT_TRUE(anim(fourteenth).getBool("isSwimming"));
}

TEST_F(TubTest, TheCounterSwellsForABoardingAndRestsAtSevenTenths) {
  build();
  GameObject& c = counterObject();
  c.transform().setLocalScale(Vec3(0.7f, 0.7f, 0.7f));
  tc->SetCounter("Increased");
  // Three frames at 60 a second reach the peak of the animation, 0.2 above or below the resting
  // size. The further 0.1 s lets it return to 0.7 before the next change.
  frames(3);  // 0.05 s
  EXPECT_NEAR(c.transform().localScale().x, 0.9f, 0.01f);
  seconds(0.1f);
  EXPECT_NEAR(c.transform().localScale().x, 0.7f, kEps);
  tc->SetCounter("Decreased");
  frames(3);
  EXPECT_NEAR(c.transform().localScale().x, 0.5f, 0.01f);
  seconds(0.1f);
  EXPECT_NEAR(c.transform().localScale().x, 0.7f, kEps);
}

TEST_F(TubTest, ContactsThatMustNotBoardAreIgnored) {
  build();
  tc->currentUpperCapacity = 20;
  GameObject& a = *people(1)[0];
  touch(a);
  // Someone aboard must not be counted again: a second boarding would use another seat and add a
  // duplicate to the passenger list.
  touch(a);  // a second touch of someone aboard
  EXPECT_EQ(tc->currentPassengerIndex, 2);
  EXPECT_EQ(tc->insidePassengers.size(), 1u);

  GameObject& fallen = *people(1)[0];
  pc(fallen).isFallenPassenger = true;
  touch(fallen);
  GameObject& loose = person();  // a person with no parent is not waiting on the road
  loose.setParent(nullptr);
  frames(1);
  touch(loose);
  GameObject& waiting = *people(1)[0];
  Access::isTubExplosing(*tc) = true;
  touch(waiting);
  EXPECT_EQ(tc->currentPassengerIndex, 2);
  EXPECT_EQ(waiting.parent(), group);  // stays on the road
  EXPECT_FALSE(pc(waiting).onTub);

  Access::isTubExplosing(*tc) = false;
  // The touch refused during the explosion leaves no mark on the person, so the same person can
  // board as soon as the flag is cleared.
  touch(waiting);  // a later touch boards
  EXPECT_TRUE(pc(waiting).onTub);
  EXPECT_EQ(tc->currentPassengerIndex, 3);
}

TEST_F(TubTest, ANearSlidingPersonStopsRootMotionWhenBoardingAndOthersKeepIt) {
  build();
  GameObject& near = person(AnimationStates::NearSliding);
  GameObject& idle = person(AnimationStates::Idle);
  frames(1);
  anim(near).setApplyRootMotion(true);
  anim(idle).setApplyRootMotion(true);
  touch(near);
  touch(idle);
  EXPECT_FALSE(anim(near).applyRootMotion());
  EXPECT_TRUE(anim(idle).applyRootMotion());
}

// Boarding from a slide seats and counts the person like any other and plays the same sound, but
// gives no vibration.
TEST_F(TubTest, APersonOnTheirOwnSlideBoardsSlidingWithoutAVibration) {
  build();
  GameObject& slide = world.createObject("Slide");
  slide.setTag("PassengerSlider");
  GameObject& rider = person(AnimationStates::SlideCharacter, &slide);
  frames(1);
  touch(rider);
  EXPECT_EQ(rider.parent(), tub);
  EXPECT_EQ(pc(rider).indexOfPassenger, 1);
  EXPECT_TRUE(anim(rider).getBool("isSwimming"));
  EXPECT_EQ(counterText(), "2/6");
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound0"});
  EXPECT_TRUE(vibrations().empty());
  // The slide pose is still set right after the touch and gives way to the sliding pose within the
  // next two frames, so both moments are checked.
  EXPECT_TRUE(anim(rider).getBool("isSlideCharacter"));
  frames(2);
  EXPECT_TRUE(anim(rider).getBool("isSliding"));
  EXPECT_FALSE(anim(rider).getBool("isSlideCharacter"));
}

TEST_F(TubTest, AFullTubSeatsNobodyWithoutASeat) {
  build();
  // A capacity of 60 is more than there are seats, so running out of seats is the only limit
  // tested in this part.
  tc->currentUpperCapacity = 60;
  std::vector<GameObject*> aboard = board(43);
  EXPECT_EQ(tc->currentPassengerIndex, 44);
  EXPECT_EQ(pc(*aboard.back()).indexOfPassenger, 43);
  EXPECT_EQ(tc->FindFirstZero(), -1);
  // Seat 44 has a position and a yaw in the tables but is not handed out, so the last passenger
  // gets 43.
  for (GameObject* g : aboard) EXPECT_NE(pc(*g).indexOfPassenger, 44);

  GameObject& extra = *people(1)[0];
  touch(extra);
  EXPECT_EQ(extra.parent(), group);  // stays on the road
  EXPECT_FALSE(pc(extra).onTub);
  Access::enter(*tc, extra);  // not even when asked directly
  EXPECT_EQ(extra.parent(), group);
  EXPECT_EQ(tc->currentPassengerIndex, 44);
  EXPECT_EQ(tc->insidePassengers.size(), 43u);
  EXPECT_EQ(counterText(), "44/60");

  // Overfull by capacity too: still nobody without a seat, and no explosion for them.
  tc->currentUpperCapacity = 44;
  touch(extra);
  EXPECT_FALSE(pc(extra).onTub);
  EXPECT_EQ(tc->currentPassengerIndex, 44);
  EXPECT_FALSE(Access::isTubExplosing(*tc));

  // A freed seat lets the person aboard on the next touch.
  tc->currentPassengerSituations[10] = 0;
  // Seat 10 is at index 9 here because the 43 people boarded in seat order and the host is not in
  // the list.
  tc->insidePassengers.erase(tc->insidePassengers.begin() + 9);
  --tc->currentPassengerIndex;
  touch(extra);
  EXPECT_TRUE(pc(extra).onTub);
  EXPECT_EQ(pc(extra).indexOfPassenger, 10);
}

TEST_F(TubTest, TheOneWhoOverfillsTheTubBoardsAndThenItExplodes) {
  build();
  std::vector<GameObject*> who = board(5);
  // Five passengers and the host fill the tub exactly, and 6 of 6 is not yet too many. The
  // explosion needs a count above the capacity, so the next person is seated and counted before it
  // begins.
  EXPECT_EQ(tc->currentPassengerIndex, 6);
  EXPECT_FALSE(Access::isTubExplosing(*tc));
  GameObject& seventh = *people(1)[0];
  touch(seventh);
  EXPECT_TRUE(pc(seventh).onTub);
  EXPECT_EQ(tc->currentPassengerIndex, 7);
  EXPECT_EQ(counterText(), "7/6");
  EXPECT_TRUE(Access::isTubExplosing(*tc));
}

// ---------------------------------------------------------------- the pulse and the bulge

TEST_F(TubTest, AtCapacitySixThePulseStartsWithOneSeatLeftAndTheBulgeRisesBy50) {
  build();
  board(3);  // 4 aboard: two seats left
  frames(30);
  EXPECT_FALSE(tc->colorTween);
  EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 0);

  board(1);  // 5 aboard
  ASSERT_TRUE(tc->colorTween);
  // The address is kept to compare identity: the later boarding must leave this same tween running
  // instead of starting the colour from the beginning.
  Tween* pulse = tc->colorTween.get();
  EXPECT_NEAR(mesh->getBlendShapeWeight(0), 3, kEps);  // by 3 a frame
  frames(10);
  EXPECT_NEAR(mesh->getBlendShapeWeight(0), 33, kEps);
  frames(10);
  // Twenty-one steps of 3 would give 63, so the value is cut at the target of 50.
  EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 50);

  // The pulse tints towards red and back, and is not restarted by the next boarding.
  seconds(0.3f);
  EXPECT_LT(mesh->material(0).color().g, 0.9f);
  board(1);  // 6 aboard: full
  EXPECT_EQ(tc->colorTween.get(), pulse);
  frames(20);
  EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 100);
  EXPECT_EQ(tc->colorTween.get(), pulse);
}

// People boarding a few frames apart: each new bulge replaces the running one
// and the bulge ends at the latest target.
TEST_F(TubTest, AFullTubsBulgeEndsAt100WhenPeopleBoardFramesApart) {
  build();
  board(3);  // 4 aboard
  board(1);  // 5 aboard: the bulge sets off for 50
  frames(2);
  board(1);  // 6 aboard, while the first is still rising: now for 100
  frames(2);
  // Only a few steps of 3 have been made so far, so the second rise really does begin while the
  // first is unfinished.
  EXPECT_LT(mesh->getBlendShapeWeight(0), 50);
  frames(40);
  EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 100);
  frames(20);
  EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 100);

  // A drop to a lower target (somebody leaves) is not undone by the rise before it.
  tc->currentPassengerIndex = 5;
  board(0);
  tc->CheckBlendAfterDecreaseGate();
  // If the earlier rise towards 100 were still running, 30 frames would carry the weight well past
  // 50.
  frames(30);
  EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 50);
}

// The number f in the notes below is the capacity minus the current count. A lower target is
// applied at once, while a higher one is approached by 3 a frame.
TEST_F(TubTest, AfterSomebodyLeavesTheWarningFollowsTheFreeSeats) {
  build();
  board(4);  // one seat left
  frames(20);
  board(1);  // full at 6
  frames(20);
  ASSERT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 100);

  tc->currentPassengerIndex = 5;  // one left: f = 1
  tc->CheckBlendAfterDecreaseGate();
  EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 50);  // drops at once
  EXPECT_TRUE(tc->colorTween);

  tc->currentPassengerIndex = 6;  // f = 0 again: rises by 3 a frame
  tc->CheckBlendAfterDecreaseGate();
  frames(5);
  // The first step is made inside the call and five more follow in the frames: 50 + 6 * 3 = 68.
  EXPECT_NEAR(mesh->getBlendShapeWeight(0), 68, kEps);
  frames(20);
  EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 100);

  // Being over capacity changes nothing here: the bulge stays at 100 and the pulse goes on.
  tc->currentPassengerIndex = 8;  // f < 0: nothing
  tc->CheckBlendAfterDecreaseGate();
  EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 100);
  EXPECT_TRUE(tc->colorTween);

  tc->currentPassengerIndex = 3;  // f = 3: the warning ends
  tc->CheckBlendAfterDecreaseGate();
  EXPECT_FALSE(tc->colorTween);
  EXPECT_FLOAT_EQ(mesh->getBlendShapeWeight(0), 0);
  // Ending the warning removes the tween at once, but the tint needs a moment to fade back to
  // white.
  seconds(0.65f);
  EXPECT_EQ(mesh->material(0).color(), (Color{1, 1, 1, 1}));
}

// ---------------------------------------------------------------- the liquid

TEST_F(TubTest, TheLiquidChangesInItsGroupAndSurvivesATierChange) {
  build();
  tc->ChangeLiquid(2);
  EXPECT_EQ(tc->currentLiquidNumber, 2);
  EXPECT_FALSE(liquid(1, 0).activeSelf());
  EXPECT_TRUE(liquid(1, 2).activeSelf());
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.peek()"});

  tc->ChangeLiquid(2);  // the same liquid: nothing, not even a vibration
  EXPECT_TRUE(vibrations().empty());

  // A new tier can switch to the other liquid group. The liquid number is kept, so the same liquid
  // appears in the new group.
  tc->currentUpperCapacity = 13;  // the tier of the second group
  tc->HandleCurrentTube();
  EXPECT_TRUE(liquid(2, 2).activeSelf());
  EXPECT_FALSE(liquid(1, 2).activeSelf());
  tc->ChangeLiquid(1);
  EXPECT_TRUE(liquid(2, 1).activeSelf());
  EXPECT_FALSE(liquid(2, 2).activeSelf());
  // The result is dropped on purpose: the call empties the record so that the last check sees only
  // what happens after this point.
  vibrations();

  // The change looks for the group that is showing the current liquid. With none active it does
  // nothing at all, and the stored number stays at 1.
  liquid(2, 1).setActive(false);  // neither group shows the current liquid
  tc->ChangeLiquid(0);
  EXPECT_EQ(tc->currentLiquidNumber, 1);
  EXPECT_FALSE(liquid(1, 0).activeSelf());
  EXPECT_FALSE(liquid(2, 0).activeSelf());
  EXPECT_TRUE(vibrations().empty());
}

// ---------------------------------------------------------------- gems

TEST_F(TubTest, GemsFlyToTheCounterAndCountOnceEach) {
  build();
  auto gem = [&] {
    GameObject& g = courseObject("Collectable");
    g.addComponent<CollectableController>();
    g.transform().setPosition(Vec3(1, 0, 20));
    return &g;
  };
  GameObject* first = gem();
  GameObject* second = gem();
  // This reference turns false once the object is destroyed, so the test can ask about the gem
  // without following a raw pointer to it.
  const Ref<GameObject> gone(first);
  touch(*first);
  touch(*first);  // the second overlap of the same gem
  EXPECT_TRUE(first->getComponent<CollectableController>()->colletableTaken);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound2"});
  EXPECT_EQ(vibrations(), std::vector<std::string>{"vibration.pop()"});
  // Six frames put the second gem 0.1 s behind the first. When the label is read 0.45 s later the
  // first has flown for 0.55 s and has landed, while the second is still in the air.
  frames(6);
  EXPECT_FALSE(gone);  // the gem itself is destroyed at once
  touch(*second);
  // The count is taken while both flying pictures are on the canvas, so two children fewer at the
  // end means that both were removed.
  const std::size_t canvasChildren = controller->gameObject().childCount();
  auto* label = gemCounter->child(0)->getComponent<TextLabel>();
  EXPECT_EQ(label->text(), "0");  // still flying
  seconds(0.45f);
  EXPECT_EQ(label->text(), "1");
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, 1);
  seconds(0.15f);
  EXPECT_EQ(label->text(), "2");
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, 2);
  EXPECT_FALSE(gone);
  EXPECT_EQ(controller->gameObject().childCount(), canvasChildren - 2);  // pictures removed
}

// A damaged or hand-edited save: a gem at the int limit stays at the limit.
TEST_F(TubTest, AGemAtTheIntLimitHoldsTheCountsThere) {
  build();
  GameObject& g = courseObject("Collectable");
  g.addComponent<CollectableController>();
  g.transform().setPosition(Vec3(1, 0, 20));
  auto* label = gemCounter->child(0)->getComponent<TextLabel>();
  // The label and the level's count both start at the largest int. Adding one would overflow,
  // which is undefined for a signed int, so both additions have to stop at the limit.
  label->setText("2147483647");
  GamePlayPanelController::collectedCollectableInLevel = 2147483647;
  touch(g);
  seconds(0.6f);
  EXPECT_EQ(label->text(), "2147483647");
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, 2147483647);
}

// ---------------------------------------------------------------- a ride

TEST_F(TubTest, RidingIntoAGroupBoardsThePeopleInSeatOrder) {
  build();
  // The collider is made wide enough to meet people standing on the centre line, so these contacts
  // come from the ride itself and not from the touch helper.
  tub->getComponent<BoxCollider>()->setSize(Vec3(6, 2, 6));
  std::vector<GameObject*> who;
  for (float z : {40.0f, 41.0f, 60.0f}) {
    GameObject& g = person();
    g.transform().setPosition(Vec3(0, 0.5f, z));
    who.push_back(&g);
  }
  frames(1);
  follower->setFollowSpeed(35);
  // At speed 35 the tub covers 45.5 units in this time, past the people at 40 and 41 but well
  // short of the one at 60. The next 0.6 s bring it to 66.5.
  seconds(1.3f);  // 45 units: past the first two
  EXPECT_EQ(pc(*who[0]).indexOfPassenger, 1);
  EXPECT_EQ(pc(*who[1]).indexOfPassenger, 2);
  EXPECT_FALSE(pc(*who[2]).onTub);
  EXPECT_EQ(counterText(), "3/6");
  seconds(0.6f);
  EXPECT_EQ(pc(*who[2]).indexOfPassenger, 3);
  EXPECT_EQ(tc->currentPassengerIndex, 4);
  seconds(0.5f);
  for (GameObject* g : who) EXPECT_EQ(g->parent(), tub);
}

}  // namespace
}  // namespace soak
