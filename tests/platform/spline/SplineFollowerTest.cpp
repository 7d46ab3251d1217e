#include "platform/spline/SplineFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"

namespace soak {
namespace {

constexpr float kDt = 0.02f;

void expectNear(const Vec3& a, const Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A straight 100-unit road along +z, and a rider on it.
class SplineFollowerTest : public ::testing::Test {
 protected:
  SplineFollowerTest()
      : road(world.createObject("road").addComponent<Spline>(
            std::vector<Vec3>{{0, 0, 0}, {0, 0, 40}, {0, 0, 100}})),
        rider(world.createObject("rider")),
        follower(rider.addComponent<SplineFollower>(Ref<Spline>(road), 10.0f)) {}
  ~SplineFollowerTest() override { SplineFollower::setBindingInvoker(nullptr); }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kDt);
  }

  World world;
  Spline& road;
  GameObject& rider;
  SplineFollower& follower;
};

TEST_F(SplineFollowerTest, MovesFollowSpeedTimesTime) {
  run(50);  // one second
  EXPECT_NEAR(follower.distance(), 10.0, 1e-4);
  EXPECT_NEAR(follower.percent(), 0.1, 1e-6);
  expectNear(rider.transform().position(), {0, 0, 10}, 1e-4f);

  // Speed changes take effect from the next frame; negative speed runs backwards.
  follower.setFollowSpeed(-4);
  run(50);
  EXPECT_NEAR(follower.distance(), 6.0, 1e-4);

  // Game time drives it: at time scale 0 it stands still.
  world.setTimeScale(0);
  run(10);
  EXPECT_NEAR(follower.distance(), 6.0, 1e-4);
}

TEST_F(SplineFollowerTest, OffStandsAndLeavesTheObjectAlone) {
  run(25);
  follower.setFollow(false);
  // While off, someone else (a jump, say) may move the object.
  rider.transform().setPosition({3, 5, 7});
  run(25);
  EXPECT_NEAR(follower.distance(), 5.0, 1e-4);
  expectNear(rider.transform().position(), {3, 5, 7}, 1e-6f);

  // Switched on again it carries on from where it was.
  follower.setFollow(true);
  run(25);
  EXPECT_NEAR(follower.distance(), 10.0, 1e-4);
  expectNear(rider.transform().position(), {0, 0, 10}, 1e-4f);
}

TEST_F(SplineFollowerTest, SpeedZeroHoldsTheObjectOnThePath) {
  follower.setFollowSpeed(0);
  follower.setDistance(30);
  rider.transform().setPosition({1, 1, 1});
  run(10);
  EXPECT_DOUBLE_EQ(follower.distance(), 30.0);
  expectNear(rider.transform().position(), {0, 0, 30}, 1e-4f);
}

TEST_F(SplineFollowerTest, EndEventOnceUntilTheEndIsLeft) {
  int calls = 0;
  std::vector<std::string> bound;
  follower.onEndReached.push_back([&] { ++calls; });
  GameObject& other = world.createObject("ramp");
  follower.endBindings.push_back({nullptr, "RampController", "Drop", std::nullopt});
  follower.endBindings.push_back({Ref<GameObject>(other), "Gate", "Open", std::nullopt});
  SplineFollower::setBindingInvoker([&](GameObject& target, const SplineFollower::Binding& b) {
    bound.push_back(target.name() + ":" + b.component + "." + b.operation);
  });

  follower.setFollowSpeed(100);
  run(60);  // reaches the end after 50 frames, then keeps pushing against it
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(follower.atEnd());
  EXPECT_EQ(bound, (std::vector<std::string>{"rider:RampController.Drop", "ramp:Gate.Open"}));
  expectNear(rider.transform().position(), {0, 0, 100}, 1e-4f);

  // Backing off the end re-arms the event.
  follower.setFollowSpeed(-100);
  run(2);
  EXPECT_FALSE(follower.atEnd());
  follower.setFollowSpeed(100);
  run(5);
  EXPECT_EQ(calls, 2);

  // Running backwards into the start is not the end.
  follower.setFollowSpeed(-1000);
  run(10);
  EXPECT_DOUBLE_EQ(follower.distance(), 0.0);
  EXPECT_EQ(calls, 2);
}

TEST_F(SplineFollowerTest, EndCallbackMaySwapThePathAndStop) {
  Spline& raised = world.createObject("raised").addComponent<Spline>(
      std::vector<Vec3>{{10, 2, 0}, {10, 2, 300}});
  follower.onEndReached.push_back([&] {
    follower.setSpline(Ref<Spline>(raised));
    follower.onEndReached.clear();  // the running list is a copy
  });
  follower.setFollowSpeed(100);
  run(51);
  EXPECT_EQ(follower.spline().get(), &raised);
  EXPECT_NEAR(follower.distance(), 100.0, 1e-4);  // kept, and far from the new end
  EXPECT_FALSE(follower.atEnd());
  run(1);
  expectNear(rider.transform().position(), {10, 2, 102}, 1e-3f);
}

TEST_F(SplineFollowerTest, BindingsWithoutAnInvokerAreLoggedAndSkipped) {
  log::drain();
  follower.endBindings.push_back({nullptr, "RampController", "Drop", std::nullopt});
  follower.setDistance(99.9);
  run(1);
  auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("RampController.Drop"), std::string::npos);
}

TEST_F(SplineFollowerTest, SwappedPathKeepsTheDistanceOnTheNewPath) {
  Spline& shortPath =
      world.createObject("short").addComponent<Spline>(std::vector<Vec3>{{5, 0, 0}, {5, 0, 20}});
  follower.setDistance(50);
  follower.setSpline(Ref<Spline>(shortPath));
  EXPECT_DOUBLE_EQ(follower.distance(), 20.0);
  EXPECT_TRUE(follower.atEnd());  // placed at the end: moving on raises no event
  int calls = 0;
  follower.onEndReached.push_back([&] { ++calls; });
  run(3);
  EXPECT_EQ(calls, 0);
  expectNear(rider.transform().position(), {5, 0, 20}, 1e-4f);

  // A missing path leaves the follower idle, not broken.
  follower.setSpline(nullptr);
  run(3);
  EXPECT_FALSE(follower.placeNearest({0, 0, 0}));
  EXPECT_DOUBLE_EQ(follower.percent(), 0.0);
}

TEST_F(SplineFollowerTest, DestroyedPathLeavesTheFollowerIdle) {
  world.destroy(road.gameObject());
  run(1);  // the path is gone at the end of this frame
  Vec3 before = rider.transform().position();
  run(5);
  EXPECT_FALSE(follower.spline());
  expectNear(rider.transform().position(), before, 1e-6f);
}

TEST_F(SplineFollowerTest, PlaceNearestAndReprojection) {
  Spline& bend = world.createObject("bend").addComponent<Spline>(
      std::vector<Vec3>{{0, 0, 0}, {0, 0, 50}, {50, 0, 100}}, false, SplineCurve::Linear);
  follower.setSpline(Ref<Spline>(bend));
  ASSERT_TRUE(follower.placeNearest({0.5f, 3, 20}));
  EXPECT_NEAR(follower.distance(), 20.0, 1e-4);
  expectNear(rider.transform().position(), {0, 0, 20}, 1e-4f);
  // Beyond the bend, the nearest point is on the second leg.
  follower.placeNearest({50, 0, 60});
  EXPECT_NEAR(follower.distance(), 50 + 60 / std::sqrt(2.0), 1e-3);

  // With reprojection, switching on picks up from wherever the object was put.
  follower.setReprojectOnFollowChange(true);
  follower.setFollow(false);
  rider.transform().setPosition({-2, 10, 35});  // a jump lands further on
  follower.setFollow(true);
  EXPECT_NEAR(follower.distance(), 35.0, 1e-4);
  expectNear(rider.transform().position(), {0, 0, 35}, 1e-4f);
}

TEST_F(SplineFollowerTest, OffsetAndRotationUseThePathsFrame) {
  Spline& east =
      world.createObject("east").addComponent<Spline>(std::vector<Vec3>{{0, 0, 0}, {100, 0, 0}});
  follower.setSpline(Ref<Spline>(east));
  follower.setOffset({2, 1});
  follower.setDistance(10);
  // Facing +x, the right-hand side is -z.
  expectNear(rider.transform().position(), {10, 1, -2}, 1e-4f);
  EXPECT_NEAR(rider.transform().eulerAngles().y, 90, 1e-3f);

  // A climbing path pitches the object with it.
  Spline& ramp =
      world.createObject("ramp").addComponent<Spline>(std::vector<Vec3>{{0, 0, 0}, {0, 10, 10}});
  follower.setSpline(Ref<Spline>(ramp));
  follower.setOffset({0, 0});
  follower.setDistance(1);
  expectNear(rider.transform().forward(), glm::normalize(Vec3(0, 1, 1)), 1e-5f);

  // Without rotation the object keeps its own.
  follower.setApplyRotation(false);
  rider.transform().setRotation(identityRotation());
  follower.setDistance(2);
  expectNear(rider.transform().forward(), {0, 0, 1}, 1e-6f);
}

TEST_F(SplineFollowerTest, LoopRaisesTheEndOnEveryLap) {
  Spline& ring = world.createObject("ring").addComponent<Spline>(
      std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, true, SplineCurve::Linear);
  follower.setSpline(Ref<Spline>(ring));
  int laps = 0;
  follower.onEndReached.push_back([&] { ++laps; });
  follower.setFollowSpeed(40);  // one lap a second
  run(125);                     // two and a half laps
  EXPECT_EQ(laps, 2);
  EXPECT_NEAR(follower.distance(), 20.0, 1e-3);
}

TEST_F(SplineFollowerTest, CopiesKeepTheirPath) {
  follower.setFollowSpeed(5);
  follower.setDistance(12);
  GameObject& copy = world.instantiate(rider);
  auto* f = copy.getComponent<SplineFollower>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->spline().get(), &road);
  EXPECT_DOUBLE_EQ(f->distance(), 12.0);
  EXPECT_FLOAT_EQ(f->followSpeed(), 5.0f);
}

TEST_F(SplineFollowerTest, BadNumbersAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(follower.setFollowSpeed(nan), std::invalid_argument);
  EXPECT_THROW(follower.setDistance(std::numeric_limits<double>::infinity()),
               std::invalid_argument);
  EXPECT_THROW(follower.setPercent(nan), std::invalid_argument);
  EXPECT_FLOAT_EQ(follower.followSpeed(), 10.0f);
  // Out-of-range placements are brought onto the path.
  follower.setPercent(3);
  EXPECT_DOUBLE_EQ(follower.distance(), 100.0);
  follower.setDistance(-8);
  EXPECT_DOUBLE_EQ(follower.distance(), 0.0);
}

}  // namespace
}  // namespace soak
