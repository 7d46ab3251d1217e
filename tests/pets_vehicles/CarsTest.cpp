// The garage cars on offer by island and level, the car won, and the golf car that
// the host drives with the followers keeping up.
#include <gtest/gtest.h>

#include "ExtrasWorld.h"
#include "platform/spline/Spline.h"
#include "screens/CarPanelController.h"
#include "services/AdController.h"

namespace soak::extras {
namespace {

// Calls the static choice on its own, without a world. The island is an index from 0, one less
// than the house level that buildCars takes.
TEST(GarageOffer, CandidatesAreTheIslandsFirstUnownedCars) {
  struct Case {
    int island;
    std::array<int, 4> owned;
    std::vector<int> candidates;
  };
  // Island 2 with car 0 owned leaves car 1, and with both owned leaves nothing. Island 3 with cars
  // 0 and 2 owned leaves car 1 and does not list car 3. Island 4 offers all four. Island 0 and the
  // indexes -1 and 5, outside the five islands, give an empty list.
  const Case cases[] = {
      {0, {0, 0, 0, 0}, {}},        {1, {0, 0, 0, 0}, {0}},       {2, {1, 0, 0, 0}, {1}},
      {2, {1, 1, 0, 0}, {}},        {3, {1, 0, 1, 0}, {1}},       {4, {0, 0, 0, 0}, {0, 1, 2, 3}},
      {5, {0, 0, 0, 0}, {}},        {-1, {0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CarsParentController::OfferCandidates(c.island, c.owned), c.candidates)
        << "island " << c.island;
}

// Adds an offer and a garage to the chosen island. Under the offer, the cars are child 0, the zone
// child 1 and the sign child 2, and the tests check the last two by these numbers.
class GarageCars : public ExtrasTest {
 protected:
  /// The estate on the island of `houseLevel` at stored level `level`, `owned` in the garage.
  void buildCars(int houseLevel, int level, std::vector<int> owned) {
    // The callback runs before the host picks its island, so the stored level and the owned cars
    // are in place when the cars' controller starts.
    buildAt(houseLevel, [&] {
      store().setInt(keys::Level, level);
      ArrayPrefs::setIntArray(store(), keys::RewardedCars, owned);
      // Turns the house level into an island index, starting over after five: level 4 gives 3, and
      // level 6 gives 0.
      GameObject& island = *endLevels->child(static_cast<std::size_t>((houseLevel - 1) % 5));
      offer = &world.createObject("Car Offer", &island);
      GameObject& cars = world.createObject("Cars", offer);
      cars.setTag("CarsParent");
      // The parent has to be passed: no island is active yet, and zone() would otherwise fall back
      // on activeIsland().
      zone("RewardableCar", offer);
      world.createObject("Offer Sign", offer);
      for (int i = 0; i < 4; ++i) {
        GameObject& car = world.createObject("Car " + std::to_string(i), &cars);
        car.setActive(false);
        auto& path = world.createObject("Path " + std::to_string(i), offer).addComponent<Spline>();
        path.setPoints({Vec3(0, 0, 0), Vec3(0, 0, 30)});
        car.addComponent<SplineFollower>(Ref<Spline>(&path), 10.0f);
      }
      garage = &world.createObject("Garage", &island);
      garage->setTag("Garage");
      // The four places share one name, so they are told apart by index only. Each holds one
      // hidden car, which parked() reads.
      for (int i = 0; i < 4; ++i)
        world.createObject("Parked " + std::to_string(i), &world.createObject("Place", garage))
            .setActive(false);
      // Added last, when the cars, their paths and the garage are all there to be found.
      parent = &cars.addComponent<CarsParentController>();
    });
  }
  bool parked(int i) { return garage->child(static_cast<std::size_t>(i))->child(0)->activeSelf(); }
  bool shown(int i) { return parent->gameObject().child(static_cast<std::size_t>(i))->activeSelf(); }

  GameObject* offer = nullptr;
  GameObject* garage = nullptr;
  CarsParentController* parent = nullptr;
};

// House level 4 is island index 3. With cars 0 and 2 owned, car 1 is the one candidate, and the
// two owned cars stand in the garage.
TEST_F(GarageCars, IslandThreeWithCarsZeroAndTwoOwnedOffersCarOne) {
  buildCars(4, 7, {1, 0, 1, 0});
  EXPECT_EQ(parent->currentOfferCarIndex, 1);
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(parked(0));
  EXPECT_FALSE(parked(1));
  EXPECT_TRUE(parked(2));
}

// House level 5 is island index 4, where all four cars are candidates, so the stored level 10 has
// to settle the choice: car 2.
TEST_F(GarageCars, IslandFourPicksByTheStoredLevel) {
  buildCars(5, 10, {0, 0, 0, 0});
  EXPECT_EQ(parent->currentOfferCarIndex, 2);
  EXPECT_TRUE(shown(2));
}

// Island index 2 has only cars 0 and 1 to offer and both are owned, so the index becomes -1. The
// zone and the sign go as well, but the garage still shows the owned cars.
TEST_F(GarageCars, WithNothingLeftToOfferTheOfferIsHidden) {
  buildCars(3, 4, {1, 1, 0, 0});
  EXPECT_EQ(parent->currentOfferCarIndex, -1);
  EXPECT_FALSE(parent->gameObject().activeSelf());
  EXPECT_FALSE(offer->child(1)->activeSelf());
  EXPECT_FALSE(offer->child(2)->activeSelf());
  EXPECT_TRUE(parked(0));
  EXPECT_TRUE(parked(1));
}

// One stored entry for four cars is read as 1, 0, 0, 0, so on island index 2 car 1 is still to be
// won.
TEST_F(GarageCars, ADamagedShortStoredListCountsAsNotOwned) {
  buildCars(3, 1, {1});
  EXPECT_EQ(parent->currentOfferCarIndex, 1);
}

TEST_F(GarageCars, TheCarWonDrivesOffAndIsOwned) {
  buildCars(4, 7, {1, 0, 1, 0});
  GameObject& car = *parent->gameObject().child(1);
  AdController::rewardType = "GarageCar";
  controller->GiveReward(true);
  // The reward type is static and resetIsland does not touch it, so it is cleared here to keep it
  // from the next test.
  AdController::rewardType.clear();
  EXPECT_TRUE(car.getComponent<SplineFollower>()->following());
  EXPECT_EQ(ArrayPrefs::getIntArray(store(), keys::RewardedCars), (std::vector<std::int32_t>{1, 1, 1, 0}));
  EXPECT_FALSE(offer->child(1)->activeSelf());
  EXPECT_FALSE(offer->child(2)->activeSelf());
  const auto sent = events();
  // Stops the test here if nothing was sent, since back() on an empty vector is undefined.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().name, "RW_GarageCarClaimed");
}

// The same path as a win, but with false: the stored list stays all zero and the zone stays open
// for another try.
TEST_F(GarageCars, AVideoNotWatchedToTheEndWinsNothing) {
  buildCars(2, 1, {0, 0, 0, 0});
  AdController::rewardType = "GarageCar";
  controller->GiveReward(false);
  AdController::rewardType.clear();
  EXPECT_EQ(ArrayPrefs::getIntArray(store(), keys::RewardedCars), (std::vector<std::int32_t>{0, 0, 0, 0}));
  EXPECT_TRUE(offer->child(1)->activeSelf());
}

TEST_F(GarageCars, TheCarPanelShowsThePictureOfTheCarOnOffer) {
  buildCars(4, 7, {1, 0, 1, 0});
  GameObject& panel = *controller->carPanel;
  // The pictures lie three levels below the panel and are not assigned by the test, so the panel's
  // controller has to find them itself.
  GameObject& frame = world.createObject("Frame", &panel);
  GameObject& inner = world.createObject("Inner", &frame);
  GameObject& pictures = world.createObject("Pictures", &inner);
  for (int i = 0; i < 4; ++i) world.createObject("Car " + std::to_string(i), &pictures);
  auto& cp = panel.addComponent<CarPanelController>();
  GameObject& z = *offer->findChild("RewardableCar Zone");
  enterZone(z);
  // The panel is not expected at the moment of entry: 36 frames give the stay in the zone 0.6 s.
  frames(36);
  ASSERT_TRUE(panel.activeSelf());
  EXPECT_EQ(cp.carImagesParent.get(), &pictures);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pictures.child(static_cast<std::size_t>(i))->activeSelf(), i == 1) << i;
}

using GolfCar = ExtrasTest;

TEST_F(GolfCar, TheHostDrivesAndTheFollowersKeepUp) {
  buildAt(4);  // island index 3
  std::vector<GameObject*> people = walkers(4);
  GameObject& car = world.createObject("Golf Car", activeIsland());
  car.setTag("GolfCar");
  car.transform().setPosition(Vec3(6, 0, 9));
  // The car starts turned by 90 degrees, so the yaw of 0 expected two frames later shows that the
  // host does not keep that heading.
  car.transform().setRotation(mathf::fromEuler(Vec3(0, 90, 0)));
  car.addComponent<BoxCollider>().setIsTrigger(true);
  GameObject& ringHolder = world.createObject("Ring Holder", &car);
  GameObject& seat = world.createObject("Seat", &car);

  rewards->GolfCarRewardedTaken();
  EXPECT_TRUE(host->isDriving);
  EXPECT_FLOAT_EQ(host->speed, 20);
  EXPECT_TRUE(host->anim->getBool("isDriving"));
  EXPECT_LT(mathf::distance(host->transform().position(), Vec3(6, 0, 9)), 1e-4f);
  EXPECT_EQ(car.parent(), &host->gameObject()) << "the car moves with the host";
  EXPECT_FALSE(car.getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(ringHolder.activeSelf());
  EXPECT_FALSE(seat.activeSelf());
  // walkers() set speed and acceleration to 8 and turning to 120. Driving raises the first two to
  // 26 and adds 5 to the turning, which gives 125.
  for (GameObject* p : people) {
    NavAgent& a = *p->getComponent<NavAgent>();
    EXPECT_FLOAT_EQ(a.speed(), 26);
    EXPECT_FLOAT_EQ(a.acceleration(), 26);
    EXPECT_FLOAT_EQ(a.angularSpeed(), 125);
  }
  frames(2);
  EXPECT_NEAR(mathf::toEuler(host->transform().rotation()).y, 0, 1e-3f);

  // Extra people taken while driving run as fast, and everyone turns faster again.
  LevelEndPimpController::AdditionalPeopleCount = 3;
  GameObject& g = group(5);
  frames(1);
  // The group's children are the people, the sign, two guard objects and then the zone, which
  // makes the zone child 4.
  enterZone(*g.child(4));
  frames(36);
  rewards->GetAdditionalPeople();
  seconds(0.5f);
  // Four walkers and the three extra people make seven, although the group holds five.
  ASSERT_EQ(host->levelEndPassengers.size(), 7u);
  for (const Ref<GameObject>& p : host->levelEndPassengers) {
    NavAgent& a = *p->getComponent<NavAgent>();
    EXPECT_FLOAT_EQ(a.speed(), 26);
  }
  // The second rise adds another 5 to an early follower: 120, 125, 130.
  EXPECT_FLOAT_EQ(people[0]->getComponent<NavAgent>()->angularSpeed(), 130);
}

// No object tagged as a golf car is created, so the reward must leave the host on foot at its
// usual speed of 10.
TEST_F(GolfCar, WithoutACarNothingHappens) {
  buildAt(1);
  rewards->GolfCarRewardedTaken();
  EXPECT_FALSE(host->isDriving);
  EXPECT_FLOAT_EQ(host->speed, 10);
}

}  // namespace
}  // namespace soak::extras
