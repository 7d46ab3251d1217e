// Spinners turn and sweepers sway by game time alone: the same frames give the same
// places on every run, a turned obstacle sways along its own width, and a stopped
// game (time scale 0) stops them.

#include <gtest/gtest.h>

#include <cmath>

#include "course/CourseTypes.h"
#include "course/ObstacleMotion.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace soak {
namespace {

constexpr float kMotionFrame = 1.0f / 60.0f;

class ObstacleMotionTest : public ::testing::Test {
 protected:
  ObstacleMotionTest() { registerCourseTypes(TypeRegistry::global()); }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / kMotionFrame)); ++i)
      world.step(kMotionFrame);
  }
  ObstacleMotion& place(const Vec3& at, float yaw) {
    GameObject& g = world.createObject("Obstacle");
    g.transform().setLocalPosition(at);
    g.transform().setLocalEulerAngles({0, yaw, 0});
    return g.addComponent<ObstacleMotion>();
  }
  World world;
};

TEST_F(ObstacleMotionTest, ASpinnerTurnsAtItsSpeed) {
  ObstacleMotion& m = place({0, 0, 50}, 0);
  m.spin = 90;
  seconds(1);
  const Vec3 e = m.gameObject().transform().localEulerAngles();
  EXPECT_NEAR(e.y, 90, 0.01f);
  EXPECT_NEAR(e.x, 0, 1e-3f);
  EXPECT_NEAR(m.gameObject().transform().localPosition().z, 50, 1e-4f);
}

TEST_F(ObstacleMotionTest, ASweeperSwaysAcrossItsOwnWidthAndComesBack) {
  struct Case {
    float yaw;
    Vec3 across;
  };
  const Case cases[] = {{0, {1, 0, 0}}, {90, {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    ObstacleMotion& m = place({2, 0, 100}, c.yaw);
    m.sway = 5;
    m.swayPeriod = 4;
    seconds(1);  // a quarter period: out at the full sway
    Vec3 p = m.gameObject().transform().localPosition();
    EXPECT_NEAR(p.x, 2 + 5 * c.across.x, 0.05f);
    EXPECT_NEAR(p.z, 100 + 5 * c.across.z, 0.05f);
    seconds(3);  // a whole period: back where it was placed
    p = m.gameObject().transform().localPosition();
    EXPECT_NEAR(p.x, 2, 0.05f);
    EXPECT_NEAR(p.z, 100, 0.05f);
    world.destroy(m.gameObject());
    world.step(kMotionFrame);
  }
}

TEST_F(ObstacleMotionTest, NothingMovesWhileTheGameIsStopped) {
  ObstacleMotion& m = place({0, 0, 0}, 0);
  m.spin = 120;
  m.sway = 3;
  seconds(0.5f);
  const Vec3 p = m.gameObject().transform().localPosition();
  const Quat q = m.gameObject().transform().localRotation();
  world.setTimeScale(0);
  seconds(1);
  EXPECT_EQ(m.gameObject().transform().localPosition(), p);
  EXPECT_EQ(m.gameObject().transform().localRotation(), q);
}

}  // namespace
}  // namespace soak
