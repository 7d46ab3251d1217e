// The island's reward zones: rings fill while the host stands in them and open
// their offers, empty again on leaving; extra-people groups join the followers and
// come back on later islands; the double-people gate copies every follower.
#include <gtest/gtest.h>

#include <algorithm>

#include "ExtrasWorld.h"
#include "platform/core/Random.h"
#include "services/AdController.h"

namespace soak::extras {
namespace {

// Samples the draw instead of computing its limits: 2000 draws over a range of only 16 sizes make
// it as good as certain that both ends turn up, and the fixed seed 7 + k repeats the same draws on
// each run. On island index 4 the ends are 18 + 12 = 30 and 33 + 12 = 45.
TEST(ExtraPeopleCount, GroupSizesGrowByIsland) {
  for (int k = 0; k < 5; ++k) {
    Random random(7 + k);
    int low = 1000, high = -1;
    for (int i = 0; i < 2000; ++i) {
      const int n = PimpRewardsController::DrawAdditionalPeopleCount(random, k);
      low = std::min(low, n);
      high = std::max(high, n);
    }
    EXPECT_EQ(low, 18 + 3 * k) << "island " << k;
    EXPECT_EQ(high, 33 + 3 * k) << "island " << k;
  }
}

using RewardZones = ExtrasTest;

TEST_F(RewardZones, TheHostDrawsTheGroupSizeOfItsIsland) {
  // House levels count from 1 and island indexes from 0, so level 5 must draw from 30 to 45. Only
  // the bounds are tested here because the size itself is random.
  buildAt(5);  // island index 4
  EXPECT_GE(LevelEndPimpController::AdditionalPeopleCount, 30);
  EXPECT_LE(LevelEndPimpController::AdditionalPeopleCount, 45);
}

// The arc counts down from 360 (empty) to 0 (full) in steps of 10. Entering already takes the
// first step, so 35 more frames bring it from 350 to 0, and the offer opens one frame later, on
// the 36th.
TEST_F(RewardZones, AFullRingTakes36FramesAndOpensItsOffer) {
  struct Case {
    const char* tag;
    // A pointer to member lets the table name a panel before any controller exists; it is resolved
    // against the built controller inside the loop.
    Ref<GameObject> ButtonHandler::*panel;
  };
  const Case cases[] = {{"GolfCar", &ButtonHandler::drivePanel},
                        {"x2PlayersReward", &ButtonHandler::x2rewardPanel},
                        {"AdaptDog", &ButtonHandler::petPanel},
                        {"Wardrobe", &ButtonHandler::customizationPanel}};
  buildAt(1);
  for (const Case& c : cases) {
    GameObject& z = zone(c.tag);
    GameObject& panel = *(controller->*c.panel);
    enterZone(z);
    frames(35);
    EXPECT_FLOAT_EQ(arc(z), 0) << c.tag;
    EXPECT_FALSE(panel.activeSelf()) << c.tag;
    frames(1);
    EXPECT_TRUE(panel.activeSelf()) << c.tag;
    leaveZone(z);
    EXPECT_FLOAT_EQ(arc(z), 360) << c.tag << ": a completed ring is emptied";
    // Hides the offer again so that the next zone of the table starts without one showing.
    panel.setActive(false);
  }
}

TEST_F(RewardZones, LeavingHalfwayStartsTheRingAgainFromEmpty) {
  buildAt(1);
  GameObject& z = zone("GolfCar");
  enterZone(z);
  // Entering leaves the arc at 350, and 23 steps of 10 bring it to 120. That is partly filled, so
  // the jump back to 360 on leaving can be told apart from a ring that was never started.
  frames(23);
  EXPECT_FLOAT_EQ(arc(z), 120);
  leaveZone(z);
  EXPECT_FLOAT_EQ(arc(z), 360);
  frames(40);
  EXPECT_FLOAT_EQ(arc(z), 360) << "the fill stopped";
  EXPECT_FALSE(controller->drivePanel->activeSelf());
  enterZone(z);
  EXPECT_FLOAT_EQ(arc(z), 350);
  frames(36);
  EXPECT_TRUE(controller->drivePanel->activeSelf());
}

TEST_F(RewardZones, AZoneWhosePanelIsShownIsIgnored) {
  buildAt(1);
  GameObject& z = zone("AdaptDog");
  controller->petPanel->setActive(true);
  // Clears what was recorded up to here, so that the sound check below speaks only of entering the
  // zone.
  drain();
  enterZone(z);
  frames(5);
  EXPECT_FLOAT_EQ(arc(z), 360);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(RewardZones, TheCarZoneOpensTheCarOnOffer) {
  GameObject* offerCar = nullptr;
  // The cars are made in the callback handed to buildAt, and offerCar is captured by reference to
  // bring the first one out. All four start inactive, so finding the first one active at the end
  // proves that the zone turned it on.
  buildAt(2, [&] {
    GameObject& place = world.createObject("Car Offer", &island(1));
    GameObject& cars = world.createObject("Cars", &place);
    cars.setTag("CarsParent");
    cars.addComponent<CarsParentController>();
    for (int i = 0; i < 4; ++i) world.createObject("Car " + std::to_string(i), &cars).setActive(false);
    offerCar = cars.child(0);
  });
  GameObject& z = zone("RewardableCar");
  enterZone(z);
  frames(36);
  EXPECT_TRUE(controller->carPanel->activeSelf());
  EXPECT_TRUE(offerCar->activeSelf());
}

TEST_F(RewardZones, TakingExtraPeopleAddsTheGroupLastPersonFirst) {
  buildAt(1);
  // Has to follow buildAt, which draws a random size of its own. Fixing it at 20 lets the test
  // name exact people: children 0 to 19 are shown and child 20 is the first hidden one.
  LevelEndPimpController::AdditionalPeopleCount = 20;
  followers(10);
  GameObject& g = group();
  frames(1);
  GameObject& people = *g.child(0);
  EXPECT_TRUE(people.child(19)->activeSelf());
  EXPECT_FALSE(people.child(20)->activeSelf());
  EXPECT_EQ(g.child(1)->child(0)->getComponent<TextLabel3D>()->text(), "GET 20 PEOPLE");

  GameObject& z = *g.child(4);
  enterZone(z);
  frames(36);
  ASSERT_TRUE(controller->collectPeoplePanel->activeSelf());
  EXPECT_EQ(controller->collectPeoplePanel->child(0)->child(0)->child(0)->getComponent<TextLabel>()->text(),
            "GET EXTRA 20 PEOPLE");
  EXPECT_EQ(rewards->additionalPeopleParent.get(), &people);

  // Both people are remembered before the group is taken, because joining the followers detaches
  // them from their parent and shifts the child indexes.
  GameObject* last = people.child(19);
  GameObject* firstPerson = people.child(0);
  host->additionalPeopleActive = true;
  rewards->GetAdditionalPeople();
  EXPECT_FALSE(host->additionalPeopleActive);
  EXPECT_TRUE(g.getComponent<AdditionalPeopleController>()->isUsed);
  EXPECT_TRUE(g.child(3)->getComponent<Animator>()->getBool("Allow"));
  EXPECT_EQ(host->levelEndPassengers.size(), 10u) << "the bodyguards step aside first";
  // The group joins over time, not within the call. Ten followers plus 20 people give 30; the
  // person at child index 19 lands at follower index 10 and the one at index 0 lands last, at 29.
  seconds(0.5f);
  ASSERT_EQ(host->levelEndPassengers.size(), 30u);
  EXPECT_EQ(host->levelEndPassengers[10].get(), last);
  EXPECT_EQ(host->levelEndPassengers[29].get(), firstPerson);
  EXPECT_EQ(last->parent(), nullptr);
  // Someone who has joined is driven by the navigation agent and the follower component, with
  // gravity off on the body.
  auto* f = last->getComponent<LevelEndPassengerController>();
  EXPECT_TRUE(f->enabled());
  EXPECT_TRUE(f->followPimp);
  ASSERT_TRUE(f->rb);
  EXPECT_FALSE(f->rb->useGravity());
  EXPECT_TRUE(last->getComponent<NavAgent>()->enabled());
  EXPECT_FALSE(g.child(1)->activeSelf()) << "the sign is gone";
  EXPECT_EQ(people.childCount(), 25u) << "the hidden people stay";

  // The taken group's ring still fills but opens nothing.
  controller->collectPeoplePanel->setActive(false);
  leaveZone(z);
  enterZone(z);
  frames(36);
  EXPECT_FALSE(controller->collectPeoplePanel->activeSelf());
}

/// After taking a group on the island of `houseLevel`, the followers counted down
/// below 20: the next one sent brings a fresh group back, or not.
class ExtraPeopleReturn : public ExtrasTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(ExtraPeopleReturn, AFreshGroupStandsWhereTheTakenOneStood) {
  const auto [houseLevel, returns] = GetParam();
  buildAt(houseLevel);
  rewards->additionalPeople = &world.createTemplate("Extra People Template");
  GameObject& g = group(45);
  frames(1);
  enterZone(*g.child(4));
  // Entering the zone is enough to remember this group's bodyguard; the ring need not fill. The
  // same object is the one expected to be switched off below when a fresh group arrives.
  EXPECT_EQ(rewards->lastBodyguard.get(), g.child(2));
  frames(36);
  rewards->GetAdditionalPeople();
  seconds(0.5f);
  ASSERT_GE(host->levelEndPassengers.size(), 18u);
  // Puts the count at 19, one under the limit of 20, so that the follower count allows a return
  // and the island alone decides the outcome.
  host->levelEndPassengers.resize(19);
  const std::size_t before = activeIsland()->childCount();
  host->AdditionalPeopleInstantiate();  // what the sending runs for each follower sent
  frames(1);
  EXPECT_EQ(activeIsland()->childCount(), before + (returns ? 1 : 0));
  EXPECT_EQ(g.child(2)->activeSelf(), !returns);
  EXPECT_EQ(host->additionalPeopleActive, returns);
  if (!returns) return;
  // A new group is appended to the island's children, so the last child is the fresh one. It has
  // to stand where the taken group stood.
  GameObject* fresh = activeIsland()->children().back();
  EXPECT_LT(mathf::distance(fresh->transform().position(), g.transform().position()), 1e-4f);
  // additionalPeopleActive is set by now, and a second call while it is set must not add another
  // group.
  host->AdditionalPeopleInstantiate();
  frames(1);
  EXPECT_EQ(activeIsland()->childCount(), before + 1) << "one fresh group until it is taken";
}

// Island index 2 brings one back; the first island of a cycle (index 0) never does.
INSTANTIATE_TEST_SUITE_P(Islands, ExtraPeopleReturn,
                         ::testing::Values(std::pair{3, true}, std::pair{1, false},
                                           std::pair{6, false}));

TEST_F(RewardZones, TwentyFollowersOrMoreBringNoFreshGroup) {
  buildAt(3);
  rewards->additionalPeople = &world.createTemplate("Extra People Template");
  // Exactly 20 is the edge: 19 followers would allow a return. The island, the template and the
  // cleared flag all permit one here, so the follower count is what holds it back.
  followers(20);
  host->additionalPeopleActive = false;
  const std::size_t before = activeIsland()->childCount();
  rewards->AdditionalPeopleInstantiate();
  EXPECT_EQ(activeIsland()->childCount(), before);
  EXPECT_FALSE(host->additionalPeopleActive);
}

TEST_F(RewardZones, TheDoublePeopleRewardPutsTheGateInThePath) {
  buildAt(2);
  GameObject& gate = world.createObject("Gate", activeIsland());
  gate.setTag("x2RewardGate");
  gate.transform().setLocalPosition(Vec3(0, 0, 12));
  gate.addComponent<BoxCollider>().setIsTrigger(true);
  GameObject& z = zone("x2PlayersReward");
  // Gives the zone something visible, so that the test can see its renderer being disabled once
  // the reward is taken.
  z.addComponent<MeshRenderer>("zone", std::make_shared<Material>());
  rewards->X2PlayersRewardedTaken();
  // The gate slides from z 12 to 0 over several frames, so its position is read only after the
  // move has had time to finish.
  frames(61);
  EXPECT_NEAR(gate.transform().localPosition().z, 0, 1e-4f);
  EXPECT_EQ(z.getComponent<BoxCollider>(), nullptr) << "the zone can no longer be entered";
  EXPECT_FALSE(z.getComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(z.child(0)->activeSelf());
  EXPECT_FALSE(z.child(2)->activeSelf());
  EXPECT_TRUE(z.child(1)->activeSelf());
}

TEST_F(RewardZones, PassingTheGateCopiesEveryFollowerOnce) {
  struct Case {
    int followers;
    std::size_t after;
  };
  buildAt(2);
  // The second round covers a host without followers: nothing is copied, the inner loop has no
  // turns and people[0] is not read. Each round needs its own gate because passing one deactivates
  // it.
  for (const Case c : {Case{14, 28}, Case{0, 0}}) {
    host->levelEndPassengers.clear();
    std::vector<GameObject*> people = followers(c.followers);
    // The copies are expected to have LeaveHottub set, which needs an animator controller that
    // declares that parameter.
    for (GameObject* p : people) p->getComponent<Animator>()->setController(extrasAnimations());
    GameObject& gate = world.createObject("Gate", activeIsland());
    gate.setTag("x2RewardGate");
    gate.addComponent<BoxCollider>().setIsTrigger(true);
    rewards->onTriggerEnter(*gate.getComponent<Collider>());
    EXPECT_FALSE(gate.activeSelf());
    ASSERT_EQ(host->levelEndPassengers.size(), c.after);
    const Vec3 h = host->transform().position();
    // Copies are appended behind the originals, so they start at the old follower count. Each is
    // placed up to 2 to either side of the host and up to 5 behind it.
    for (std::size_t i = static_cast<std::size_t>(c.followers); i < c.after; ++i) {
      GameObject& copy = *host->levelEndPassengers[i];
      EXPECT_EQ(copy.name(), people[0]->name());
      EXPECT_TRUE(copy.getComponent<LevelEndPassengerController>()->followPimp);
      const Vec3 p = copy.transform().position();
      EXPECT_GE(p.x, h.x - 2);
      EXPECT_LE(p.x, h.x + 2);
      EXPECT_LE(p.z, h.z);
      EXPECT_GE(p.z, h.z - 5);
      EXPECT_TRUE(copy.getComponent<Animator>()->getBool("LeaveHottub"));
    }
  }
}

TEST_F(RewardZones, TheGameControllerPaysTheIslandRewardsToTheHost) {
  buildAt(2);
  std::vector<GameObject*> people = followers(3);
  GameObject& gate = world.createObject("Gate", activeIsland());
  gate.setTag("x2RewardGate");
  gate.transform().setLocalPosition(Vec3(0, 0, 12));
  zone("x2PlayersReward");
  // The pending reward is chosen by this static string, and GiveReward tells whether the video was
  // watched to its end. The reported event is the same string with RW_ in front.
  AdController::rewardType = "X2People";
  controller->GiveReward(true);
  seconds(1.1f);
  EXPECT_NEAR(gate.transform().localPosition().z, 0, 1e-4f);
  const auto sent = events();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().name, "RW_X2People");

  // A video not watched to the end pays nothing.
  GameObject& car = world.createObject("Golf Car", activeIsland());
  car.setTag("GolfCar");
  AdController::rewardType = "GolfCar";
  controller->GiveReward(false);
  EXPECT_FALSE(host->isDriving);
  controller->GiveReward(true);
  EXPECT_TRUE(host->isDriving);
  // The string is static and outlives the fixture, so it is cleared to keep a pending reward out
  // of later tests.
  AdController::rewardType.clear();
}

}  // namespace
}  // namespace soak::extras
