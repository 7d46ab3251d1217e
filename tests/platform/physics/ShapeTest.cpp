/*
 * Checks Shape's geometry against answers that can be worked out by hand for spheres, capsules and
 * boxes. Contacts and rays run through tables of named cases, each table with one loop that makes
 * the calls and compares the results. Bounds, closest points and shapes with a common centre are
 * checked directly. Every contact pair is asked both ways round, so swapping the two shapes must
 * keep the depth and turn the normal about.
 */
#include "platform/physics/Shape.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Mathf.h"

namespace soak {
namespace {

// Angles are in degrees, and leaving them out gives a box square to the axes. half runs from the
// centre to a face, so a half of 1 makes a side of 2.
Shape box(Vec3 c, Vec3 half, Vec3 euler = {0, 0, 0}) {
  return Shape::box(c, mathf::fromEuler(euler), half);
}

// Each axis is compared on its own, so a failure shows which component is off. These are EXPECT
// checks, so the calling test carries on after a mismatch.
void expectNearVec(const Vec3& a, const Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A ground block whose top face is y = 0.
const Shape kGround = box({0, -0.5f, 0}, {2, 0.5f, 2});

// A touching pair can have a negative depth, which is then the gap between the shapes. Pairs that
// don't touch fill depth and normal with zeros that are not compared.
struct ContactCase {
  std::string name;
  Shape a, b;
  bool touching;  // within the margin
  float depth;    // expected when touching
  Vec3 normal;    // from b towards a
};

TEST(ShapeContact, DepthAndNormalForEveryPairOfKinds) {
  const float margin = 0.01f;
  // The edge case has its centre 0.3 out and 0.3 up from the edge, a distance of 0.424, so a
  // radius of 0.5 leaves a depth of 0.076. In the last case the turned box reaches in to x = z =
  // 1.893, inside the ground's extent of 2, so looking along x, y and z alone finds no gap. Along
  // the diagonal its face is at 3.177 and the ground's corner at 2.828, which parts them.
  const ContactCase cases[] = {
      {"sphere dipping into a box top",
       Shape::sphere({0, 0.4f, 0}, 0.5f),
       kGround,
       true,
       0.1f,
       {0, 1, 0}},
      {"sphere centre inside a box near its top",
       Shape::sphere({0, -0.1f, 0}, 0.5f),
       kGround,
       true,
       0.6f,
       {0, 1, 0}},
      {"sphere against a box side",
       Shape::sphere({2.3f, -0.5f, 0}, 0.5f),
       kGround,
       true,
       0.2f,
       {1, 0, 0}},
      {"sphere just above a box, within the margin",
       Shape::sphere({0, 0.505f, 0}, 0.5f),
       kGround,
       true,
       -0.005f,
       {0, 1, 0}},
      {"sphere clear of a box", Shape::sphere({0, 0.6f, 0}, 0.5f), kGround, false, 0, {}},
      {"sphere off a box edge, along the diagonal",
       Shape::sphere({2.3f, 0.3f, 0}, 0.5f),
       kGround,
       true,
       0.5f - 0.3f * 1.41421356f,
       {0.70710678f, 0.70710678f, 0}},
      {"capsule lying on a box top",
       Shape::capsule({0, 0.45f, 0}, {1, 0, 0}, 0.5f),
       kGround,
       true,
       0.05f,
       {0, 1, 0}},
      {"capsule standing in a box",
       Shape::capsule({0, 0.5f, 0}, {0, 0.5f, 0}, 0.5f),
       kGround,
       true,
       0.5f,
       {0, 1, 0}},
      {"crossed capsules",
       Shape::capsule({0, 0.9f, 0}, {1, 0, 0}, 0.5f),
       Shape::capsule({0, 0, 0}, {0, 0, 1}, 0.5f),
       true,
       0.1f,
       {0, 1, 0}},
      {"spheres side by side",
       Shape::sphere({0.8f, 0, 0}, 0.5f),
       Shape::sphere({0, 0, 0}, 0.5f),
       true,
       0.2f,
       {1, 0, 0}},
      {"box resting on a box",
       box({0, 0.4f, 0}, {0.5f, 0.5f, 0.5f}),
       kGround,
       true,
       0.1f,
       {0, 1, 0}},
      {"turned box on a box",
       box({0, 0.45f, 0}, {0.5f, 0.5f, 0.5f}, {0, 45, 0}),
       kGround,
       true,
       0.05f,
       {0, 1, 0}},
      {"box standing on an edge",
       box({0, 0.70710678f - 0.05f, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 45}),
       kGround,
       true,
       0.05f,
       {0, 1, 0}},
      {"boxes apart beyond a corner",
       box({2.6f, -0.5f, 2.6f}, {0.5f, 0.5f, 0.5f}, {0, 45, 0}),
       kGround,
       false,
       0,
       {}},
  };
  for (const auto& c : cases) {
    // Failures inside expectNearVec carry that helper's line, so the trace is what names the case.
    SCOPED_TRACE(c.name);
    ShapeContact ab, ba;
    ASSERT_EQ(c.a.contact(c.b, margin, ab), c.touching);
    ASSERT_EQ(c.b.contact(c.a, margin, ba), c.touching);
    // overlaps() takes no margin. The sphere at 0.505 has its bottom 0.005 above the ground, so it
    // is a contact within 0.01 but not an overlap.
    EXPECT_EQ(c.a.overlaps(c.b), c.touching && c.depth > 0);
    if (!c.touching) continue;
    EXPECT_NEAR(ab.depth, c.depth, 1e-4f);
    expectNearVec(ab.normal, c.normal, 1e-4f);
    // Seen from the other side, the same contact points the other way.
    EXPECT_NEAR(ba.depth, c.depth, 1e-4f);
    expectNearVec(ba.normal, -c.normal, 1e-4f);
  }
}

// Two equal centres give no direction from one to the other, and normalising a zero vector would
// give NaN. The test asks for unit length only and leaves the direction open; the depth is the sum
// of the radii, 0.5 + 0.5.
TEST(ShapeContact, ConcentricShapesStillGetAUnitNormal) {
  ShapeContact c;
  ASSERT_TRUE(Shape::sphere({1, 2, 3}, 0.5f).contact(Shape::sphere({1, 2, 3}, 0.5f), 0, c));
  EXPECT_NEAR(glm::length(c.normal), 1.0f, 1e-5f);
  EXPECT_NEAR(c.depth, 1.0f, 1e-5f);
  // Here the axes lie along the same line, so the distance between them is zero as well.
  ASSERT_TRUE(Shape::capsule({0, 0, 0}, {1, 0, 0}, 0.5f)
                  .contact(Shape::capsule({0, 0, 0}, {2, 0, 0}, 0.5f), 0, c));
  EXPECT_NEAR(glm::length(c.normal), 1.0f, 1e-5f);
}

TEST(ShapeGeometry, BoundsFollowRotation) {
  // Turned by 45 degrees about y, the corners point along x and z and reach 1.414 from the centre,
  // while the height stays at 1.
  Bounds b = box({1, 0, 0}, {1, 1, 1}, {0, 45, 0}).bounds();
  expectNearVec(b.min, {1 - 1.41421356f, -1, -1.41421356f}, 1e-5f);
  expectNearVec(b.max, {1 + 1.41421356f, 1, 1.41421356f}, 1e-5f);
  // The second argument is half of the capsule's axis, so along z it reaches 2 plus the radius,
  // 2.5.
  Bounds c = Shape::capsule({0, 0, 0}, {0, 0, 2}, 0.5f).bounds();
  expectNearVec(c.min, {-0.5f, -0.5f, -2.5f}, 1e-6f);
  expectNearVec(c.max, {0.5f, 0.5f, 2.5f}, 1e-6f);
}

TEST(ShapeGeometry, ClosestPoint) {
  Shape b = box({0, 0, 0}, {1, 1, 1}, {0, 45, 0});
  expectNearVec(b.closestPoint({5, 0, 0}), {1.41421356f, 0, 0}, 1e-5f);
  expectNearVec(b.closestPoint({0.2f, 0.3f, 0}), {0.2f, 0.3f, 0}, 1e-6f);  // inside
  Shape cap = Shape::capsule({0, 0, 0}, {0, 1, 0}, 0.5f);
  expectNearVec(cap.closestPoint({0, 5, 0}), {0, 1.5f, 0}, 1e-6f);
  // Level with the straight part, the nearest point keeps its height of 0.2 and lies one radius
  // out from the axis.
  expectNearVec(cap.closestPoint({3, 0.2f, 0}), {0.5f, 0.2f, 0}, 1e-6f);
}

struct RayCase {
  std::string name;
  Shape shape;
  Vec3 origin, dir;
  float maxDistance;
  bool hit;
  float distance;
  Vec3 normal;
};

TEST(ShapeRaycast, HitsTheNearSurfaceOfEachKind) {
  // The turned box has its front edge at z = 5 - 1.414. Its faces fall back at 45 degrees, so a
  // ray 0.1 to the side travels 0.1 further. Rays that start inside a shape are expected to miss
  // it, and a face at 4 is out of reach for a ray of 3.9.
  const RayCase cases[] = {
      {"box face", box({0, 0, 5}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
      {"turned box, beside its front edge",
       box({0, 0, 5}, {1, 1, 1}, {0, 45, 0}),
       {0.1f, 0, 0},
       {0, 0, 1},
       100,
       true,
       5.1f - 1.41421356f,
       {0.70710678f, 0, -0.70710678f}},
      {"box missed", box({3, 0, 5}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
      {"box beyond reach", box({0, 0, 5}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
      {"box from inside", box({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
      {"box behind the ray", box({0, 0, -5}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
      {"sphere", Shape::sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
      {"sphere from inside", Shape::sphere({0, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
      {"capsule side",
       Shape::capsule({0, 0, 5}, {0, 1, 0}, 0.5f),
       {0, 0.7f, 0},
       {0, 0, 1},
       100,
       true,
       4.5f,
       {0, 0, -1}},
      {"capsule cap end on",
       Shape::capsule({0, 0, 5}, {0, 0, 1}, 0.5f),
       {0, 0, 0},
       {0, 0, 1},
       100,
       true,
       3.5f,
       {0, 0, -1}},
      {"capsule above its top",
       Shape::capsule({0, 0, 5}, {0, 1, 0}, 0.5f),
       {0, 1.6f, 0},
       {0, 0, 1},
       100,
       false,
       0,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 normal;
    auto t = c.shape.raycast(c.origin, c.dir, c.maxDistance, normal);
    // This stops the test on a wrong hit or miss, so t holds a value when it is read below.
    ASSERT_EQ(t.has_value(), c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(*t, c.distance, 1e-4f);
    expectNearVec(normal, c.normal, 1e-4f);
  }
}

}  // namespace
}  // namespace soak
