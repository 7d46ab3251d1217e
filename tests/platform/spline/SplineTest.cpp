#include "platform/spline/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Mathf.h"
#include "platform/core/World.h"

namespace soak {
namespace {

constexpr float kPi = mathf::kPi;

void expectNearVec(const Vec3& a, const Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Points on a circle about the origin in the ground plane, from angle a0 to a1 (radians,
// measured from +z towards +x).
std::vector<Vec3> arc(float radius, float a0, float a1, int count) {
  std::vector<Vec3> out;
  for (int i = 0; i < count; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(count - 1);
    out.push_back({radius * std::sin(a), 0, radius * std::cos(a)});
  }
  return out;
}

// A long winding, climbing road: 41 points over 3000 units of z.
std::vector<Vec3> road() {
  std::vector<Vec3> out;
  for (int i = 0; i <= 40; ++i) {
    float z = 75.0f * static_cast<float>(i);
    out.push_back({30.0f * std::sin(z / 180.0f), 4.0f * std::sin(z / 400.0f), z});
  }
  return out;
}

class SplineTest : public ::testing::Test {
 protected:
  Spline& make(std::vector<Vec3> points, bool closed = false,
               SplineCurve curve = SplineCurve::Centripetal) {
    return world.createObject("path").addComponent<Spline>(std::move(points), closed, curve);
  }
  World world;
};

TEST_F(SplineTest, StraightLineHasItsLengthForEveryCurve) {
  for (SplineCurve curve : {SplineCurve::Centripetal, SplineCurve::Uniform, SplineCurve::Linear}) {
    SCOPED_TRACE(static_cast<int>(curve));
    Spline& s = make({{0, 0, 0}, {0, 0, 100}}, false, curve);
    EXPECT_NEAR(s.length(), 100.0, 1e-9);
    SplineSample mid = s.evaluate(25);
    expectNearVec(mid.position, {0, 0, 25}, 1e-5f);
    expectNearVec(mid.tangent, {0, 0, 1}, 1e-6f);
    expectNearVec(mid.up, {0, 1, 0}, 1e-6f);
    EXPECT_NEAR(mid.percent, 0.25, 1e-12);
  }
  // Unevenly spaced points on one line keep the curve on the line.
  Spline& uneven = make({{0, 0, 0}, {0, 0, 5}, {0, 0, 60}, {0, 0, 64}, {0, 0, 100}});
  EXPECT_NEAR(uneven.length(), 100.0, 1e-6);
  expectNearVec(uneven.evaluate(30).position, {0, 0, 30}, 1e-4f);
}

TEST_F(SplineTest, DistancesOffThePathAreClamped) {
  Spline& s = make({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}});
  struct Case {
    double asked, expected;
  } cases[] = {{-5, 0}, {0, 0}, {1e9, s.length()}, {s.length(), s.length()}};
  for (const Case& c : cases) {
    SplineSample r = s.evaluate(c.asked);
    EXPECT_DOUBLE_EQ(r.distance, c.expected) << c.asked;
  }
  expectNearVec(s.evaluate(-5).position, {0, 0, 0}, 1e-5f);
  expectNearVec(s.evaluate(1e9).position, {10, 0, 20}, 1e-5f);
  EXPECT_DOUBLE_EQ(s.evaluatePercent(2).percent, 1.0);
}

TEST_F(SplineTest, QuarterCircleIsCloseToTheArc) {
  const float r = 50;
  Spline& s = make(arc(r, 0, kPi / 2, 7));
  EXPECT_NEAR(s.length(), kPi * r / 2, 0.05);
  // Away from the open ends (where the path carries straight on), every point
  // lies near the circle and the path runs square to the radius.
  for (double d = s.length() / 6; d <= s.length() * 5 / 6; d += s.length() / 24) {
    SplineSample p = s.evaluate(d);
    EXPECT_NEAR(glm::length(p.position), r, 0.05f) << d;
    EXPECT_NEAR(glm::dot(glm::normalize(p.position), p.tangent), 0, 0.01f) << d;
    EXPECT_NEAR(glm::length(p.tangent), 1, 1e-5f);
  }
}

TEST_F(SplineTest, EvaluateMovesAtUnitSpeedAlongTheRoad) {
  // Evenly spaced distances must give evenly spaced points: a fault in the
  // distance table shows up as stretches that are too long or too short.
  Spline& s = make(road());
  const double step = 0.25;
  Vec3 prev = s.evaluate(0).position;
  double worst = 0;
  for (double d = step; d <= s.length(); d += step) {
    Vec3 p = s.evaluate(d).position;
    worst = std::max(worst, std::fabs(glm::length(p - prev) - step));
    prev = p;
  }
  EXPECT_LT(worst, 1e-3);
}

TEST_F(SplineTest, ProjectionFindsTheEvaluatedPointOnTheRoad) {
  Spline& s = make(road());
  ASSERT_GT(s.length(), 3000);
  for (double d = 0; d <= s.length(); d += 97.3) {
    SplineSample on = s.evaluate(d);
    // A point beside the road, square to it, projects back to the same place.
    Vec3 right = glm::cross(on.up, on.tangent);
    SplineSample back = s.project(on.position + right * 3.0f + on.up * 0.5f);
    EXPECT_NEAR(back.distance, d, 3e-3) << d;
    expectNearVec(back.position, on.position, 3e-3f);
  }
}

TEST_F(SplineTest, ProjectionBesideACurve) {
  const float r = 50;
  Spline& s = make(arc(r, 0, kPi / 2, 7));
  const float h = kPi / 4;
  struct Case {
    const char* name;
    Vec3 point;
    Vec3 nearest;
    double percent;
  } cases[] = {
      {"outside the bend",
       {60 * std::sin(h), 0, 60 * std::cos(h)},
       {r * std::sin(h), 0, r * std::cos(h)},
       0.5},
      {"inside the bend",
       {40 * std::sin(h), 3, 40 * std::cos(h)},
       {r * std::sin(h), 0, r * std::cos(h)},
       0.5},
      {"before the start", {-5, 0, 60}, {0, 0, r}, 0.0},
      {"past the end", {70, 0, -20}, {r, 0, 0}, 1.0},
  };
  for (const Case& c : cases) {
    SplineSample p = s.project(c.point);
    EXPECT_NEAR(p.percent, c.percent, 1e-3) << c.name;
    expectNearVec(p.position, c.nearest, 0.05f);
    EXPECT_NEAR(p.distance, p.percent * s.length(), 1e-9) << c.name;
  }
}

TEST_F(SplineTest, FollowsItsObjectsTransform) {
  Spline& s = make({{0, 0, 0}, {0, 0, 10}});
  GameObject& g = s.gameObject();
  EXPECT_NEAR(s.length(), 10, 1e-9);
  // Moved, turned a quarter to the right, and stretched two times: the table is rebuilt.
  g.transform().setPosition({5, 1, 0});
  g.transform().setRotation(mathf::fromEuler({0, 90, 0}));
  g.transform().setLocalScale({2, 2, 2});
  EXPECT_NEAR(s.length(), 20, 1e-5);
  expectNearVec(s.worldPoint(1), {25, 1, 0}, 1e-4f);
  SplineSample mid = s.evaluate(10);
  expectNearVec(mid.position, {15, 1, 0}, 1e-4f);
  expectNearVec(mid.tangent, {1, 0, 0}, 1e-5f);
  // Changing a point is seen at once.
  s.setPoint(1, {0, 0, 20});
  EXPECT_NEAR(s.length(), 40, 1e-4);
}

TEST_F(SplineTest, ClosedLoopWrapsRound) {
  Spline& square =
      make({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, true, SplineCurve::Linear);
  ASSERT_TRUE(square.loops());
  EXPECT_NEAR(square.length(), 40, 1e-9);
  expectNearVec(square.evaluate(45).position, square.evaluate(5).position, 1e-5f);
  expectNearVec(square.evaluate(-5).position, {5, 0, 0}, 1e-5f);
  // Just before the join, on the closing side.
  SplineSample p = square.project({3, 0, -1});
  EXPECT_NEAR(p.distance, 37, 1e-6);

  // A repeated first point is the same loop; a smooth loop has no kink at the join.
  Spline& ring = make(arc(20, 0, 2 * kPi, 17), true);
  ASSERT_TRUE(ring.loops());
  EXPECT_EQ(ring.points().size(), 17u);
  EXPECT_NEAR(ring.length(), 2 * kPi * 20, 0.1);
  SplineSample before = ring.evaluate(ring.length() - 0.01), after = ring.evaluate(0.01);
  EXPECT_GT(glm::dot(before.tangent, after.tangent), 0.9999f);

  // Two points cannot loop: the path stays open.
  Spline& two = make({{0, 0, 0}, {0, 0, 10}}, true);
  EXPECT_FALSE(two.loops());
  EXPECT_NEAR(two.length(), 10, 1e-9);
}

TEST_F(SplineTest, DegeneratePathsAndBadInput) {
  Spline& empty = make({});
  empty.gameObject().transform().setPosition({1, 2, 3});
  EXPECT_EQ(empty.length(), 0);
  expectNearVec(empty.evaluate(5).position, {1, 2, 3}, 1e-6f);
  expectNearVec(empty.project({9, 9, 9}).position, {1, 2, 3}, 1e-6f);

  Spline& single = make({{4, 0, 0}, {4, 0, 0}});
  EXPECT_EQ(single.length(), 0);
  expectNearVec(single.evaluate(1).position, {4, 0, 0}, 1e-6f);

  // Repeated points in the middle of a path are harmless.
  Spline& repeated = make({{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {10, 0, 20}});
  EXPECT_TRUE(std::isfinite(repeated.length()));
  EXPECT_TRUE(std::isfinite(repeated.evaluate(12).position.x));

  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(repeated.setPoint(4, {0, 0, 0}), std::out_of_range);
  EXPECT_THROW(repeated.worldPoint(9), std::out_of_range);
  EXPECT_THROW(repeated.addPoint({nan, 0, 0}), std::invalid_argument);
  EXPECT_THROW(repeated.setPoints({{0, 0, 0}, {0, nan, 0}}), std::invalid_argument);
  EXPECT_THROW(repeated.evaluate(std::numeric_limits<double>::infinity()), std::invalid_argument);
  EXPECT_THROW(repeated.project({nan, 0, 0}), std::invalid_argument);
  EXPECT_EQ(repeated.points().size(), 4u);  // a refused change leaves the path as it was
}

TEST_F(SplineTest, PathClimbingStraightUpHasAnUp) {
  Spline& s = make({{0, 0, 0}, {0, 10, 0}});
  SplineSample p = s.evaluate(5);
  expectNearVec(p.tangent, {0, 1, 0}, 1e-6f);
  EXPECT_NEAR(glm::length(p.up), 1, 1e-5f);
  EXPECT_NEAR(glm::dot(p.up, p.tangent), 0, 1e-5f);
}

}  // namespace
}  // namespace soak
