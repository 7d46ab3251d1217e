// The island's buildings: what each needs, the locked house, counting people who
// arrive, completing buildings and the house, the top-up and the mansion upgrade.
#include <cmath>

#include "IslandWorld.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavArea.h"

namespace soak::island {
namespace {

using CT = ConstructionType;

// Each component is compared on its own, so a failure names the axis that is off. The 0.05 leeway
// takes in the small differences left after a physics step.
void expectNear(const Vec3& got, const Vec3& want) {
  EXPECT_NEAR(got.x, want.x, 0.05f);
  EXPECT_NEAR(got.y, want.y, 0.05f);
  EXPECT_NEAR(got.z, want.z, 0.05f);
}

// Zone children are read by position: building() in IslandWorld.h adds the capacity label as child
// 0 and the lock label as child 1. While the house is locked only the lock shows and the zone's
// collider is off; unlocking swaps the labels and turns the collider on.
TEST_F(IslandTest, TheFirstIslandNeedsItsTableAndKeepsTheHouseLockedUntilTheOthersAreFull) {
  build();
  EXPECT_EQ(activeIsland(), &island(0));
  ConstructionController& house = at(CT::House);
  EXPECT_EQ(at(CT::Pool).neededLevelOfConstructor, 15);
  EXPECT_EQ(at(CT::Barbeque).neededLevelOfConstructor, 10);
  EXPECT_EQ(house.neededLevelOfConstructor, 20);
  EXPECT_EQ(capacity(at(CT::Pool)), "0/15");
  EXPECT_TRUE(zoneOf(house).child(1)->activeSelf()) << "lock label";
  EXPECT_FALSE(zoneOf(house).child(0)->activeSelf()) << "capacity label";
  EXPECT_FALSE(zoneOf(house).getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(ConstructionController::isHouseActive);

  // Filling one building at a time shows that the house waits for both: the pool alone leaves it
  // locked, and the barbeque, the last one short, unlocks it.
  at(CT::Pool).FillBuilding();
  EXPECT_FALSE(ConstructionController::isHouseActive) << "the barbeque is still short";
  at(CT::Barbeque).FillBuilding();
  EXPECT_TRUE(ConstructionController::isHouseActive);
  EXPECT_FALSE(zoneOf(house).child(1)->activeSelf());
  EXPECT_TRUE(zoneOf(house).child(0)->activeSelf());
  EXPECT_EQ(capacity(house), "0/20");
  EXPECT_TRUE(zoneOf(house).getComponent<BoxCollider>()->enabled());
}

// One stored house level and what it must lead to. A pool of -1 means that the pool is not
// checked, which an island without one needs because at() can only return a building that stands
// on the island shown.
struct NeedCase {
  int storedHouseLevel;
  int island;  // the island shown
  int pool;    // what the pool of that island needs
  int house;
};

class NeedTest : public IslandTest, public testing::WithParamInterface<NeedCase> {};

// Needs double with every cycle of five islands; a damaged save's house level below 1
// counts as 1, and needs stop at the largest int instead of wrapping.
TEST_P(NeedTest, NeedsFollowTheHouseLevel) {
  const NeedCase c = GetParam();
  // The level goes into the store through the callback, after the migration has written level 1
  // and before the host picks its island. Written earlier it could be replaced, and written later
  // it would come after the choice.
  build([&] { store().setInt(keys::HouseLevel, c.storedHouseLevel); });
  EXPECT_EQ(activeIsland(), &island(c.island));
  EXPECT_EQ(at(CT::House).neededLevelOfConstructor, c.house);
  if (c.pool >= 0) {
    EXPECT_EQ(at(CT::Pool).neededLevelOfConstructor, c.pool);
  }
  EXPECT_GE(ConstructionController::currentHouseLevel, 1);
}

// With the level clamped to at least 1, the island is (level - 1) % 5 and the doublings are (level
// - 1) / 5. Level 11 gives island 0 and two doublings, so the pool needs 15 * 4 = 60 and the house
// 20 * 4 = 80. For INT_MAX the remainder is 1, and that island has no pool.
INSTANTIATE_TEST_SUITE_P(
    HouseLevels, NeedTest,
    testing::Values(NeedCase{1, 0, 15, 20}, NeedCase{5, 4, 80, 200}, NeedCase{6, 0, 30, 40},
                    NeedCase{11, 0, 60, 80}, NeedCase{0, 0, 15, 20}, NeedCase{-7, 0, 15, 20},
                    NeedCase{151, 0, INT_MAX, INT_MAX},  // 15 and 20 times 2^30
                    NeedCase{156, 0, INT_MAX, INT_MAX},  // 2^31 does not fit an int
                    NeedCase{INT_MAX, 1, -1, INT_MAX}));

// The factor loses its fraction before it is used: 2.9 acts as 2, so 3 becomes 6 and -4 becomes
// -8. Saturation works at both ends: 1073741824 * 2 is one above INT_MAX, and -1073741825 * 2 is
// two below INT_MIN.
TEST(CycleMultiplier, TruncatesTheFactorAndSaturates) {
  std::vector<int> a{3, 0, -4, 1000};
  // The returned reference must be the vector passed in, since the values are changed in place and
  // no copy is made.
  EXPECT_EQ(&ConstructionController::MultiplyArrayWithInteger(a, 2.9f), &a);
  EXPECT_EQ(a, (std::vector<int>{6, 0, -8, 2000}));
  std::vector<int> big{INT_MAX / 2 + 1, -(INT_MAX / 2) - 2};
  ConstructionController::MultiplyArrayWithInteger(big, 2);
  EXPECT_EQ(big, (std::vector<int>{INT_MAX, INT_MIN}));
  EXPECT_EQ(ConstructionController::CycleMultiplier(5), 1.0f);
  EXPECT_EQ(ConstructionController::CycleMultiplier(6), 2.0f);
  EXPECT_EQ(ConstructionController::CycleMultiplier(-3), 1.0f);
  EXPECT_EQ(ConstructionController::CycleMultiplier(INT_MAX), static_cast<float>(INT_MAX));
}

TEST_F(IslandTest, EachArrivingFollowerCountsOnceAndOnlyAtItsOwnTarget) {
  build();
  std::vector<GameObject*> people = followers(3);
  ConstructionController& pool = at(CT::Pool);
  ConstructionController& barbeque = at(CT::Barbeque);
  // The reference is taken while the follower exists, and it turns false once the object is
  // destroyed. The raw pointer in people[0] could not be tested for that at the end.
  Ref<GameObject> gone(people[0]);
  auto* first = people[0]->getComponent<LevelEndPassengerController>();
  first->targetConstruction = &barbeque.gameObject();
  arrive(pool, *people[0]);  // sent elsewhere: ignored
  EXPECT_EQ(pool.currentLevelOfConstructor, 0);
  // The first arrival at the right target counts. The repeated enter and the stay that follow come
  // from the same follower within the same frame, while its object still exists, and neither may
  // add to the level, the population or the sounds.
  arrive(barbeque, *people[0]);
  arrive(barbeque, *people[0]);  // counted already
  barbeque.onTriggerStay(*people[0]->getComponent<Collider>());
  EXPECT_EQ(barbeque.currentLevelOfConstructor, 1);
  EXPECT_EQ(capacity(barbeque), "1/10");
  EXPECT_EQ(stored(keys::MansionPopulation), 1);
  // The saved levels have one slot for each building type, with the barbeque in slot 2. The total
  // population is stored apart from them, so one arrival has to raise both.
  EXPECT_EQ(storedLevels(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(host->levelEndPassengers.size(), 2u);
  EXPECT_EQ(sounds(), std::vector<std::string>{"s9"});
  frames(1);
  EXPECT_FALSE(gone) << "the follower goes in and is gone";
}

// Twelve followers for a need of ten leave two over, so there is somebody to call back when the
// building completes and somebody to send to the full building at the end.
TEST_F(IslandTest, ACompletedBuildingHopsCallsTheFollowersBackAndReportsItself) {
  build();
  std::vector<GameObject*> people = followers(12);
  ConstructionController& barbeque = at(CT::Barbeque);
  enter(barbeque);
  for (int i = 0; i < 10; ++i) deliver(barbeque, *people[static_cast<std::size_t>(i)]);
  EXPECT_TRUE(barbeque.isFilled);
  EXPECT_FALSE(host->inTrigger);
  EXPECT_FALSE(zoneOf(barbeque).activeSelf());
  EXPECT_TRUE(barbeque.gameObject().child(1)->activeSelf());
  // Entering the zone began sending followers. Completion has to undo that for those still on the
  // list: following again and no longer on the way to a building.
  for (const Ref<GameObject>& p : host->levelEndPassengers) {
    auto* f = p->getComponent<LevelEndPassengerController>();
    EXPECT_TRUE(f->followPimp);
    EXPECT_FALSE(f->goingToConstruction);
  }
  std::vector<AnalyticsEvent> sent = events();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].name, "Barbeque_completed");
  EXPECT_EQ(sent[0].level, 1);
  ASSERT_EQ(sent[0].params.size(), 1u);
  EXPECT_EQ(sent[0].params[0].name, "house_level");
  EXPECT_EQ(sounds().back(), "s8");
  // Another follower reaching the full building is not counted.
  deliver(barbeque, *host->levelEndPassengers.front());
  EXPECT_EQ(barbeque.currentLevelOfConstructor, 10);
}

TEST_F(IslandTest, TheFirstFollowersInListOrderFlyOffSevenHundredthsApart) {
  build();
  std::vector<GameObject*> people = followers(12);
  ConstructionController& barbeque = at(CT::Barbeque);
  for (int i = 0; i < 5; ++i) deliver(barbeque, *people[static_cast<std::size_t>(i)]);
  frames(1);
  // The first five have gone into the building, and a frame has passed since, so their pointers
  // must not be used again. The rest keep their list order, which is the order of sending.
  std::vector<GameObject*> left(people.begin() + 5, people.end());
  // Adds the flags up as 0 or 1, giving the number of followers on their way right now.
  auto sent = [&] {
    int n = 0;
    for (GameObject* p : left)
      n += p->getComponent<LevelEndPassengerController>()->goingToConstruction;
    return n;
  };
  enter(barbeque);  // needs 5 more
  EXPECT_EQ(sent(), 1);
  Vec3 v = left[0]->getComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(mathf::magnitude(v), 15.0f, 1e-3f);
  // Sending is timed by elapsed time but noticed on whole frames. Four frames make 0.067 s, just
  // short of 0.07, and the fifth makes 0.083 s, so the second follower leaves on the fifth frame.
  frames(4);  // 0.067 s
  EXPECT_EQ(sent(), 1);
  frames(1);
  EXPECT_EQ(sent(), 2);
  // The five departures span four gaps of 0.07 s, 0.28 s in all. Half a second is thus ample, and
  // a sixth follower would show up if sending did not stop at the need.
  seconds(0.5f);
  EXPECT_EQ(sent(), 5);
  for (std::size_t i = 0; i < left.size(); ++i) {
    auto* f = left[i]->getComponent<LevelEndPassengerController>();
    EXPECT_EQ(f->goingToConstruction, i < 5) << i;
    EXPECT_EQ(f->followPimp, i >= 5) << i;
  }
  // A second unfinished zone entered while the first sending holds sends nobody.
  enter(at(CT::Pool));
  EXPECT_EQ(host->currentConstruction.get(), &barbeque.gameObject());
  // Leaving recalls everyone, those in flight too.
  leave(barbeque);
  EXPECT_EQ(sent(), 0);
  EXPECT_FALSE(host->inTrigger);
}

TEST_F(IslandTest, ABumpNeitherStopsAFlyingFollowerNorSetsTheHostSliding) {
  build();
  std::vector<GameObject*> people = followers(1);
  ConstructionController& pool = at(CT::Pool);
  enter(pool);
  Rigidbody& body = *people[0]->getComponent<Rigidbody>();
  body.setVelocity(Vec3(-3, 0, 0));  // knocked aside on the way
  frames(1);
  // The aim is worked out after the frame, from where the follower is by then. Height is dropped
  // because the flight is level. From (0, 0, -20) to the pool at (-20, 0, 0) this gives roughly
  // (-10.6, 0, 10.6), a speed of 15.
  const Vec3 to = pool.transform().position() - people[0]->transform().position();
  const Vec3 aim = mathf::normalized(Vec3(to.x, 0, to.z)) * 15.0f;
  expectNear(body.velocity(), aim);
  host->rb->setVelocity(Vec3(4, -1, 2));  // pushed while the finger is off the stick
  // One frame must clear the sideways push. Only x and z are checked, so the test says nothing
  // about the vertical speed.
  frames(1);
  EXPECT_EQ(host->rb->velocity().x, 0.0f);
  EXPECT_EQ(host->rb->velocity().z, 0.0f);
}

TEST_F(IslandTest, ACrowdRunningUpPartsAroundAStandingHostInsteadOfShovingIt) {
  build();
  // The ground the followers walk on, and a host standing on it with the stick let go.
  world.createObject("Ground").addComponent<NavArea>(
      std::vector<Vec2>{{-60, -60}, {60, -60}, {60, 60}, {-60, 60}}, 0.0f);
  // With height and rotation frozen, the crowd can only push the host across the ground. That push
  // is what the distance from the origin measures further down.
  host->rb->setConstraints(RigidbodyConstraints::FreezeRotation |
                           RigidbodyConstraints::FreezePositionY);
  host->transform().setPosition(Vec3(0, 0, 0));
  // Thirty followers, left behind by a teleport, run up from behind in a block as the
  // island's people do (their agents stop 3 units short of the host).
  for (int i = 0; i < 30; ++i) {
    GameObject& g = world.createObject("Follower " + std::to_string(i + 1));
    // Six columns one unit apart and five rows going back from z = -30. Follower index 7 is in
    // column 1 of row 1, which is (-1.5, 0, -31).
    g.transform().setPosition(
        Vec3(static_cast<float>(i % 6) - 2.5f, 0, -30.0f - static_cast<float>(i / 6)));
    g.addComponent<Animator>();
    g.addComponent<CapsuleCollider>();
    NavAgent& agent = g.addComponent<NavAgent>();
    agent.setSpeed(12);
    agent.setAcceleration(40);
    agent.setStoppingDistance(3);
    auto& f = g.addComponent<LevelEndPassengerController>();
    Rigidbody& body = g.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setConstraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationZ);
    // The follower's body and agent are handed over by hand here, and followPimp is set before it
    // joins the host's list, so it starts running from the first frame.
    f.rb = &body;
    f.agent = &agent;
    f.followPimp = true;
    host->levelEndPassengers.emplace_back(&g);
  }
  // About 30 units at a speed of 12 take some 2.5 s. The rest of the ten seconds lets the crowd
  // press on the host, so a slow drift would show too.
  seconds(10);
  const Vec3 at = host->transform().position();
  EXPECT_LT(std::hypot(at.x, at.z), 0.5f) << "the host was shoved to " << at.x << "," << at.z;
  // The crowd did reach the host: some stand within a body's width or two of it.
  int close = 0;
  for (const Ref<GameObject>& p : host->levelEndPassengers) {
    const Vec3 q = p->transform().position();
    if (std::hypot(q.x - at.x, q.z - at.z) < 3.5f) ++close;
  }
  // Without this count the test would also pass if the followers never arrived. The limit of 3.5
  // lies a little beyond the agents' stopping distance of 3.
  EXPECT_GT(close, 5);
}

TEST_F(IslandTest, AZoneOfAFullBuildingOnlyChangesColour) {
  build();
  followers(2);
  at(CT::Pool).FillBuilding();
  // Empties the logs after the filling, so that the single line counted at the end can only come
  // from stepping into the zone.
  drain();
  // A building completed by arrivals hides its zone, as the test of a completed building shows.
  // Here the zone is switched on explicitly so that entering it is a fair trial.
  zoneOf(at(CT::Pool)).setActive(true);
  enter(at(CT::Pool));
  EXPECT_FALSE(host->inTrigger);
  EXPECT_TRUE(host->sendingPassengers.empty());
  EXPECT_EQ(sdks.log->drainText().size(), 1u) << "the haptic pulse";
}

// The cases sit on either side of the choice between panel and pointer. On house level 2, a
// barbeque 7 short of 25 opens the panel, while 8 short shows the pointer. On level 1, being 7
// short of 10 shows the pointer as well.
struct TopUpCase {
  int houseLevel;
  int shortBy;  // still needed once the last follower is in
  bool panel;
  bool pointer;
};

class TopUpTest : public IslandTest, public testing::WithParamInterface<TopUpCase> {};

TEST_P(TopUpTest, TheLastFollowerLeavingABuildingShortOffersTheTopUpOrPointsAtDone) {
  const TopUpCase c = GetParam();
  const int need = c.houseLevel == 1 ? 10 : 25;  // the barbeque of islands 0 and 1
  build([&] {
    store().setInt(keys::HouseLevel, c.houseLevel);
    std::vector<std::int32_t> levels(13, 0);
    // One place is left for the follower delivered below. For a need of 25 and 7 short, 17 are
    // stored, the arrival makes 18, and the panel must read "18/25".
    levels[2] = need - c.shortBy - 1;
    ArrayPrefs::setIntArray(store(), keys::ConstructionsLevel, levels);
  });
  GameObject& last = *followers(1)[0];
  ConstructionController& barbeque = at(CT::Barbeque);
  deliver(barbeque, last);
  GameObject& pointer = *hud->getComponent<GamePlayPanelController>()->doneButton->child(0);
  EXPECT_EQ(fill->activeSelf(), c.panel);
  if (c.panel) {
    auto& fp = *fill->getComponent<FillPeoplePanelController>();
    EXPECT_EQ(fp.placeNameObject->getComponent<TextLabel>()->text(), "BARBEQUE");
    EXPECT_EQ(fp.fillAmountObject->getComponent<TextLabel>()->text(),
              std::to_string(need - c.shortBy) + "/" + std::to_string(need));
  }
  EXPECT_EQ(pointer.activeSelf(), c.pointer);
  // The tutorial flag is saved exactly when the pointer appears. Offering the panel must leave it
  // unset, so the pointer can still be shown later.
  EXPECT_EQ(ArrayPrefs::getBool(store(), keys::ClickTutorialShown), c.pointer);
}

INSTANTIATE_TEST_SUITE_P(Cases, TopUpTest,
                         testing::Values(TopUpCase{2, 7, true, false}, TopUpCase{2, 8, false, true},
                                         TopUpCase{1, 7, false, true}));

// With the flag already in the store, the last follower leaves the pool at 1 of 15, far from full,
// and the pointer still stays hidden.
TEST_F(IslandTest, ThePointerAtTheDoneButtonShowsOnceEver) {
  build([&] { ArrayPrefs::setBool(store(), keys::ClickTutorialShown, true); });
  deliver(at(CT::Pool), *followers(1)[0]);
  EXPECT_FALSE(hud->getComponent<GamePlayPanelController>()->doneButton->child(0)->activeSelf());
}

TEST_F(IslandTest, ATopUpFillsTheBuildingAndCountsTheMissingPeople) {
  build([&] {
    store().setInt(keys::HouseLevel, 2);
    store().setInt(keys::MansionPopulation, 100);
    std::vector<std::int32_t> levels(13, 0);
    levels[2] = 12;  // barbeque 12 of 25
    ArrayPrefs::setIntArray(store(), keys::ConstructionsLevel, levels);
  });
  // The top-up works on the building entered last, so the test sets that and inTrigger directly
  // and needs no followers. The 13 people missing between 12 and 25 are added to the population of
  // 100, giving 113.
  host->lastEnteredConstruction = &at(CT::Barbeque).gameObject();
  host->inTrigger = true;
  host->FillCurrentConstruction();
  ConstructionController& barbeque = at(CT::Barbeque);
  EXPECT_TRUE(barbeque.isFilled);
  EXPECT_EQ(barbeque.currentLevelOfConstructor, 25);
  EXPECT_EQ(stored(keys::MansionPopulation), 113);
  EXPECT_FALSE(host->inTrigger);
  EXPECT_TRUE(events().empty()) << "a top-up reports no completion";
  EXPECT_EQ(storedLevels()[2], 25);
}

TEST_F(IslandTest, CompletingTheHouseMidCycleOffersTheMansionAndMovesToTheNextIsland) {
  build([&] { store().setInt(keys::HouseLevel, 3); });
  for (CT t : kIslands[2]) at(t).FillBuilding();
  ConstructionController& house = at(CT::House);
  ASSERT_TRUE(ConstructionController::isHouseActive);
  std::vector<GameObject*> people = followers(2);
  // Each call adds one person. Stopping one short of the need makes the delivered follower the one
  // who completes the house, so completion runs by way of an arrival.
  for (int i = 0; i < house.neededLevelOfConstructor - 1; ++i) house.UpgradeHouse();
  // Throws away the events reported so far, leaving only those of the final arrival to be counted.
  events();
  deliver(house, *people[0]);
  EXPECT_TRUE(house.isFilled);
  std::vector<AnalyticsEvent> sent = events();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].name, "House_completed");
  // The event carries the level of the house just completed, 3, although the store already holds
  // 4. Reading the level after the increase would report the wrong house.
  EXPECT_EQ(std::get<std::int32_t>(sent[0].params[0].value), 3);
  EXPECT_EQ(stored(keys::HouseLevel), 4);
  EXPECT_EQ(storedLevels(), std::vector<int>(13, 0));
  EXPECT_EQ(ConstructionController::neededLevels[0], 110) << "the next island's needs";
  GameObject& cam = *world.findWithTag("MainCamera");
  EXPECT_TRUE(cam.child(3)->activeSelf());
  // The panel opens between 1.4 s and 1.6 s after completion. Checking on both sides catches a
  // delay that is too short as well as one that is too long.
  seconds(1.4f);
  EXPECT_FALSE(mansion->activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(mansion->activeSelf());
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(cam.child(3)->activeSelf());
  GameObject& pictures =
      *mansion->getComponent<UpgradeMansionPanelController>()->mansionImageParent;
  EXPECT_TRUE(pictures.child(3)->activeSelf());
  EXPECT_FALSE(pictures.child(0)->activeSelf());

  // Accepting: everyone back where they landed, on the next island, one character level up.
  auto* f = people[1]->getComponent<LevelEndPassengerController>();
  // Landing places are set by hand, and the host is moved far from its own, so that the return
  // made by UpgradeMansion is visible in the positions.
  f->initialPosInBonus = Vec3(1, 0, -25);
  host->initialPosInBonus = Vec3(0, 0, -22);
  host->transform().setPosition(Vec3(30, 0, 30));
  controller->UpgradeMansion();
  EXPECT_EQ(activeIsland(), &island(3));
  EXPECT_EQ(people[1]->transform().position(), Vec3(1, 0, -25));
  EXPECT_EQ(host->transform().position(), Vec3(0, 0, -22));
  EXPECT_TRUE(f->followPimp);
  EXPECT_EQ(stored(keys::CharLevel), 1);
  EXPECT_TRUE(completed->getComponent<LevelCompletedPanelController>()->giveWoman);
  EXPECT_TRUE(host->additionalPeopleActive);
  EXPECT_FALSE(mansion->activeSelf());
  EXPECT_TRUE(hud->activeSelf());
  // The new island's buildings are read only after a frame has run with that island shown.
  frames(1);
  EXPECT_EQ(at(CT::House).neededLevelOfConstructor, 110);
  EXPECT_EQ(capacity(at(CT::Disco)), "0/100");
  EXPECT_FALSE(ConstructionController::isHouseActive);
}

// The fifth level is the last of a cycle, so the same completion takes another path: the host is
// held still and the leaderboard opens in place of the mansion panel. Slot 1 of the needs is the
// pool, 15 doubled to 30.
TEST_F(IslandTest, CompletingTheFifthHouseEndsTheCycleWithTheLeaderboard) {
  build([&] { store().setInt(keys::HouseLevel, 5); });
  for (CT t : kIslands[4]) at(t).FillBuilding();
  ConstructionController& house = at(CT::House);
  for (int i = 0; i < house.neededLevelOfConstructor; ++i) house.UpgradeHouse();
  EXPECT_FALSE(host->canMove);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_EQ(stored(keys::HouseLevel), 6);
  EXPECT_EQ(ConstructionController::neededLevels[1], 30) << "island 0 again, doubled";
  seconds(1.4f);
  EXPECT_FALSE(controller->leaderboard->activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(controller->leaderboard->activeSelf());
  EXPECT_FALSE(mansion->activeSelf());
}

// Level 10 is the fifth island in the second cycle, so every need is doubled. The population
// starts at zero and ends at twice the sum of 680, which is 1360. The car flags are cleared to 0,
// but the array keeps its length of four.
TEST_F(IslandTest, AToppedUpFifthHouseForgetsTheRewardedCars) {
  build([&] {
    store().setInt(keys::HouseLevel, 10);
    ArrayPrefs::setIntArray(store(), keys::RewardedCars, {1, 1, 0, 1});
  });
  for (CT t : kIslands[4]) at(t).FillBuilding();
  at(CT::House).FillBuilding();
  EXPECT_EQ(stored(keys::HouseLevel), 11);
  auto cars = ArrayPrefs::getIntArray(store(), keys::RewardedCars);
  EXPECT_EQ(std::vector<int>(cars.begin(), cars.end()), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(stored(keys::MansionPopulation), 2 * (200 + 80 + 100 + 150 + 150));
}

TEST_F(IslandTest, TheHighestCharacterLevelStaysAndGivesNoNewPicture) {
  build([&] { store().setInt(keys::CharLevel, 5); });
  at(CT::House).EvolvePlayers();
  EXPECT_EQ(stored(keys::CharLevel), 5);
  EXPECT_FALSE(completed->getComponent<LevelCompletedPanelController>()->giveWoman);
}

// A level maps to ((level - 1) % 26) + 1: 31 comes back to 5 and is green, while 32 comes back to
// 6 and has the next colour.
TEST(IslandColour, FollowsTheHouseLevelRoundACycleOf26) {
  auto rgb = [](int r, int g, int b) {
    return Color{static_cast<float>(r) / 255, static_cast<float>(g) / 255,
                 static_cast<float>(b) / 255, 1};
  };
  const Color green = rgb(80, 142, 52);
  for (int h : {1, 5, 26, 31}) EXPECT_EQ(LevelEndPimpController::IslandColor(h), green) << h;
  EXPECT_EQ(LevelEndPimpController::IslandColor(32), rgb(205, 85, 105));
  EXPECT_EQ(LevelEndPimpController::IslandColor(15), rgb(181, 23, 5));
  EXPECT_EQ(LevelEndPimpController::IslandColor(20), rgb(203, 91, 15));
  EXPECT_EQ(LevelEndPimpController::IslandColor(25), rgb(72, 90, 124));
}

// Headings are compared as directions, not as numbers: adding 720 before the remainder by 360
// makes 270 and -90 agree. The case with a negative zero checks that the sign of a zero does not
// turn east into something else.
TEST(HostHeading, UpIsNorthAndTheTurnGoesClockwise) {
  struct Case {
    Vec2 d;
    float degrees;
  };
  for (const Case& c : {Case{{0, 1}, 0}, Case{{1, 0}, 90}, Case{{0, -1}, 180}, Case{{-1, 0}, -90},
                        Case{{1, 1}, 45}, Case{{1, -0.0f}, 90}}) {
    const float got = LevelEndPimpController::HeadingDegrees(c.d);
    EXPECT_NEAR(std::fmod(got - c.degrees + 720.0f, 360.0f), 0.0f, 1e-3f) << c.d.x << "," << c.d.y;
  }
}

}  // namespace
}  // namespace soak::island
