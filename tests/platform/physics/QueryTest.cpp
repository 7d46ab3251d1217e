/*
 * Checks sphere overlaps, raycasts and collider bounds against distances worked out by hand. The
 * tests place objects in a world, add colliders and question the physics system or the collider
 * directly, without stepping the world, so the queries must see new, moved, disabled and destroyed
 * colliders at once. Overlaps come back in registration order, while a raycast returns the nearest
 * hit. Sizes and positions are chosen so that a bounding-box shortcut or a missed scale would
 * change the answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsTestKit.h"
#include "platform/core/Mathf.h"

namespace soak {
namespace {

using namespace testkit;

void expectNearPoint(const Vec3& a, const Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// One collider at the origin and a probe sphere: the test must be exact, not
// the collider's bounding box.
TEST(OverlapSphere, ExactForEveryShape) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> build;
    Vec3 centre;
    float radius;
    bool found;
  };
  // The radii add up to 1.5, so a probe at 1.4 touches and one at 1.6 does not.
  auto sphere = [](GameObject& g) { addSphere(g, 0.5f); };
  // The half diagonal is about 1.41, so with the probe's radius of 1 the corner reaches 2.41, past
  // 2.3. Towards (1.5, 1.5) the flat face is only 1 away while the probe's centre is 2.12 away: a
  // gap of 1.12, too much for 0.6, though the bounds come within 0.13.
  auto turnedBox = [](GameObject& g) {
    g.transform().setEulerAngles({0, 45, 0});
    addBox(g, {2, 2, 2});
  };
  // With a radius of 0.5 the upper cap is centred at y = 1.5. The probe at (1.9, 0.8) in y and z
  // is 0.894 from there, a gap of 0.394, so 0.4 reaches it and 0.35 does not.
  auto upright = [](GameObject& g) {
    auto& c = g.addComponent<CapsuleCollider>();
    c.setHeight(4);
  };
  auto lengthwise = [](GameObject& g) {
    auto& c = g.addComponent<CapsuleCollider>();
    c.setHeight(4);
    // Direction 2 lays the capsule along z. Its end is then at z = 2, within reach of the probe at
    // 2.3, while its side stays 0.7 from the one at y = 1.2.
    c.setDirection(2);
  };
  // The largest scale makes the radius 1.5 in every direction, leaving a gap of 0.4 along z. Using
  // the z scale alone would leave 1.4 and miss.
  auto tallSphere = [](GameObject& g) {
    g.transform().setLocalScale({1, 3, 1});
    addSphere(g, 0.5f);
  };
  const Case cases[] = {
      {"sphere reached", sphere, {1.4f, 0, 0}, 1, true},
      {"sphere missed", sphere, {1.6f, 0, 0}, 1, false},
      {"turned box, its corner", turnedBox, {2.3f, 0, 0}, 1, true},
      {"turned box, inside its bounds only", turnedBox, {1.5f, 0, 1.5f}, 0.6f, false},
      {"probe inside the box", turnedBox, {0.1f, 0.2f, 0}, 0.01f, true},
      {"capsule near its top", upright, {0, 1.9f, 0.8f}, 0.4f, true},
      {"capsule just missed", upright, {0, 1.9f, 0.8f}, 0.35f, false},
      {"capsule along z", lengthwise, {0, 0, 2.3f}, 0.4f, true},
      {"capsule along z, from the side", lengthwise, {0, 1.2f, 0}, 0.6f, false},
      {"sphere scaled by its largest axis", tallSphere, {0, 0, 1.9f}, 0.5f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so that no earlier shape can be found.
    World world;
    GameObject& g = place(world, "Thing", {0, 0, 0});
    c.build(g);
    auto found = world.system<PhysicsSystem>().overlapSphere(c.centre, c.radius);
    EXPECT_EQ(found.size(), c.found ? 1u : 0u);
  }
}

TEST(OverlapSphere, OnlyCollidersTakingPartInRegistrationOrder) {
  World world;
  auto& physics = world.system<PhysicsSystem>();
  GameObject& zone = place(world, "Zone", {0, 0, 3});
  auto& zoneBox = addBox(zone, {1, 1, 1}, true);
  GameObject& post = place(world, "Post", {0, 0, -3});
  auto& postBox = addBox(post, {1, 1, 1});
  GameObject& person = place(world, "Person", {1, 0, 0});
  auto& personSphere = addSphere(person, 0.5f);
  GameObject& off = place(world, "Off", {0, 0, 0});
  // This one, the inactive one and the centre of the query share the same place, so only their
  // state can keep them out.
  addSphere(off, 0.5f).setEnabled(false);
  GameObject& away = place(world, "Away", {0, 0, 0});
  addSphere(away, 0.5f);
  away.setActive(false);
  GameObject& far = place(world, "Far", {0, 0, 40});
  addSphere(far, 0.5f);

  // The person is the closest but registered last, so sorting by distance would give a different
  // list.
  EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 4),
            (std::vector<Collider*>{&zoneBox, &postBox, &personSphere}));
  EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 4, QueryTriggers::Ignore),
            (std::vector<Collider*>{&postBox, &personSphere}));
  // Takes effect for queries straight away, with no step in between.
  world.destroy(person);
  EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 4, QueryTriggers::Ignore),
            (std::vector<Collider*>{&postBox}));
  EXPECT_THROW(physics.overlapSphere({0, 0, 0}, -1), std::invalid_argument);
}

TEST(Raycast, FirstHitAlongTheRay) {
  World world;
  auto& physics = world.system<PhysicsSystem>();
  GameObject& gate = place(world, "Gate", {0, 0, 2});
  auto& gateBox = addBox(gate, {4, 4, 0.2f}, true);
  GameObject& wall = place(world, "Wall", {0, 0, 6});
  auto& wallBox = addBox(wall, {4, 4, 1});
  // Registered after the wall but standing in front of it, so the first hit must be picked by
  // distance, not by order.
  GameObject& ball = place(world, "Ball", {0, 0, 4});
  auto& ballSphere = addSphere(ball, 0.5f);

  auto hit = physics.raycast({0, 0, 0}, {0, 0, 2});  // the direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &gateBox);
  // The gate's near face is at 2 - 0.1. The distance is in world units, not in multiples of the
  // direction's length, which would give 0.95.
  EXPECT_NEAR(hit->distance, 1.9f, 1e-5f);
  expectNearPoint(hit->normal, {0, 0, -1}, 1e-6f);

  // Passes through the gate, which is a trigger, and meets the ball's near side at 4 - 0.5.
  hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100, QueryTriggers::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &ballSphere);
  expectNearPoint(hit->point, {0, 0, 3.5f}, 1e-5f);

  hit = physics.raycast({0, 0, 4}, {0, 0, 1});  // starts inside the ball: passes out of it
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &wallBox);
  // Stops short of the gate at 1.9.
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 1.5f));
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 1, 0}));
  EXPECT_THROW(physics.raycast({0, 0, 0}, {0, 0, 0}), std::invalid_argument);
  EXPECT_THROW(physics.raycast({0, 0, 0}, {0, 0, 1}, -1), std::invalid_argument);
}

TEST(ColliderShape, FollowsWorldPositionRotationAndScale) {
  World world;
  GameObject& parent = place(world, "Parent", {10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& child = place(world, "Child", {0, 0, 0}, &parent);
  // Replaces the position given above, and puts the child at (12, 0, 0) in the world.
  child.transform().setLocalPosition({0, 0, 1});  // 2 m along the parent's forward, +x
  auto& box = addBox(child, {2, 1, 1});
  // The offset is scaled too: 1 up becomes 2, so the box is centred at (12, 2, 0).
  box.setCenter({0, 1, 0});
  Bounds b = box.bounds();
  expectNearPoint(b.center(), {12, 2, 0}, 1e-5f);
  // Doubled, the edges are 4, 2 and 2, and the quarter turn swaps x with z.
  expectNearPoint(b.size(), {2, 2, 4}, 1e-5f);  // the local x edge now lies along world z

  auto& capsule = child.addComponent<CapsuleCollider>();
  capsule.setDirection(0);  // along local x, world z
  capsule.setRadius(0.25f);
  capsule.setHeight(3);
  Bounds c = capsule.bounds();
  // Radius 0.25 and height 3 double to 0.5 and 6: 1 across and 6 along world z.
  expectNearPoint(c.size(), {1, 1, 6}, 1e-5f);
  // The capsule is centred at z = 0, so its tip is at 3, and a point straight beyond it maps onto
  // that tip.
  expectNearPoint(capsule.closestPoint({12, 0, 10}), {12, 0, 3}, 1e-5f);
}

}  // namespace
}  // namespace soak
