/*
 * Pins down the conventions of the mathf helpers: which way positive angles turn, the order in
 * which Euler angles combine, and how values wrap. Rotations are checked by turning a known axis
 * and comparing the result, so a changed sign or order shows up as a wrong direction.
 */
#include <gtest/gtest.h>

#include "platform/core/Mathf.h"

namespace soak {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, YawPlus90TurnsForwardIntoRight) {
  expectNear(mathf::fromEuler({0, 90, 0}) * vec::forward, vec::right);
}

TEST(Euler, PitchPlus90TurnsForwardDown) {
  expectNear(mathf::fromEuler({90, 0, 0}) * vec::forward, {0, -1, 0});
}

TEST(Euler, RollIsAppliedBeforePitchAndYaw) {
  // Roll 90 takes +x to +y; pitch 90 then takes +y to +z; yaw 90 takes +z to +x.
  expectNear(mathf::fromEuler({90, 90, 90}) * vec::right, vec::right);
  expectNear(mathf::fromEuler({0, 0, 90}) * vec::right, vec::up);
}

TEST(Euler, AnglesReadBackInRange) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{0, -90, 0}, {0, 270, 0}},      {{0, 450, 0}, {0, 90, 0}},
      {{10, 20, 30}, {10, 20, 30}},    {{-10, -20, -30}, {350, 340, 330}},
      {{0, -0.00001f, 0}, {0, 0, 0}},  {{30, 200, 0}, {30, 200, 0}},
  };
  // Compared by deltaAngle because 359.9999 and 0 are nearly the same angle though far apart as
  // numbers. The upper bound is strict: adding 360 to -0.00001 rounds to exactly 360 in float,
  // which must read as 0.
  for (const auto& c : cases) {
    Vec3 e = mathf::toEuler(mathf::fromEuler(c.in));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      EXPECT_NEAR(mathf::deltaAngle(e[i], c.out[i]), 0.0f, 1e-3f) << c.in.x << "," << c.in.y;
    }
  }
}

TEST(Angles, ShortestWay) {
  // The result is not wrapped: 350 plus half of the 20 degree way to 10 is 360, and normalizeAngle
  // then makes it 0.
  EXPECT_NEAR(mathf::lerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(mathf::normalizeAngle(mathf::lerpAngle(350, 10, 0.5f)), 0.0f, 1e-4f);
  EXPECT_NEAR(mathf::lerpAngle(10, 350, 0.25f), 5.0f, 1e-4f);
  EXPECT_NEAR(mathf::deltaAngle(0, 270), -90.0f, 1e-4f);
  // At exactly half a turn both ways are equally short, and the positive one is expected.
  EXPECT_NEAR(mathf::deltaAngle(0, 180), 180.0f, 1e-4f);
  EXPECT_EQ(mathf::normalizeAngle(360.0f), 0.0f);
  EXPECT_EQ(mathf::normalizeAngle(-360.0f), 0.0f);
}

TEST(LookRotation, FacesTheDirection) {
  expectNear(mathf::lookRotation(vec::right) * vec::forward, vec::right);
  expectNear(mathf::lookRotation({0, 0, -1}) * vec::forward, {0, 0, -1});
  expectNear(mathf::lookRotation({0, 0, -1}) * vec::up, vec::up);
  EXPECT_NEAR(mathf::toEuler(mathf::lookRotation(vec::right)).y, 90.0f, 1e-3f);
}

TEST(Scalars, MoveTowardsRepeatPingPong) {
  EXPECT_EQ(mathf::moveTowards(0, 10, 3), 3);
  EXPECT_EQ(mathf::moveTowards(9, 10, 3), 10);
  EXPECT_NEAR(mathf::repeat(-1, 360), 359, 1e-4f);
  // Rises from 0 to 2 and then falls, so 3 is one step back down, at 1.
  EXPECT_NEAR(mathf::pingPong(3, 2), 1, 1e-5f);
  // Equal ends give 0 instead of a division by zero.
  EXPECT_EQ(mathf::inverseLerp(2, 2, 5), 0.0f);
}

}  // namespace
}  // namespace soak
