/*
 * Runs small scenes of rigid bodies and colliders through fixed physics steps of 0.02 s and
 * compares positions and velocities with values worked out by hand. Most tests build their own
 * world with the helpers of the test kit, set the body up, call physicsStep a known number of
 * times and then read the transform and the body. Within a step velocity changes before position,
 * which decides the expected fall distances. Forces and accelerations wait for the next step,
 * while impulses and velocity changes show at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "PhysicsTestKit.h"
#include "platform/core/Mathf.h"

namespace soak {
namespace {

using namespace testkit;

void expectNear(const Vec3& a, const Vec3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Bodies, FreeFallFollowsGravityStepByStep) {
  World world;
  GameObject& ball = place(world, "Ball", {0, 10, 0});
  auto& body = addBody(ball, false);
  addSphere(ball, 0.5f);
  for (int i = 0; i < 50; ++i) physicsStep(world);
  // Velocity first, then position: after n steps y = y0 - g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
  // With n = 50 the sum n (n + 1) / 2 is 1275, and 0.0004 is the step squared, so the ball falls
  // about 5.003. The continuous formula would give 4.905, well outside the tolerance.
  EXPECT_NEAR(ball.transform().position().y, 10 - 9.81f * 0.0004f * 1275, 1e-3f);
  EXPECT_EQ(ball.transform().position().x, 0.0f);
}

// Bodies of each shape dropped onto solid ground come to rest on top of it.
TEST(Bodies, FallOntoGroundAndStopOnTop) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> addShape;
    // Height of the object's origin at rest. The ground's top is y = 0, so this is the distance
    // from the origin down to the lowest point of the shape.
    float restHeight;
  };
  const Case cases[] = {
      {"sphere", [](GameObject& g) { addSphere(g, 0.5f); }, 0.5f},
      {"box",
       [](GameObject& g) {
         addBox(g, {1, 1, 1});
       },
       0.5f},
      {"capsule", [](GameObject& g) { g.addComponent<CapsuleCollider>(); }, 1.0f},
      {"sphere on a child",
       [](GameObject& g) {
         GameObject& child =
             place(g.world(), "Child", g.transform().position() + Vec3{0, -1, 0}, &g);
         // The child has no body of its own, so its sphere has to act for the parent's body. It
         // hangs 1 below the parent and has radius 0.5, which holds the parent at 1.5.
         addSphere(child, 0.5f);
       },
       1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& ground = place(world, "Ground", {0, -0.5f, 0});
    addBox(ground, {20, 1, 20});
    GameObject& faller = place(world, "Faller", {0, 6, 0});
    auto& body = addBody(faller, false);
    // Without this a shape could tip over, and its rest height would no longer be the one in the
    // table.
    body.setConstraints(RigidbodyConstraints::FreezeRotation);
    c.addShape(faller);
    // Starts above the drop height of 6, so the first step already replaces it.
    float lowest = 100;
    // 200 steps are 4 s; the longest drop, 5.5 for the sphere and the box, takes a little over 1
    // s, which leaves time to settle.
    for (int i = 0; i < 200; ++i) {
      physicsStep(world);
      lowest = std::min(lowest, faller.transform().position().y);
    }
    EXPECT_NEAR(faller.transform().position().y, c.restHeight, 1e-3f);
    EXPECT_GT(lowest, c.restHeight - 0.25f);  // never sinks far into the ground
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-4f);
  }
}

TEST(Bodies, WallsStopMotionIntoThemButNotAlongThem) {
  World world;
  GameObject& wall = place(world, "Wall", {1.5f, 0, 0});
  addBox(wall, {2, 10, 10});  // its face is x = 0.5
  GameObject& mover = place(world, "Mover", {-0.2f, 0, 0});
  auto& body = addBody(mover, false, /*gravity=*/false);
  addBox(mover, {1, 1, 1});
  // The mover's front face starts at x = 0.3, 0.2 short of the wall. At 0.06 per step it arrives
  // during the fourth of the ten steps, so the rest run in contact, while z goes on for 2 * 0.2 s
  // = 0.4.
  body.setVelocity({3, 0, 2});
  for (int i = 0; i < 10; ++i) physicsStep(world);
  EXPECT_NEAR(mover.transform().position().x, 0.0f, 1e-4f);  // against the face
  EXPECT_NEAR(body.velocity().x, 0.0f, 1e-5f);
  EXPECT_NEAR(body.velocity().z, 2.0f, 1e-5f);  // no friction
  EXPECT_NEAR(mover.transform().position().z, 0.4f, 1e-4f);
}

TEST(Bodies, OverlappingBodiesShareThePushByMass) {
  World world;
  GameObject& heavy = place(world, "Heavy", {-0.4f, 0, 0});
  addBody(heavy, false, false).setMass(3);
  addSphere(heavy, 0.5f);
  GameObject& light = place(world, "Light", {0.4f, 0, 0});
  addBody(light, false, false);
  addSphere(light, 0.5f);
  // The centres are 0.8 apart and the radii add up to 1, so the overlap is 0.2. Shared against
  // mass 3 to 1, the heavy ball moves 0.05 and the light one 0.15, and a single step removes the
  // whole overlap.
  physicsStep(world);
  EXPECT_NEAR(heavy.transform().position().x, -0.45f, 1e-4f);
  EXPECT_NEAR(light.transform().position().x, 0.55f, 1e-4f);
}

TEST(Bodies, FrozenAxesStayPut) {
  struct Case {
    const char* name;
    RigidbodyConstraints freeze;
    Vec3 velocity, spin;
    Vec3 expectedPosition;
    Vec3 expectedForward;
  };
  // Ten steps of 0.2 s total, gravity on.
  const float fall = -9.81f * 0.0004f * 55;
  // Rows about rotation also freeze the height, so gravity does not move the body. In the last one
  // 2.5 pi per second for 0.2 s is a quarter turn, taking forward from +z to +x; the spin of 3
  // about x and z must have no effect, or forward would tilt.
  const Case cases[] = {
      {"height frozen",
       RigidbodyConstraints::FreezePositionY,
       {1, 0, 0},
       {0, 0, 0},
       {0.2f, 0, 0},
       {0, 0, 1}},
      {"x frozen",
       RigidbodyConstraints::FreezePositionX,
       {1, 0, 2},
       {0, 0, 0},
       {0, fall, 0.4f},
       {0, 0, 1}},
      {"all position frozen",
       RigidbodyConstraints::FreezePosition,
       {1, 1, 1},
       {0, 0, 0},
       {0, 0, 0},
       {0, 0, 1}},
      {"rotation frozen",
       RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY,
       {0, 0, 0},
       {0, 1, 0},
       {0, 0, 0},
       {0, 0, 1}},
      {"only tilt frozen",
       RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ |
           RigidbodyConstraints::FreezePositionY,
       {0, 0, 0},
       {3, mathf::kPi * 2.5f, 3},
       {0, 0, 0},
       {1, 0, 0}},  // turns 90 degrees about y
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& g = place(world, "Body", {0, 0, 0});
    auto& body = addBody(g, false);
    // Angular drag would slow the spin, and the last row would end short of its 90 degrees.
    body.setAngularDrag(0);
    body.setConstraints(c.freeze);
    body.setVelocity(c.velocity);
    body.setAngularVelocity(c.spin);
    for (int i = 0; i < 10; ++i) physicsStep(world);
    expectNear(g.transform().position(), c.expectedPosition, 1e-4f);
    expectNear(g.transform().forward(), c.expectedForward, 1e-3f);
  }
}

// A fast ball and a thin wall: one metre per step against a wall 0.1 thick.
TEST(Bodies, ContinuousDetectionStopsAtThinWallsWhereDiscretePassesThrough) {
  // The start at z = 0.5 matters for the discrete run. The ball stands at 4.5 after four steps and
  // at 5.5 after five, so with radius 0.25 it reaches 4.75 and then begins at 5.25. It does not
  // overlap the wall, which spans 4.95 to 5.05, at the end of either step.
  for (auto mode : {CollisionDetection::Discrete, CollisionDetection::Continuous}) {
    SCOPED_TRACE(mode == CollisionDetection::Discrete ? "discrete" : "continuous");
    World world;
    GameObject& wall = place(world, "Wall", {0, 0, 5});
    addBox(wall, {10, 10, 0.1f});
    auto& wallLog = wall.addComponent<ContactLog>();
    GameObject& ball = place(world, "Ball", {0, 0, 0.5f});
    auto& body = addBody(ball, false, false);
    body.setCollisionDetection(mode);
    addSphere(ball, 0.25f);
    body.setVelocity({0, 0, 50});
    for (int i = 0; i < 10; ++i) physicsStep(world);
    float z = ball.transform().position().z;
    if (mode == CollisionDetection::Discrete) {
      EXPECT_GT(z, 8.0f);
      EXPECT_EQ(wallLog.collisionEnters, 0);
    } else {
      // The wall's near face is at 4.95 and the ball's radius is 0.25, so its centre should stop
      // near 4.70; 0.02 is slack.
      EXPECT_LT(z, 4.95f - 0.25f + 0.02f);
      EXPECT_GT(z, 4.5f);
      EXPECT_NEAR(body.velocity().z, 0.0f, 1e-4f);
      // The ball remains at the wall for the remaining steps, and that contact must not be
      // reported as a new one.
      EXPECT_EQ(wallLog.collisionEnters, 1);
    }
  }
}

TEST(Bodies, ContinuousDetectionStillSlidesAlongTheGround) {
  World world;
  GameObject& ground = place(world, "Ground", {0, -0.5f, 0});
  addBox(ground, {100, 1, 100});
  GameObject& host = place(world, "Host", {0, 1, 0});
  auto& body = addBody(host, false);
  body.setConstraints(RigidbodyConstraints::FreezeRotation);
  body.setCollisionDetection(CollisionDetection::Continuous);
  auto& capsule = host.addComponent<CapsuleCollider>();
  capsule.setRadius(0.3f);
  // Lets the capsule settle on the ground first, so the sliding below starts in contact with it. A
  // sweep that took this contact for an obstacle would hold the host in place.
  for (int i = 0; i < 10; ++i) physicsStep(world);
  for (int i = 0; i < 50; ++i) {
    // Only the horizontal part is overwritten. Keeping the y velocity leaves gravity and the
    // ground contact to act as usual; 50 steps at 15 then cover 15 metres.
    body.setVelocity({0, body.velocity().y, 15});
    physicsStep(world);
  }
  EXPECT_NEAR(host.transform().position().z, 15.0f, 1e-2f);
  EXPECT_NEAR(host.transform().position().y, 1.0f, 1e-3f);
}

TEST(Bodies, ExplosionPushesAwayAndFallsOffToNothingAtTheRadius) {
  struct Case {
    const char* name;
    Vec3 at;
    float lift;
    Vec3 expected;  // velocity change from force 10, radius 4
  };
  // The push falls off in a straight line: at distance 2 of 4 it is 10 * (1 - 2 / 4) = 5. A lift
  // of 2 lowers the point the push comes from to (0, -2, 0), so it points equally along x and y,
  // but the strength still uses the distance to the real centre.
  const float s = 5 / std::sqrt(2.0f);
  const Case cases[] = {
      {"half way out", {2, 0, 0}, 0, {5, 0, 0}},
      {"a quarter out, behind", {0, 0, -1}, 0, {0, 0, -7.5f}},
      {"lifted", {2, 0, 0}, 2, {s, s, 0}},
      {"at the centre", {0, 0, 0}, 0, {0, 10, 0}},
      {"on the radius", {4, 0, 0}, 0, {0, 0, 0}},
      {"beyond the radius", {0, 6, 0}, 3, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& g = place(world, "Body", c.at);
    auto& body = addBody(g, false, false);
    // No step follows, because this mode changes the velocity within the call. At the very centre
    // there is no direction away, and the row expects the full 10 straight up.
    body.addExplosionForce(10, {0, 0, 0}, 4, c.lift, ForceMode::VelocityChange);
    expectNear(body.velocity(), c.expected, 1e-4f);
  }
}

TEST(Bodies, ForceModesScaleByMassAndStep) {
  World world;
  GameObject& g = place(world, "Body", {2, 0, 0});
  auto& body = addBody(g, false, false);
  body.setMass(2);
  body.addExplosionForce(10, {0, 0, 0}, 4);  // a force: acts over the next step
  EXPECT_EQ(body.velocity(), Vec3(0, 0, 0));
  physicsStep(world);
  // Half way out the force is 5, so mass 2 gains 5 / 2 * 0.02 = 0.05 in the step.
  expectNear(body.velocity(), {5.0f / 2 * Time::kFixedStep, 0, 0}, 1e-6f);
  body.setVelocity({0, 0, 0});
  // An impulse is divided by the mass, 4 / 2 = 2, while the velocity change below adds its full 4
  // and brings z to 6.
  body.addForce({0, 0, 4}, ForceMode::Impulse);
  expectNear(body.velocity(), {0, 0, 2}, 1e-6f);
  body.addForce({0, 0, 4}, ForceMode::VelocityChange);
  expectNear(body.velocity(), {0, 0, 6}, 1e-6f);
  body.addForce({0, 0, 50}, ForceMode::Acceleration);
  physicsStep(world);
  // The acceleration ignores mass and adds 50 * 0.02 = 1. That x is still 0 shows that the first
  // force was used up by its own step.
  expectNear(body.velocity(), {0, 0, 7}, 1e-5f);
}

TEST(Bodies, KinematicBodiesIgnoreForcesAndTakeMovePosition) {
  World world;
  GameObject& g = place(world, "Tub", {0, 0, 0});
  auto& body = addBody(g, true);
  body.addForce({100, 0, 0}, ForceMode::VelocityChange);
  body.addExplosionForce(100, {0, 0, -1}, 10, 0, ForceMode::Impulse);
  body.setVelocity({5, 5, 5});
  // One read covers the three calls above: a velocity change, an explosion and a directly set
  // velocity all leave a kinematic body at rest.
  EXPECT_EQ(body.velocity(), Vec3(0, 0, 0));
  body.movePosition({0, 0, 1});
  physicsStep(world);
  expectNear(g.transform().position(), {0, 0, 1}, 1e-6f);
  // The velocity comes from the move itself, 1 metre in 0.02 s. The next step has no new target,
  // so it must fall back to zero and not repeat.
  expectNear(body.velocity(), {0, 0, 50}, 1e-3f);
  physicsStep(world);
  expectNear(body.velocity(), {0, 0, 0}, 1e-6f);
}

TEST(Bodies, KinematicBodyCarriesADynamicOneItPushes) {
  World world;
  GameObject& pusher = place(world, "Pusher", {0, 0, 0});
  addBody(pusher, true);
  addBox(pusher, {1, 1, 1});
  GameObject& crate = place(world, "Crate", {0, 0, 1.05f});
  addBody(crate, false, false);
  addBox(crate, {1, 1, 1});
  for (int i = 0; i < 5; ++i) {
    // The gap between the faces is 0.05, so the first shift of 0.2 already overlaps the crate by
    // 0.15. The pusher is kinematic and does not give way, so the crate has to take the whole
    // correction.
    pusher.transform().translate({0, 0, 0.2f}, true);
    physicsStep(world);
  }
  // The crate is pushed ahead of the pusher, face to face.
  EXPECT_NEAR(crate.transform().position().z - pusher.transform().position().z, 1.0f, 1e-3f);
}

TEST(Bodies, DisabledBodyIsNotSimulatedNorCarriesColliders) {
  World world;
  GameObject& g = place(world, "Body", {0, 5, 0});
  auto& body = addBody(g, false);
  auto& sphere = addSphere(g, 0.5f, true);
  body.setEnabled(false);
  // Disabling the body releases its collider at once, before any step, and enabling it again
  // attaches the same body.
  EXPECT_EQ(sphere.attachedBody(), nullptr);
  physicsStep(world);
  // Compared exactly, since a body left out of the simulation should not have its position written
  // at all.
  EXPECT_EQ(g.transform().position().y, 5.0f);
  body.setEnabled(true);
  EXPECT_EQ(sphere.attachedBody(), &body);
  physicsStep(world);
  EXPECT_LT(g.transform().position().y, 5.0f);
}

TEST(Bodies, BadSettingsAreRefusedWithAMessage) {
  World world;
  GameObject& g = place(world, "Body", {0, 0, 0});
  auto& body = addBody(g, false);
  auto& box = addBox(g, {1, 1, 1});
  auto& sphere = addSphere(g, 1);
  auto& capsule = g.addComponent<CapsuleCollider>();
  const float nan = std::nanf("");
  // The lambdas hold references to the components above and run only in the loop below, so the
  // same objects take every bad setting in turn.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"zero mass", [&] { body.setMass(0); }},
      {"negative drag", [&] { body.setDrag(-1); }},
      {"negative angular drag", [&] { body.setAngularDrag(-1); }},
      {"non-finite force",
       [&] {
         body.addForce({nan, 0, 0});
       }},
      {"non-finite velocity",
       [&] {
         body.setVelocity({0, INFINITY, 0});
       }},
      {"negative explosion radius",
       [&] {
         body.addExplosionForce(1, {0, 0, 0}, -1);
       }},
      {"negative box size",
       [&] {
         box.setSize({1, -1, 1});
       }},
      {"negative sphere radius", [&] { sphere.setRadius(-0.1f); }},
      {"capsule direction 3", [&] { capsule.setDirection(3); }},
      {"negative capsule height", [&] { capsule.setHeight(-2); }},
  };
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    // EXPECT lets the loop go on after a failure, so one run names every setting that was wrongly
    // accepted.
    EXPECT_THROW(call(), std::invalid_argument);
  }
  EXPECT_EQ(body.mass(), 1.0f);  // refused settings change nothing
  // The capsule was given no direction, so 1 is its starting value, and the refused 3 has not
  // replaced it.
  EXPECT_EQ(capsule.direction(), 1);
}

}  // namespace
}  // namespace soak
