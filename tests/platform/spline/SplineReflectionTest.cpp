/*
 * Reads, writes and calls spline components purely by name through a TypeRegistry, then checks the
 * effect on the objects themselves. The fixture registers the spline types in a registry of its
 * own, and the test of end bindings uses the global registry, to which it also adds Ramp. Values
 * travel as Value objects, and set and call report failure through a Status whose message is
 * compared word for word. The follower and projector start without a spline, so a test that needs
 * one sets it before placing or projecting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineProjector.h"
#include "platform/spline/SplineTypes.h"

namespace soak {
namespace {

// Values are compared through their description, so one check serves every kind and a failure
// prints both sides legibly.
std::string text(const Value& v) { return describe(v); }

Value ref(Object& o) {
  return Value::ofRef(Ref<Object>(&o));
}

// What the end of a path calls in the tests.
class Ramp : public Component {
  SOAK_COMPONENT(Ramp)
  int drops = 0;
  // Holds the argument of the latest Raise, while drops counts calls. Together they show which
  // operation ran, with what and how often.
  float height = 0;
  void Drop() { ++drops; }
  void Raise(float h) { height = h; }
  static void reflect(TypeBuilder<Ramp>& t) { t.op("Drop", &Ramp::Drop).op("Raise", &Ramp::Raise); }
};

// A straight 100-unit road along +z, a rider following it and a projector.
class SplineReflection : public ::testing::Test {
 protected:
  // The road's middle point at z = 40 makes the spacing uneven, yet the path stays straight and
  // 100 long, so distance still equals z.
  SplineReflection()
      : road(world.createObject("Road").addComponent<Spline>(
            std::vector<Vec3>{{0, 0, 0}, {0, 0, 40}, {0, 0, 100}})),
        rider(world.createObject("Rider")),
        follower(rider.addComponent<SplineFollower>()),
        projector(world.createObject("Shadow").addComponent<SplineProjector>()) {
    registerSplineTypes(types);
  }

  // Uses EXPECT because ASSERT can only return from a void function. A failed read is therefore
  // recorded and the test goes on with whatever v holds.
  Value get(const Component& c, const std::string& field) {
    Value v;
    Status s = types.get(c, field, v);
    EXPECT_TRUE(s) << s.message;
    return v;
  }

  TypeRegistry types;
  World world;
  Spline& road;
  GameObject& rider;
  SplineFollower& follower;
  SplineProjector& projector;
};

TEST_F(SplineReflection, EveryComponentIsRegistered) {
  const std::vector<std::string> expected{"Spline", "SplineFollower", "SplineProjector"};
  ASSERT_EQ(types.names(), expected);
}

TEST_F(SplineReflection, FieldsRoundTripByName) {
  GameObject& gate = world.createObject("Gate");
  auto& loop = world.createObject("Loop").addComponent<Spline>();
  // One binding is a list of four: the object, the component type, the operation and its argument
  // written as text.
  const Value end = Value::ofList(
      {Value::ofList({ref(gate), Value::of("Ramp"), Value::of("Raise"), Value::of("2.5")})});
  struct Case {
    Component* c;
    const char* field;
    Value value;
  };
  // The cases run from top to bottom on shared objects, and the checks after the loop rely on that
  // order: the follower has its spline and offset before its distance is set.
  const Case cases[] = {
      {&loop, "points",
       Value::ofList(
           {Value::of(Vec3(0, 0, 0)), Value::of(Vec3(10, 0, 0)), Value::of(Vec3(10, 0, 10))})},
      {&loop, "closed", Value::of(true)},
      {&loop, "curve", Value::of(2)},
      {&follower, "spline", ref(road)},
      {&follower, "followSpeed", Value::of(12.5f)},
      {&follower, "follow", Value::of(false)},
      {&follower, "reprojectOnFollowChange", Value::of(true)},
      {&follower, "offset", Value::of(Vec2(1.5f, 0.5f))},
      {&follower, "distance", Value::of(30.0f)},
      {&follower, "applyRotation", Value::of(false)},
      {&follower, "endBindings", end},
      {&projector, "spline", ref(road)},
      {&projector, "projectTarget", ref(rider)},
      {&projector, "applyPosition", Value::of(true)},
      {&projector, "applyRotation", Value::of(true)},
  };
  for (const Case& k : cases) {
    Status s = types.set(*k.c, k.field, k.value);
    ASSERT_TRUE(s) << k.field << ": " << s.message;
    // For a reference, the value read back may be the object that was set or a component on it.
    // Other kinds must describe the same as what was written.
    Value back = get(*k.c, k.field);
    // A spline reference reads back as the component the object stood for.
    if (k.value.kind == Value::Kind::Reference)
      EXPECT_TRUE(back.ref.get() == k.value.ref.get() ||
                  &dynamic_cast<Component*>(back.ref.get())->gameObject() == k.value.ref.get())
          << k.field;
    else
      EXPECT_EQ(text(back), text(k.value)) << k.c->typeName() << "." << k.field;
  }
  EXPECT_EQ(follower.spline().get(), &road);
  EXPECT_EQ(loop.curve(), SplineCurve::Linear);
  EXPECT_TRUE(loop.loops());
  // 30 of 100 units gives 0.3. Percent was never written here, it follows from the distance.
  EXPECT_EQ(text(get(follower, "percent")), "0.3");
  // Setting the distance places the rider at once, shifted by the offset.
  EXPECT_EQ(text(Value::of(rider.transform().position())), "(1.5,0.5,30)");
}

TEST_F(SplineReflection, OperationsRunByName) {
  follower.setSpline(Ref<Spline>(road));
  Value r;
  // (3, 0, 42) lies 3 units beside the road, so its nearest point is at distance 42.
  ASSERT_TRUE(types.call(follower, "PlaceNearest", {Value::of(Vec3(3, 0, 42))}, r));
  EXPECT_EQ(text(r), "true");
  EXPECT_EQ(text(get(follower, "distance")), "42");
  // Half of 100 is 50. No offset is set in this test, so the rider sits exactly on the road.
  ASSERT_TRUE(types.call(follower, "SetPercent", {Value::of(0.5f)}, r));
  EXPECT_EQ(text(Value::of(rider.transform().position())), "(0,0,50)");

  projector.spline = Ref<Spline>(road);
  projector.projectTarget = Ref<GameObject>(rider);
  ASSERT_TRUE(types.call(projector, "ProjectNow", {}, r));
  EXPECT_EQ(text(get(projector, "hasResult")), "true");
  EXPECT_EQ(text(get(projector, "distance")), "50");
  EXPECT_EQ(text(get(projector, "tangent")), "(0,0,1)");

  // The new end point at z = 120 lies on the same line and adds 20 to the length of 100.
  ASSERT_TRUE(types.call(road, "AddPoint", {Value::of(Vec3(0, 0, 120))}, r));
  EXPECT_EQ(text(get(road, "length")), "120");
}

TEST_F(SplineReflection, EndBindingsSetByNameRunAtTheEnd) {
  TypeRegistry& global = TypeRegistry::global();
  registerSplineTypes(global);
  global.add<Ramp>();
  SplineFollower::setBindingInvoker(nullptr);
  auto& ramp = world.createObject("Ramp").addComponent<Ramp>();
  auto& own = rider.addComponent<Ramp>();
  // The first binding names its target in full and passes an argument. The second leaves the
  // object null and passes none, as Drop takes no argument.
  const Value list = Value::ofList(
      {Value::ofList(
           {ref(ramp.gameObject()), Value::of("Ramp"), Value::of("Raise"), Value::of("2.5")}),
       Value::ofList({Value::null(), Value::of(""), Value::of("Drop"), Value::null()})});
  ASSERT_TRUE(global.set(follower, "spline", ref(road)));
  ASSERT_TRUE(global.set(follower, "endBindings", list));
  ASSERT_TRUE(global.set(follower, "followSpeed", Value::of(50.0f)));
  // 150 steps of 0.02 s at 50 units a second would cover 150 units, but the road has 100. The end
  // comes after about 100 steps, and the remaining ones show that Drop is not run again.
  for (int i = 0; i < 150; ++i) world.step(0.02f);
  EXPECT_EQ(text(get(follower, "atEnd")), "true");
  EXPECT_EQ(ramp.height, 2.5f);  // the argument is read as the float the operation takes
  EXPECT_EQ(own.drops, 1);       // once, on the follower's own object
}

TEST_F(SplineReflection, BadValuesAreRefusedWithTheirReason) {
  GameObject& nothing = world.createObject("Nothing");
  // NaN passes as a number in a vector, so it has to be refused by the spline's own check on
  // finite points rather than by the type check.
  const float nan = std::nanf("");
  struct Case {
    Component* c;
    const char* field;
    Value value;
    const char* message;
  };
  const Case cases[] = {
      {&road, "points", Value::ofList({Value::of(Vec3(0, 0, 0)), Value::of(Vec3(nan, 0, 1))}),
       "Spline.points: Spline::setPoints: point 1 is not finite"},
      {&road, "points", Value::ofList({Value::of(Vec3(0, 0, 0)), Value::of("far")}),
       "Spline.points: item 1: expected a vector x,y,z"},
      {&road, "curve", Value::of(3),
       "Spline.curve: expected 0..2 (0 Centripetal, 1 Uniform, 2 Linear), got 3"},
      {&follower, "spline", ref(nothing), "SplineFollower.spline: 'Nothing' has no Spline"},
      {&follower, "followSpeed", Value::of(true), "SplineFollower.followSpeed: expected a number"},
      {&follower, "percent", Value::of(0.5f), "SplineFollower.percent is private (read only)"},
      {&projector, "projectTarget", Value::of("Rider"),
       "SplineProjector.projectTarget: expected an object reference"},
  };
  for (const Case& k : cases) EXPECT_EQ(types.set(*k.c, k.field, k.value).message, k.message);
  // Both refused point lists had two points, so a count of three shows that neither replaced the
  // road.
  EXPECT_EQ(road.points().size(), 3u);
  Value r;
  // Arguments are counted from 1 in these messages, whereas list items and points are counted from
  // 0: "point 1" above is the second point, "argument 1" here is the first argument.
  EXPECT_EQ(types.call(follower, "PlaceNearest", {Value::of(1.0f)}, r).message,
            "SplineFollower.PlaceNearest: argument 1: expected a vector x,y,z");
  EXPECT_EQ(types.call(road, "AddPoint", {Value::of(Vec3(0, nan, 0))}, r).message,
            "Spline.AddPoint: Spline::addPoint: point is not finite");
}

}  // namespace
}  // namespace soak
