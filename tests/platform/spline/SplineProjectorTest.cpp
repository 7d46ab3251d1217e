/*
 * Checks a projector that finds the point on a spline nearest to a target object, on a straight
 * 100-unit road along z where the expected distance is simply the target's z. The fixture's world
 * holds the road, a carrier, and a tub parented to the carrier that both hosts the projector and
 * is its target. Tests place objects, step the world so that the projector runs, then read its
 * result.
 */
#include "platform/spline/SplineProjector.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/spline/SplineFollower.h"

namespace soak {
namespace {

void expectNearPoint(const Vec3& a, const Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class SplineProjectorTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared below, so world must stay first and
  // projector last: the tub needs the carrier, and the projector needs the tub and the road.
  SplineProjectorTest()
      : road(world.createObject("road").addComponent<Spline>(
            std::vector<Vec3>{{0, 0, 0}, {0, 0, 100}})),
        carrier(world.createObject("carrier")),
        tub(world.createObject("tub", &carrier)),
        projector(tub.addComponent<SplineProjector>(Ref<Spline>(road), Ref<GameObject>(tub))) {}

  World world;
  Spline& road;
  GameObject& carrier;
  GameObject& tub;
  SplineProjector& projector;
};

TEST_F(SplineProjectorTest, SeesTheTargetWhereThisFrameLeftIt) {
  // The carrier rides the road; the tub is steered sideways on it. The
  // projection runs after the follower has moved, so it matches this frame.
  auto& follower = carrier.addComponent<SplineFollower>(Ref<Spline>(road), 50.0f);
  // The offset is square to the road, so it changes neither the projected distance nor the nearest
  // point, which stays at x 0.
  tub.transform().setLocalPosition({4, 0, 0});
  for (int frame = 1; frame <= 20; ++frame) {
    world.step(0.02f);
    ASSERT_TRUE(projector.hasResult());
    EXPECT_NEAR(projector.result().distance, follower.distance(), 1e-4) << frame;
    // The road is 100 long and percent runs from 0 to 1, so distance 30 gives 0.3.
    EXPECT_NEAR(projector.result().percent, follower.distance() / 100, 1e-6) << frame;
    expectNearPoint(projector.result().position, {0, 0, static_cast<float>(follower.distance())},
                    1e-4f);
  }
  // The projector does not move its object unless asked.
  expectNearPoint(tub.transform().localPosition(), {4, 0, 0}, 1e-6f);
}

TEST_F(SplineProjectorTest, ReadyBeforeTheFirstFrameCallbacks) {
  tub.transform().setPosition({1, 0, 30});
  world.step(0.02f);
  EXPECT_NEAR(projector.result().distance, 30.0, 1e-4);
}

TEST_F(SplineProjectorTest, AppliesPositionToItsOwnObjectWhenAsked) {
  GameObject& marker = world.createObject("marker");
  // Host and target differ here: the tub is projected, but the marker must move.
  auto& p = marker.addComponent<SplineProjector>(Ref<Spline>(road), Ref<GameObject>(tub));
  p.applyPosition = true;
  p.applyRotation = true;
  tub.transform().setPosition({-3, 2, 55});
  world.step(0.02f);
  expectNearPoint(marker.transform().position(), {0, 0, 55}, 1e-4f);
  expectNearPoint(marker.transform().forward(), {0, 0, 1}, 1e-5f);
}

TEST_F(SplineProjectorTest, MissingTargetMeansItsOwnObjectAndMissingPathMeansNoResult) {
  GameObject& own = world.createObject("own");
  auto& p = own.addComponent<SplineProjector>(Ref<Spline>(road));
  own.transform().setPosition({2, 0, 70});
  world.step(0.02f);
  EXPECT_NEAR(p.result().distance, 70.0, 1e-4);

  // A destroyed target falls back to the projector's own object too.
  GameObject& gone = world.createObject("gone");
  // The reference is taken while the object is alive and goes stale afterwards, unlike the one
  // above that was never set.
  p.projectTarget = Ref<GameObject>(gone);
  world.destroy(gone);
  world.step(0.02f);  // gone at the end of this frame
  world.step(0.02f);
  EXPECT_NEAR(p.result().distance, 70.0, 1e-4);

  GameObject& lost = world.createObject("lost");
  auto& none = lost.addComponent<SplineProjector>();
  world.step(0.02f);
  EXPECT_FALSE(none.hasResult());
  EXPECT_FALSE(none.projectNow());
}

}  // namespace
}  // namespace soak
