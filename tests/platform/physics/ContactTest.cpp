/*
 * Steps small worlds through physics and checks which contact callbacks arrive, in what order and
 * with what data. The tests build a scene with the kit's helpers, attach ContactLog components,
 * step the world and then read the counters or the shared log. Contacts are worked out during the
 * step, so a change to a transform, collider or object shows in the callbacks only once the world
 * is stepped again. Box sizes are full edge lengths while spheres take a radius, and the expected
 * overlaps follow from that. Log comparisons are exact, so the order in which a scene registers
 * its objects is part of what they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"

namespace soak {
namespace {

using namespace testkit;
using Log = std::vector<std::string>;

// A kinematic tub with a trigger box slides along z, 0.5 per step, through a
// person who has a solid sphere and no body. Overlap while 4 < z < 6.
class TubThroughPerson : public ::testing::Test {
 protected:
  // Only personLog writes to the shared log. tubLog and quietLog have no log and just count, so
  // the expected text holds one set of lines although three components listen.
  void SetUp() override {
    tub = &place(world, "Tub", {0, 0, 0});
    addBody(*tub, /*kinematic=*/true);
    addBox(*tub, {1, 1, 1}, /*trigger=*/true);
    tubLog = &tub->addComponent<ContactLog>();
    person = &place(world, "Person", {0, 0, 5});
    addSphere(*person, 0.5f);
    personLog = &person->addComponent<ContactLog>();
    personLog->log = &log;
    quietLog = &person->addComponent<ContactLog>();
    quietLog->setEnabled(false);  // contacts reach disabled components too
  }
  void advance(int steps) {
    for (int i = 0; i < steps; ++i) {
      // The move comes before the step, so the step judges the contact at the new position and the
      // z values in the tests are those after the move.
      tub->transform().translate({0, 0, 0.5f}, true);
      physicsStep(world);
    }
  }

  World world;
  Log log;
  GameObject* tub = nullptr;
  GameObject* person = nullptr;
  ContactLog* tubLog = nullptr;
  ContactLog* personLog = nullptr;
  ContactLog* quietLog = nullptr;
};

TEST_F(TubThroughPerson, EnteredStayedLeftOncePerPassage) {
  // The tub's front face is at 4 + 0.5 = 4.5 and the sphere's near point at 5 - 0.5 = 4.5. A depth
  // of zero is not yet a trigger contact.
  advance(8);  // z = 4: the surfaces just touch
  EXPECT_EQ(personLog->enters, 0);
  advance(1);  // z = 4.5
  EXPECT_EQ(tubLog->enters, 1);
  EXPECT_EQ(personLog->enters, 1);
  // The step that enters sends no "stay"; stays start with the following step.
  EXPECT_EQ(personLog->stays, 0);
  advance(2);  // z = 5, 5.5
  EXPECT_EQ(personLog->stays, 2);
  EXPECT_EQ(personLog->exits, 0);
  advance(1);  // z = 6: apart
  // Five more steps after parting must add nothing, which the totals below confirm for the three
  // listeners.
  advance(5);
  for (ContactLog* l : {tubLog, personLog, quietLog}) {
    EXPECT_EQ(l->enters, 1);
    EXPECT_EQ(l->stays, 2);
    EXPECT_EQ(l->exits, 1);
  }
  // The last overlapping position is z = 5.5, so two stays lie between the enter at 4.5 and the
  // exit at 6.
  EXPECT_EQ(log,
            (Log{"Person enter Tub", "Person stay Tub", "Person stay Tub", "Person exit Tub"}));
  EXPECT_EQ(tubLog->collisionEnters, 0);  // a trigger contact is not a solid one
}

// Nobody sets a velocity here: the body derives it from how far its transform moved. With 0.5 per
// step and an expected 25, the fixed step works out at 0.5 / 25 = 0.02 s.
TEST_F(TubThroughPerson, KinematicBodyReportsTheMotionOfItsTransform) {
  advance(3);
  EXPECT_NEAR(tub->getComponent<Rigidbody>()->velocity().z, 25.0f, 1e-3f);
  EXPECT_NEAR(tub->transform().position().y, 0.0f, 1e-6f);  // no gravity on a kinematic body
}

// All three colliders overlap from the start, but a pair with no Rigidbody on either side is not
// reported, however many steps pass.
TEST(Contacts, NeedABodyOnOneSide) {
  World world;
  GameObject& gate = place(world, "Gate", {0, 0, 0});
  addBox(gate, {2, 2, 2}, true);
  auto& gateLog = gate.addComponent<ContactLog>();
  GameObject& person = place(world, "Person", {0, 0, 0.5f});
  addSphere(person, 0.5f);
  // This box spans z from -1 to 0 and so overlaps the gate too. It never gets a body, which is why
  // the gate's final count is 1 and not 2.
  GameObject& other = place(world, "OtherGate", {0, 0, -0.5f});
  addBox(other, {1, 1, 1}, true);
  for (int i = 0; i < 3; ++i) physicsStep(world);
  EXPECT_EQ(gateLog.enters, 0);
  // A body arriving later makes the contact count.
  addBody(person, true);
  physicsStep(world);
  EXPECT_EQ(gateLog.enters, 1);
}

// A collider on a child without its own Rigidbody counts as part of the nearest body above it,
// here the tub. The callback goes to the collider's own object first and then to the body's
// object.
TEST(Contacts, ChildColliderReportsToItsBodyObjectAndNeverMeetsItsOwnBody) {
  World world;
  Log log;
  GameObject& tub = place(world, "Tub", {0, 0, 0});
  addBody(tub, true);
  addBox(tub, {3, 3, 3}, true);  // holds the seat inside it: same body, so no contact
  tub.addComponent<ContactLog>().log = &log;
  GameObject& seat = place(world, "Seat", {0, 0, 1}, &tub);
  addSphere(seat, 0.5f);
  seat.addComponent<ContactLog>().log = &log;
  // The gem spans z from 1.3 to 1.9. The tub's box ends at 1.5 and the seat's sphere also reaches
  // 1.5, so one step yields two separate contacts, and the tub hears "enter Gem" twice. The gem is
  // told about the seat itself, not about the body that carries it.
  GameObject& gem = place(world, "Gem", {0, 0, 1.6f});
  addSphere(gem, 0.3f, true);
  gem.addComponent<ContactLog>().log = &log;
  physicsStep(world);
  // The gem meets both the tub's volume and the seat; the seat's contact also reaches the tub.
  EXPECT_EQ(log, (Log{"Tub enter Gem", "Gem enter Tub", "Seat enter Gem", "Tub enter Gem",
                      "Gem enter Seat"}));
}

// Fixes two orders: contacts of one kind come in the order their colliders were registered, and
// within a step exits go out before enters. Game code that swaps one zone for another can then
// clear the old state before setting the new one.
TEST(Contacts, OrderedByRegistrationAndLeftBeforeEntered) {
  World world;
  Log log;
  for (const char* name : {"A", "B", "C"}) {
    GameObject& zone = place(world, name, {0, 0, 0});
    addBox(zone, {1, 1, 1}, true);
  }
  GameObject& next = place(world, "Next", {0, 0, 10});
  addBox(next, {1, 1, 1}, true);
  GameObject& tub = place(world, "Tub", {0, 0, 0});
  addBody(tub, true);
  addSphere(tub, 0.2f);
  tub.addComponent<ContactLog>().log = &log;
  physicsStep(world);
  EXPECT_EQ(log, (Log{"Tub enter A", "Tub enter B", "Tub enter C"}));
  log.clear();
  // A jump of 10 leaves three zones and reaches the fourth within a single step, so both kinds of
  // callback fall into the same delivery.
  tub.transform().setPosition({0, 0, 10});
  physicsStep(world);
  EXPECT_EQ(log, (Log{"Tub exit A", "Tub exit B", "Tub exit C", "Tub enter Next"}));
}

// A kinematic tub sits in a gate held by a parent; then the gate drops out in
// one of several ways. No "left" goes out; coming back enters again.
TEST(Contacts, DroppingOutSendsNoLeft) {
  // One way of taking the gate out of play and, where possible, of bringing it back. An empty
  // restore marks a drop that cannot be undone.
  struct Case {
    const char* name;
    std::function<void(World&, GameObject&holder, GameObject&gate)> drop, restore;
  };
  const Case cases[] = {
      {"collider disabled",
       [](World&, GameObject&, GameObject& g) { g.getComponent<BoxCollider>()->setEnabled(false); },
       [](World&, GameObject&, GameObject& g) { g.getComponent<BoxCollider>()->setEnabled(true); }},
      {"object deactivated", [](World&, GameObject&, GameObject& g) { g.setActive(false); },
       [](World&, GameObject&, GameObject& g) { g.setActive(true); }},
      {"parent deactivated", [](World&, GameObject& h, GameObject&) { h.setActive(false); },
       [](World&, GameObject& h, GameObject&) { h.setActive(true); }},
      {"object destroyed", [](World& w, GameObject&, GameObject& g) { w.destroy(g); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& holder = place(world, "Holder", {0, 0, 0});
    GameObject& gate = place(world, "Gate", {0, 0, 0}, &holder);
    addBox(gate, {2, 2, 2}, true);
    auto& gateLog = gate.addComponent<ContactLog>();
    GameObject& tub = place(world, "Tub", {0, 0, 0});
    addBody(tub, true);
    addBox(tub, {1, 1, 1});
    auto& tubLog = tub.addComponent<ContactLog>();
    // The first step enters and the second stays, so the contact is well established before the
    // gate drops out.
    physicsStep(world);
    physicsStep(world);
    ASSERT_EQ(tubLog.enters, 1);
    ASSERT_EQ(tubLog.stays, 1);
    c.drop(world, holder, gate);
    // Several steps are run because a late exit or a leftover stay would be as wrong as an
    // immediate one.
    for (int i = 0; i < 3; ++i) physicsStep(world);
    EXPECT_EQ(tubLog.exits, 0);
    EXPECT_EQ(tubLog.stays, 1);
    // gateLog belongs to the gate, which is gone in the destroyed case, so the checks that read it
    // run only for cases that can come back.
    if (!c.restore) continue;
    EXPECT_EQ(gateLog.exits, 0);
    c.restore(world, holder, gate);
    physicsStep(world);
    // A second enter, not a further stay, shows that the old contact was forgotten while the gate
    // was out and not merely paused.
    EXPECT_EQ(tubLog.enters, 2);
    EXPECT_EQ(gateLog.enters, 2);
    EXPECT_EQ(tubLog.exits, 0);
  }
}

// Callbacks that change the world while contacts are being delivered.
TEST(Contacts, CallbacksMayDestroyDeactivateOrDisable) {
  // An action the tub performs from inside its own enter callback, given the tub's collider and
  // the one it met.
  struct Case {
    const char* name;
    std::function<void(World&, Collider& self, Collider& other)> act;
    int gemEntersExpected;  // how many of the three gems hear their own "entered"
  };
  // Acting on the other gem leaves the remaining contacts alone, so all three gems hear theirs.
  // When the tub takes itself out on the first contact, the two still waiting are dropped, leaving
  // 1. A collider added during delivery takes no part in that step, or the count would go above 3.
  const Case cases[] = {
      {"destroys the other", [](World& w, Collider&, Collider& o) { w.destroy(o.gameObject()); },
       3},
      {"deactivates the other",
       [](World&, Collider&, Collider& o) { o.gameObject().setActive(false); }, 3},
      {"disables its own collider", [](World&, Collider& s, Collider&) { s.setEnabled(false); }, 1},
      {"deactivates itself",
       [](World&, Collider& s, Collider&) { s.gameObject().setActive(false); }, 1},
      {"adds a collider to the other",
       [](World&, Collider&, Collider& o) { addSphere(o.gameObject(), 2.0f, true); }, 3},
  };
  auto count = [](const Log& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Log log;
    // The tub's box spans z from -0.3 to 0.7, so it overlaps all three gems in the first step. The
    // gems overlap one another as well, but have no bodies and so make no contacts among
    // themselves.
    for (float z : {0.0f, 0.2f, 0.4f}) {
      GameObject& gem = place(world, "Gem", {0, 0, z});
      addSphere(gem, 0.3f, true);
      gem.addComponent<ContactLog>().log = &log;
    }
    GameObject& tub = place(world, "Tub", {0, 0, 0.2f});
    addBody(tub, true);
    auto& tubCollider = addBox(tub, {1, 1, 1}, true);
    auto& tubLog = tub.addComponent<ContactLog>();
    // The action runs in the middle of delivery, after ContactLog has counted and logged the
    // contact.
    tubLog.onEnter = [&](Collider& other) { c.act(world, tubCollider, other); };
    physicsStep(world);
    // Gems registered first, so each hears its "entered" before the tub acts.
    EXPECT_EQ(count(log, "Gem enter Tub"), c.gemEntersExpected);
    // Later steps must not make up an exit for a contact that was cut short by its own callback.
    for (int i = 0; i < 3; ++i) physicsStep(world);
    EXPECT_EQ(count(log, "Gem exit Tub"), 0);
    EXPECT_EQ(tubLog.exits, 0);
  }
}

// The ground's top is at y = 0 and the ball's lowest point starts at 0.6 - 0.5 = 0.1, so the ball
// falls a little and then rests. Some of the 20 steps go into the fall, hence only a lower bound
// on stays.
TEST(Contacts, SolidContactsReportCollisionsWithNormalAndBody) {
  World world;
  GameObject& ground = place(world, "Ground", {0, -0.5f, 0});
  addBox(ground, {10, 1, 10});
  auto& groundLog = ground.addComponent<ContactLog>();
  GameObject& ball = place(world, "Ball", {0, 0.6f, 0});
  auto& ballBody = addBody(ball, false);
  addSphere(ball, 0.5f);
  auto& ballLog = ball.addComponent<ContactLog>();
  for (int i = 0; i < 20; ++i) physicsStep(world);
  EXPECT_EQ(ballLog.collisionEnters, 1);
  EXPECT_EQ(groundLog.collisionEnters, 1);
  EXPECT_GE(ballLog.collisionStays, 10);  // resting contact keeps going
  EXPECT_EQ(ballLog.collisionExits, 0);
  // The normal points towards whoever receives the callback: up for the ball, down for the ground.
  EXPECT_NEAR(ballLog.lastCollision.normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(groundLog.lastCollision.normal.y, -1.0f, 1e-4f);
  // The collision describes the other side. The ground has no Rigidbody, so the ball gets an empty
  // one, while the ground gets the ball's.
  EXPECT_FALSE(ballLog.lastCollision.rigidbody);
  EXPECT_EQ(groundLog.lastCollision.rigidbody.get(), &ballBody);
  EXPECT_EQ(groundLog.lastCollision.collider.get(), ball.getComponent<SphereCollider>());
  EXPECT_EQ(ballLog.enters, 0);
  ballBody.setUseGravity(false);
  // The ball's lowest point is now 2.5 above the ground, so one step ends the contact for both
  // sides.
  ball.transform().setPosition({0, 3, 0});
  physicsStep(world);
  EXPECT_EQ(ballLog.collisionExits, 1);
  EXPECT_EQ(groundLog.collisionExits, 1);
}

// Switching isTrigger changes the kind of contact, so the trigger contact gets a proper exit
// before the solid one begins. This differs from disabling the collider, which sends no exit.
TEST(Contacts, ColliderTurningSolidLeavesTheTriggerContactAndHits) {
  World world;
  Log log;
  GameObject& slide = place(world, "Slide", {0, 0, 0});
  auto& slideBox = addBox(slide, {4, 1, 4}, true);
  GameObject& rider = place(world, "Rider", {0, 0.6f, 0});
  // Without gravity, the push out of the slide is all that moves the rider. The slide's top is at
  // 0.5, so the sphere of radius 0.5 ends with its centre at 1.0.
  addBody(rider, false, /*gravity=*/false);
  addSphere(rider, 0.5f);
  rider.addComponent<ContactLog>().log = &log;
  physicsStep(world);
  slideBox.setIsTrigger(false);
  physicsStep(world);
  EXPECT_EQ(log, (Log{"Rider enter Slide", "Rider exit Slide", "Rider hit Slide"}));
  // The now solid slide pushed the rider out on top.
  EXPECT_NEAR(rider.transform().position().y, 1.0f, 1e-3f);
}

// A template's collider is not registered with the physics system; instantiating it registers the
// copy's collider, and destroying the copy takes that one out again.
TEST(Contacts, TemplatesAndTheirCopies) {
  World world;
  GameObject& gemTemplate = world.createTemplate("Gem");
  addSphere(gemTemplate, 0.5f, true);
  auto& physics = world.system<PhysicsSystem>();
  EXPECT_EQ(physics.colliderCount(), 0u);  // templates stay out of play
  GameObject& gem = world.instantiate(gemTemplate, {0, 0, 0}, identityRotation());
  EXPECT_EQ(physics.colliderCount(), 1u);
  GameObject& tub = place(world, "Tub", {0, 0, 0});
  addBody(tub, true);
  addSphere(tub, 0.5f);
  auto& gemLog = gem.addComponent<ContactLog>();
  physicsStep(world);
  EXPECT_EQ(gemLog.enters, 1);
  world.destroy(gem);
  physicsStep(world);
  EXPECT_EQ(physics.colliderCount(), 1u);  // only the tub's
}

}  // namespace
}  // namespace soak

namespace soak {
namespace {

// Two runs of one scene, built at different heap addresses, repeat exactly.
TEST(Contacts, RunsRepeatExactly) {
  // All that a run leaves behind for comparison: the callback lines in order and the final ball
  // positions.
  struct Outcome {
    std::vector<std::string> log;
    std::vector<Vec3> positions;
  };
  // The padding is allocated before the World and held until the run ends, so that the scene's
  // objects land elsewhere on the heap. Any order that depended on pointer values could then
  // differ between runs.
  auto run = [](int padding) {
    std::vector<std::unique_ptr<int[]>> spread;  // shifts later allocations
    for (int i = 0; i < padding; ++i) spread.emplace_back(new int[64 * (i + 1)]);
    World world;
    Outcome out;
    GameObject& ground = testkit::place(world, "Ground", {0, -0.5f, 0});
    testkit::addBox(ground, {6, 1, 6});
    GameObject& zone = testkit::place(world, "Zone", {0, 1, 0});
    testkit::addBox(zone, {3, 2, 3}, true);
    zone.addComponent<testkit::ContactLog>().log = &out.log;
    std::vector<GameObject*> balls;
    // Balls start 0.9 apart in height with a diameter of 0.8, so they begin clear of each other.
    // The small shifts in x and z make them land off centre and knock each other about, which
    // makes the result sensitive to solving order.
    for (int i = 0; i < 8; ++i) {
      GameObject& b =
          testkit::place(world, "Ball" + std::to_string(i),
                         {0.3f * static_cast<float>(i % 3) - 0.3f, 2 + 0.9f * static_cast<float>(i),
                          0.2f * static_cast<float>(i % 2)});
      testkit::addBody(b, false);
      testkit::addSphere(b, 0.4f);
      b.addComponent<testkit::ContactLog>().log = &out.log;
      balls.push_back(&b);
    }
    for (int i = 0; i < 150; ++i) testkit::physicsStep(world);
    for (GameObject* b : balls) out.positions.push_back(b->transform().position());
    return out;
  };
  Outcome first = run(0), second = run(7);
  // Two empty logs would also be equal, so the scene must be shown to produce contacts.
  EXPECT_FALSE(first.log.empty());
  EXPECT_EQ(first.log, second.log);
  // Compared without a tolerance on purpose: the runs must agree to the last bit, not just
  // closely.
  EXPECT_EQ(first.positions, second.positions);
}

}  // namespace
}  // namespace soak
