/*
 * Drives the navigation components by field and operation name through the type registry, with
 * Value objects in place of their C++ methods. A write passes from types.set through conversion of
 * the Value to the component, and a failure on the way comes back as a Status with a message.
 * types.call keeps two results apart: the Status tells whether the call ran, and the out parameter
 * holds what the operation returned. Each test starts with a fresh registry, island and agent, and
 * none steps the world, so the reads show immediate effects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavTypes.h"

namespace soak {
namespace {

// Values are compared through their description, which also gives a readable message when a
// comparison fails.
std::string text(const Value& v) { return describe(v); }

// Builds the list form that the "points" field and AddPolygon take: one vector2 Value per corner,
// in the order given.
Value corners(std::initializer_list<Vec2> points) {
  std::vector<Value> out;
  for (Vec2 p : points) out.push_back(Value::of(p));
  return Value::ofList(std::move(out));
}

// A 40 x 40 island at height 1, and a walker in its middle.
class NavReflection : public ::testing::Test {
 protected:
  // The references are bound from world, so world must stay declared above them: members are
  // initialised in declaration order, whatever order this list has.
  NavReflection()
      : area(world.createObject("Island").addComponent<NavArea>(
            std::vector<Vec2>{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, 1.0f)),
        walker(world.createObject("Walker")),
        agent(walker.addComponent<NavAgent>()) {
    walker.transform().setPosition({0, 1, 0});
    registerNavTypes(types);
  }

  // The check is an EXPECT because ASSERT macros need a function returning void. After a failed
  // read the caller gets whatever v holds, so the comparison that follows may fail as well.
  Value get(const Component& c, const std::string& field) {
    Value v;
    Status s = types.get(c, field, v);
    EXPECT_TRUE(s) << s.message;
    return v;
  }

  TypeRegistry types;
  World world;
  NavArea& area;
  GameObject& walker;
  NavAgent& agent;
};

TEST_F(NavReflection, EveryComponentIsRegistered) {
  const std::vector<std::string> expected{"NavAgent", "NavArea"};
  // The list must match exactly, so registering a further navigation component means adding its
  // name here.
  ASSERT_EQ(types.names(), expected);
}

TEST_F(NavReflection, FieldsRoundTripByName) {
  struct Case {
    Component* c;
    const char* field;
    Value value;
  };
  const Case cases[] = {
      {&area, "points", corners({{0, 0}, {8, 0}, {8, 6}, {0, 6}})},
      {&area, "height", Value::of(2.5f)},
      {&area, "kind", Value::of(3)},
      {&agent, "speed", Value::of(6.0f)},
      {&agent, "acceleration", Value::of(12.0f)},
      {&agent, "angularSpeed", Value::of(360.0f)},
      {&agent, "stoppingDistance", Value::of(0.5f)},
      {&agent, "updateRotation", Value::of(false)},
      {&agent, "areaMask", Value::of(8)},
      {&agent, "isStopped", Value::of(true)},
      {&agent, "velocity", Value::of(Vec3(1, 0, 2))},
  };
  // The rows run in order on the same two components, so earlier writes are still in force for
  // later rows. A failed set ends the test, since reading that field back would say nothing.
  for (const Case& k : cases) {
    Status s = types.set(*k.c, k.field, k.value);
    ASSERT_TRUE(s) << k.field << ": " << s.message;
    EXPECT_EQ(text(get(*k.c, k.field)), text(k.value)) << k.c->typeName() << "." << k.field;
  }
  EXPECT_EQ(area.polygons().size(), 1u);  // the one polygon replaced the island's
  EXPECT_EQ(agent.areaMask, 8u);
  // Every kind is -1 by name.
  ASSERT_TRUE(types.set(agent, "areaMask", Value::of(-1)));
  // The mask is unsigned but travels as a signed int: -1 has every bit set, and the full mask
  // reads back as -1.
  EXPECT_EQ(agent.areaMask, NavSystem::kAllAreas);
  EXPECT_EQ(text(get(agent, "areaMask")), "-1");
}

TEST_F(NavReflection, SeveralPolygonsGoByNameAsAListOfCornerLists) {
  const Value two = Value::ofList(
      {corners({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), corners({{10, 0}, {14, 0}, {14, 4}})});
  ASSERT_TRUE(types.set(area, "polygons", two));
  EXPECT_EQ(types.find("NavArea")->field("polygons")->typeLabel, "list of list of vector2");
  ASSERT_EQ(area.polygons().size(), 2u);
  // The second polygon has three corners and the first has four, so mixing up their order or their
  // corner counts would show here.
  EXPECT_EQ(area.polygons()[1], (std::vector<Vec2>{{10, 0}, {14, 0}, {14, 4}}));
  EXPECT_EQ(text(get(area, "polygons")), text(two));
  EXPECT_EQ(text(get(area, "polygonCount")), "2");
  // The one-polygon form reads the first and, written, replaces them all.
  EXPECT_EQ(text(get(area, "points")), text(corners({{0, 0}, {4, 0}, {4, 4}, {0, 4}})));
  ASSERT_TRUE(types.set(area, "points", corners({{0, 0}, {2, 0}, {2, 2}})));
  EXPECT_EQ(area.polygons().size(), 1u);
  // An empty list clears the ground.
  ASSERT_TRUE(types.set(area, "points", Value::ofList({})));
  EXPECT_TRUE(area.polygons().empty());
}

TEST_F(NavReflection, OperationsRunByName) {
  Value r;
  ASSERT_TRUE(types.call(agent, "SetDestination", {Value::of(Vec3(0, 1, 30))}, r));
  EXPECT_EQ(text(r), "true");
  EXPECT_EQ(text(get(agent, "destination")), "(0,1,20)");  // the nearest walkable point
  // The agent stands at z 0 and the target z 30 was pulled back to the island's edge at z 20,
  // which leaves 20 to walk.
  EXPECT_EQ(text(get(agent, "remainingDistance")), "20");
  EXPECT_EQ(text(get(agent, "hasDestination")), "true");
  ASSERT_TRUE(types.call(agent, "ResetPath", {}, r));
  EXPECT_EQ(text(get(agent, "hasDestination")), "false");
  ASSERT_TRUE(types.call(agent, "Warp", {Value::of(Vec3(30, 0, 5))}, r));
  // Warp also lands on the nearest ground: x 30 is pulled in to 20 and height 0 is raised to the
  // island's 1, while z 5 is kept.
  EXPECT_EQ(text(Value::of(walker.transform().position())), "(20,1,5)");

  // Unlike writing "points", this operation adds to the ground that is there, so the island's one
  // polygon becomes two.
  ASSERT_TRUE(types.call(area, "AddPolygon", {corners({{30, 0}, {35, 0}, {35, 5}})}, r));
  EXPECT_EQ(area.polygons().size(), 2u);
  ASSERT_TRUE(types.call(area, "ClearPolygons", {}, r));
  ASSERT_TRUE(types.call(agent, "SetDestination", {Value::of(Vec3(0, 1, 0))}, r));
  // The call itself succeeded, as asserted above; the refusal is in the returned value, not in the
  // Status.
  EXPECT_EQ(text(r), "false");  // no ground left to walk on
}

TEST_F(NavReflection, BadValuesAreRefusedWithTheirReason) {
  struct Case {
    Component* c;
    const char* field;
    Value value;
    const char* message;
  };
  // Each message starts with the type and field name. A value of the wrong form is followed by
  // what was expected, and a value the component refuses by the component's own message, so
  // rewording that text breaks these rows.
  const Case cases[] = {
      {&area, "points", corners({{0, 0}, {1, 1}}),
       "NavArea.points: WalkableRegion::addPolygon: a polygon needs three corners or more"},
      {&area, "polygons",
       Value::ofList({corners({{0, 0}, {4, 0}, {4, 4}}), corners({{1, 1}, {2, 2}, {3, 3}})}),
       "NavArea.polygons: WalkableRegion::addPolygon: the polygon has no area"},
      {&area, "polygons", Value::ofList({corners({{0, 0}, {4, 0}, {4, 4}}), Value::of(1)}),
       "NavArea.polygons: item 1: expected a list"},
      {&area, "points", Value::of(Vec2(0, 0)), "NavArea.points: expected a list"},
      {&area, "kind", Value::of(32), "NavArea.kind: NavArea::setKind: kind 32 is outside 0..31"},
      {&agent, "speed", Value::of(-1.0f),
       "NavAgent.speed: NavAgent::setSpeed: the value must be finite and 0 or more"},
      {&agent, "velocity", Value::of("fast"), "NavAgent.velocity: expected a vector x,y,z"},
      {&agent, "arrived", Value::of(true), "NavAgent.arrived is private (read only)"},
  };
  for (const Case& k : cases) EXPECT_EQ(types.set(*k.c, k.field, k.value).message, k.message);
  EXPECT_EQ(area.polygons().size(), 1u);  // refused ground leaves the island as it was
  // The fixture sets no speed, so 3.5 is what a new agent carries, and the refused -1 has not
  // replaced it.
  EXPECT_EQ(agent.speed(), 3.5f);
  Value r;
  // Only the height is NaN here, so a check of x and z alone would let this target through.
  EXPECT_EQ(types.call(agent, "SetDestination", {Value::of(Vec3(0, std::nanf(""), 0))}, r).message,
            "NavAgent.SetDestination: NavAgent::setDestination: target is not finite");
}

}  // namespace
}  // namespace soak
