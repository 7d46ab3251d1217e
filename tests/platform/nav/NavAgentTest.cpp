#include "platform/nav/NavAgent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/nav/NavArea.h"

namespace soak {
namespace {

constexpr float kDt = 1.0f / 60.0f;

float groundDistance(const Vec3& a, const Vec3& b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// A 40 x 40 island at height 1, and a walker in its middle.
class NavAgentTest : public ::testing::Test {
 protected:
  NavAgentTest()
      : island(world.createObject("island")),
        area(island.addComponent<NavArea>(
            std::vector<Vec2>{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, 1.0f)),
        walker(world.createObject("walker")),
        agent(walker.addComponent<NavAgent>()) {
    walker.transform().setPosition({0, 1, 0});
    agent.setSpeed(5);
    agent.setAcceleration(10);
  }

  // Runs until the agent stands still (or the time runs out); returns the frames run.
  int runUntilStill(int maxFrames = 2000) {
    for (int i = 1; i <= maxFrames; ++i) {
      world.step(kDt);
      if (agent.velocity() == vec::zero && agent.arrived()) return i;
    }
    return -1;
  }
  Vec3 position() const { return walker.transform().position(); }

  World world;
  GameObject& island;
  NavArea& area;
  GameObject& walker;
  NavAgent& agent;
};

TEST_F(NavAgentTest, ReachesTheDestinationAndStopsWithinStoppingDistance) {
  for (float stop : {0.0f, 1.5f}) {
    SCOPED_TRACE(stop);
    agent.warp({0, 1, 0});
    agent.setStoppingDistance(stop);
    ASSERT_TRUE(agent.setDestination({0, 1, 15}));
    EXPECT_NEAR(agent.remainingDistance(), 15, 1e-4f);
    float fastest = 0;
    int frames = 0;
    for (; frames < 2000; ++frames) {
      world.step(kDt);
      fastest = std::max(fastest, glm::length(agent.velocity()));
      if (agent.velocity() == vec::zero) break;
    }
    EXPECT_LT(frames, 2000);
    EXPECT_LE(fastest, 5.0f + 1e-4f);
    EXPECT_GT(static_cast<float>(frames) * kDt, 15.0f / 5.0f);  // never faster than its speed
    EXPECT_NEAR(groundDistance(position(), {0, 1, 15}), stop, 2e-3f);
    EXPECT_NEAR(agent.remainingDistance(), stop, 2e-3f);
    EXPECT_TRUE(agent.arrived());
    EXPECT_FLOAT_EQ(position().y, 1.0f);
    // It stays put afterwards.
    Vec3 at = position();
    world.step(kDt);
    EXPECT_EQ(position(), at);
  }
}

TEST_F(NavAgentTest, DisabledAgentStays) {
  agent.setDestination({10, 1, 0});
  for (int i = 0; i < 30; ++i) world.step(kDt);
  agent.setEnabled(false);
  EXPECT_EQ(agent.velocity(), vec::zero);
  // While off it may be carried elsewhere (and off the ground) by others.
  walker.transform().setPosition({-5, 4, -5});
  for (int i = 0; i < 30; ++i) world.step(kDt);
  EXPECT_EQ(position(), Vec3(-5, 4, -5));

  // Back on, it returns to the ground and goes on from where it is.
  agent.setEnabled(true);
  EXPECT_GT(runUntilStill(), 0);
  EXPECT_NEAR(groundDistance(position(), {10, 1, 0}), 0, 2e-3f);
}

TEST_F(NavAgentTest, VelocityReadAndSet) {
  agent.setDestination({0, 1, 18});
  for (int i = 0; i < 60; ++i) world.step(kDt);  // up to full speed by now
  EXPECT_NEAR(agent.velocity().z, 5, 1e-3f);
  EXPECT_NEAR(agent.velocity().x, 0, 1e-4f);

  // Set to zero it reads zero, then speeds up again from rest.
  agent.setVelocity(vec::zero);
  EXPECT_EQ(agent.velocity(), vec::zero);
  Vec3 before = position();
  world.step(kDt);
  EXPECT_NEAR(glm::length(agent.velocity()), 10 * kDt, 1e-4f);
  EXPECT_NEAR(position().z - before.z, 10 * kDt * kDt, 1e-5f);

  // A sideways push carries it sideways while steering pulls it back on course; height is dropped.
  agent.setVelocity({3, 7, 0});
  EXPECT_EQ(agent.velocity().y, 0);
  before = position();
  world.step(kDt);
  EXPECT_GT(position().x, before.x);
  EXPECT_LT(agent.velocity().x, 3.0f);
}

TEST_F(NavAgentTest, StaysOnTheGroundAndAimsAtItsEdge) {
  // A destination out at sea becomes the nearest point of the island's edge.
  ASSERT_TRUE(agent.setDestination({0, 1, 60}));
  EXPECT_NEAR(agent.destination().z, 20, 1e-4f);
  EXPECT_GT(runUntilStill(), 0);
  EXPECT_NEAR(position().z, 20, 2e-3f);

  // Pushed outward at the edge, it slides along it instead of leaving.
  agent.resetPath();
  agent.setVelocity({4, 0, 10});
  world.step(kDt);
  EXPECT_LE(position().z, 20.0f + 1e-3f);
  EXPECT_GT(position().x, 0);
  EXPECT_NEAR(agent.velocity().z, 0, 1e-2f);
}

TEST_F(NavAgentTest, WalksRoundTheInsideOfABend) {
  // A U-shaped island: from one arm to the other the way leads round the base.
  area.clearPolygons();
  area.addPolygon({{0, 0}, {0, 12}, {4, 12}, {4, 4}, {8, 4}, {8, 12}, {12, 12}, {12, 0}});
  agent.warp({2, 1, 11});
  agent.setAngularSpeed(720);
  ASSERT_TRUE(agent.setDestination({10, 1, 11}));
  EXPECT_EQ(agent.corners().size(), 3u);
  EXPECT_NEAR(agent.remainingDistance(), 2 * std::sqrt(53.0f) + 4,
              0.2f);  // 2 across, 7 down, twice
  const WalkableRegion& ground = area.region();
  int frames = 0;
  for (; frames < 2000 && !(agent.arrived() && agent.velocity() == vec::zero); ++frames) {
    world.step(kDt);
    ASSERT_TRUE(ground.contains({position().x, position().z})) << frames;
    ASSERT_LT(position().z, 12.0f + 1e-3f);
  }
  EXPECT_LT(frames, 2000);
  EXPECT_NEAR(groundDistance(position(), {10, 1, 11}), 0, 2e-3f);
}

TEST_F(NavAgentTest, TurnsTowardsItsVelocityAtItsAngularSpeed) {
  agent.setAngularSpeed(90);
  walker.transform().setRotation(identityRotation());  // facing +z
  agent.setDestination({-15, 1, 0});                   // due -x: a quarter turn to the left
  float yaw = 0;
  for (int i = 0; i < 30; ++i) {
    world.step(kDt);
    float now = walker.transform().eulerAngles().y;
    EXPECT_LE(std::fabs(mathf::deltaAngle(yaw, now)), 90 * kDt + 1e-3f);
    yaw = now;
  }
  EXPECT_NEAR(yaw, 360 - 45, 0.1f);  // half a second in: half way round
  for (int i = 0; i < 60; ++i) world.step(kDt);
  EXPECT_NEAR(walker.transform().eulerAngles().y, 270, 1e-2f);
  EXPECT_NEAR(walker.transform().eulerAngles().x, 0, 1e-3f);

  agent.updateRotation = false;
  walker.transform().setRotation(identityRotation());
  world.step(kDt);
  EXPECT_NEAR(walker.transform().eulerAngles().y, 0, 1e-4f);
}

TEST_F(NavAgentTest, StoppedAgentBrakesAndResumes) {
  agent.setDestination({0, 1, 18});
  for (int i = 0; i < 60; ++i) world.step(kDt);
  agent.setStopped(true);
  for (int i = 0; i < 40; ++i) world.step(kDt);  // 5 units/s lost at 10 per second: 0.5 s
  EXPECT_EQ(agent.velocity(), vec::zero);
  EXPECT_TRUE(agent.hasDestination());
  float z = position().z;
  world.step(kDt);
  EXPECT_EQ(position().z, z);
  agent.setStopped(false);
  EXPECT_GT(runUntilStill(), 0);
  EXPECT_NEAR(position().z, 18, 2e-3f);
}

TEST_F(NavAgentTest, WarpAndNoGround) {
  EXPECT_TRUE(agent.warp({30, 5, 3}));
  EXPECT_EQ(position(), Vec3(20, 1, 3));
  EXPECT_EQ(agent.velocity(), vec::zero);

  // With the island gone there is no ground: nothing to walk on, nowhere to go.
  agent.setDestination({0, 1, 0});
  island.setActive(false);
  Vec3 at = position();
  for (int i = 0; i < 10; ++i) world.step(kDt);
  EXPECT_EQ(position(), at);
  EXPECT_FALSE(agent.setDestination({0, 1, 5}));
  EXPECT_FALSE(agent.warp({0, 1, 0}));
}

TEST_F(NavAgentTest, WalksOnlyOnItsOwnIsland) {
  GameObject& other = world.createObject("other island");
  other.addComponent<NavArea>(std::vector<Vec2>{{60, -5}, {70, -5}, {70, 5}, {60, 5}}, 1.0f);
  // The destination lies on another island: the agent goes to the nearest edge of its own.
  ASSERT_TRUE(agent.setDestination({65, 1, 0}));
  EXPECT_GT(runUntilStill(), 0);
  EXPECT_NEAR(position().x, 20, 2e-3f);
}

TEST_F(NavAgentTest, BadSettingsAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(agent.setSpeed(-1), std::invalid_argument);
  EXPECT_THROW(agent.setAcceleration(nan), std::invalid_argument);
  EXPECT_THROW(agent.setAngularSpeed(-5), std::invalid_argument);
  EXPECT_THROW(agent.setStoppingDistance(std::numeric_limits<float>::infinity()),
               std::invalid_argument);
  EXPECT_THROW(agent.setDestination({nan, 0, 0}), std::invalid_argument);
  EXPECT_THROW(agent.setVelocity({0, 0, nan}), std::invalid_argument);
  EXPECT_FLOAT_EQ(agent.speed(), 5);
  EXPECT_FALSE(agent.hasDestination());
}

}  // namespace
}  // namespace soak
