/*
 * Checks that components can be described at run time and then read, written and called by name.
 * Gadget, Counted and Dial list their members in a static reflect function; a TypeRegistry runs it
 * when the type is first looked up, and get, set, call and callOn then work on live components
 * made in a World. A refusal comes back as a result that tests false and carries a message, which
 * the tests compare word for word. Within a test the order of calls matters, since later
 * expectations build on values that earlier calls left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace soak {
namespace {

// Calm is 0 and Angry is 1. The enum test sets mood by that number, so reordering the two would
// break it.
enum class Mood { Calm, Angry };

class Gadget : public Component {
  SOAK_COMPONENT(Gadget)
  int count = 3;
  std::vector<Ref<GameObject>> targets;
  std::array<int, 3> flags{1, 0, 0};
  Mood mood = Mood::Calm;
  Ref<Gadget> partner;
  static inline float shared = 2.5f;

  // Adds the whole part of b, as the cast drops the fraction: from a count of 3, Add(2, 1.0f)
  // stores and returns 6. The parameters differ in type, so a call by name has to convert each
  // argument separately.
  int Add(int a, float b) { return count += a + static_cast<int>(b); }
  void Reset() { count = 0; }
  std::string Describe() const { return "gadget " + std::to_string(count); }

  // The strings are the names that look-ups use, tied here to member pointers. As a member of
  // Gadget this function may take the address of the private secret; Access::Private then leaves
  // it readable by name but refuses writes.
  static void reflect(TypeBuilder<Gadget>& t) {
    t.field("count", &Gadget::count)
        .field("targets", &Gadget::targets)
        .field("flags", &Gadget::flags)
        .field("mood", &Gadget::mood)
        .field("partner", &Gadget::partner)
        .field("secret", &Gadget::secret, Access::Private)
        .staticField("shared", &Gadget::shared)
        .op("Add", &Gadget::Add)
        .op("Reset", &Gadget::Reset)
        .op("Describe", &Gadget::Describe);
  }

 private:
  float secret = 7;
};

// Counts how often it is described, and registers another type while it is.
class Counted : public Component {
  SOAK_COMPONENT(Counted)
  int value = 1;
  static inline int described = 0;
  static inline TypeRegistry* registry = nullptr;  // the one describing it
  // Dereferences registry, so that pointer must be set before Counted is first looked up. The adds
  // run while the registry is still describing this type, so it has to bear being changed from
  // inside its own look-up.
  static void reflect(TypeBuilder<Counted>& t) {
    ++described;
    registry->add<Counted>();  // itself again: harmless
    registry->add<Gadget>();   // another, registered while this one is described
    t.field("value", &Counted::value);
  }
};

// A type is described once, when it is first looked up, and not when registered: whatever
// order the look-ups come in, each finds the whole description.
TEST(TypeRegistryTest, TypesAreDescribedOnceOnTheirFirstLookUp) {
  TypeRegistry registry;
  Counted::described = 0;
  Counted::registry = &registry;
  registry.add<Counted>();
  registry.add<Counted>();
  EXPECT_EQ(Counted::described, 0) << "registering describes nothing";
  // Gadget is not among the names yet: it is added when Counted's reflect runs, and nothing has
  // been looked up so far.
  EXPECT_EQ(registry.names(), std::vector<std::string>{"Counted"});
  const TypeInfo* counted = registry.find("Counted");
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(Counted::described, 1);
  ASSERT_NE(counted->field("value"), nullptr);
  EXPECT_EQ(registry.find("Counted"), counted);
  EXPECT_EQ(Counted::described, 1) << "described once";
  const TypeInfo* gadget = registry.find("Gadget");
  ASSERT_NE(gadget, nullptr) << "registered while Counted was described";
  EXPECT_NE(gadget->operation("Add"), nullptr);
  EXPECT_EQ(registry.find("Nothing"), nullptr);
  EXPECT_EQ(registry.findToExtend("Nothing"), nullptr);
}

class ReflectionTest : public ::testing::Test {
 protected:
  // Gives each test a registry that knows Gadget; the description itself waits for that test's
  // first look-up.
  void SetUp() override { registry.add<Gadget>(); }
  TypeRegistry registry;
  World world;
};

TEST_F(ReflectionTest, FieldsReadAndWriteByName) {
  auto& g = world.createObject("g").addComponent<Gadget>();
  Value v;
  ASSERT_TRUE(registry.get(g, "count", v));
  EXPECT_EQ(v.i, 3);
  ASSERT_TRUE(registry.set(g, "count", Value::of(9)));
  EXPECT_EQ(g.count, 9);
  EXPECT_TRUE(registry.set(g, "count", Value::of(4.0f)));  // a whole float is an int
  EXPECT_FALSE(registry.set(g, "count", Value::of(4.5f)));
  // The result is kept because it serves twice: it tests false, and its message names the member
  // and the reason.
  auto bad = registry.set(g, "count", Value::of("x"));
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.message, "Gadget.count: expected an integer");
  ASSERT_TRUE(registry.get(g, "secret", v));
  EXPECT_EQ(v.f, 7.0f);
  EXPECT_EQ(registry.set(g, "secret", Value::of(1.0f)).message,
            "Gadget.secret is private (read only)");
  EXPECT_EQ(registry.get(g, "nothing", v).message, "Gadget has no field nothing");
}

TEST_F(ReflectionTest, ListsArraysEnumsAndReferences) {
  auto& a = world.createObject("a");
  auto& g = world.createObject("g").addComponent<Gadget>();
  auto& h = world.createObject("h").addComponent<Gadget>();
  // A null in the list becomes an empty handle and keeps its place, so the vector ends up with two
  // entries and not one.
  ASSERT_TRUE(registry.set(g, "targets", Value::ofList({Value::ofRef(Ref<Object>(
                                                            static_cast<Object*>(&a))),
                                                        Value::null()})));
  ASSERT_EQ(g.targets.size(), 2u);
  EXPECT_EQ(g.targets[0].get(), &a);
  EXPECT_FALSE(g.targets[1]);
  // The array always has three places, so the list must bring three values; the vector above takes
  // the size of its list instead.
  EXPECT_FALSE(registry.set(g, "flags", Value::ofList({Value::of(1)})));  // wrong size
  EXPECT_TRUE(registry.set(g, "flags", Value::ofList({Value::of(0), Value::of(1), Value::of(1)})));
  EXPECT_EQ(g.flags[2], 1);
  EXPECT_TRUE(registry.set(g, "mood", Value::of(1)));
  EXPECT_EQ(g.mood, Mood::Angry);
  // A scene object stands for its component of the wanted type.
  ASSERT_TRUE(registry.set(g, "partner",
                           Value::ofRef(Ref<Object>(static_cast<Object*>(&h.gameObject())))));
  EXPECT_EQ(g.partner.get(), &h);
  // The object a carries no Gadget, so it cannot stand for one. The message quotes the object's
  // name to show which reference was wrong.
  auto wrong = registry.set(g, "partner", Value::ofRef(Ref<Object>(static_cast<Object*>(&a))));
  EXPECT_EQ(wrong.message, "Gadget.partner: 'a' has no Gadget");
}

TEST_F(ReflectionTest, OperationsAndStatics) {
  auto& g = world.createObject("g").addComponent<Gadget>();
  Value r;
  // 3 + 2 + 1 = 6, and the operation's return value arrives in r.
  ASSERT_TRUE(registry.call(g, "Add", {Value::of(2), Value::of(1.0f)}, r));
  EXPECT_EQ(r.i, 6);
  EXPECT_EQ(registry.call(g, "Add", {Value::of(2)}, r).message,
            "Gadget.Add: takes 2 argument(s), got 1");
  // Arguments are numbered from 1 in the message. Neither refused call runs the operation, as
  // Describe still reports 6 below.
  EXPECT_EQ(registry.call(g, "Add", {Value::of("x"), Value::of(1)}, r).message,
            "Gadget.Add: argument 1: expected an integer");
  ASSERT_TRUE(registry.call(g, "Describe", {}, r));
  EXPECT_EQ(r.s, "gadget 6");
  // callOn starts from the game object and finds the component that has the operation. Before the
  // call r holds the text from Describe, so the null afterwards shows that a void operation clears
  // it.
  ASSERT_TRUE(registry.callOn(g.gameObject(), "", "Reset", {}, r));
  EXPECT_TRUE(r.isNull());
  EXPECT_EQ(g.count, 0);
  EXPECT_FALSE(registry.callOn(g.gameObject(), "", "Fly", {}, r));
  const StaticFieldInfo* s = registry.find("Gadget")->staticField("shared");
  ASSERT_NE(s, nullptr);
  // The integer 4 is converted to the field's float type. No component is passed because shared is
  // static, and for the same reason the new value stays in place after this test ends.
  EXPECT_TRUE(s->set(Value::of(4)));
  EXPECT_EQ(Gadget::shared, 4.0f);
  auto created = registry.find("Gadget")->create();
  EXPECT_EQ(created->typeName(), "Gadget");
}

// A component whose Component part is not at its start, with members reached
// through setters that refuse values by throwing.
struct Padding {
  // With data and a virtual destructor in the first base, the Component part sits further into a
  // Dial, so a pointer to it must be adjusted before a Dial member is reached. The first number is
  // checked later to show that no write landed here.
  double pad[3] = {1, 2, 3};
  virtual ~Padding() = default;
};

class Dial : public Padding, public Component {
  SOAK_COMPONENT(Dial)
  int count = 5;  // the same name and type as Gadget's, at another offset
  float level() const { return level_; }
  // Checks before it assigns, so a refused value leaves the old level in place. The text of the
  // exception becomes the end of the registry's message.
  void setLevel(float v) {
    if (v < 0) throw std::invalid_argument("a level is never below 0");
    level_ = v;
  }
  void Fail() { throw std::runtime_error("the dial is stuck"); }
  int Add(int a, float b) { return count += a + static_cast<int>(b); }

  static void reflect(TypeBuilder<Dial>& t) {
    // Captured by value below, because the label getter is called after this function has
    // returned.
    const std::string unit = " turns";  // a capture too large to keep inline
    // The properties take their functions in different forms: member functions for level, lambdas
    // for label, a std::function for full and a plain static function for half. The setters of
    // full and half are empty, which makes both read only. Setting label stores the length of the
    // text in count, so "abc" gives 3.
    t.field("count", &Dial::count)
        .property<float>("level", &Dial::level, &Dial::setLevel)
        .property<std::string>(
            "label", [unit](const Dial& d) { return std::to_string(d.count) + unit; },
            [](Dial& d, const std::string& s) { d.count = static_cast<int>(s.size()); })
        .property<bool>("full", std::function<bool(const Dial&)>(
                                    [](const Dial& d) { return d.level_ >= 1; }),
                        {}, Access::Private)
        .property<float>("half", halfOf, std::function<void(Dial&, const float&)>{})
        .op("Fail", &Dial::Fail)
        .op("Add", &Dial::Add);
  }

 private:
  static float halfOf(const Dial& d) { return d.level_ / 2; }
  float level_ = 0.5f;
};

TEST_F(ReflectionTest, PropertiesGoThroughTheirFunctionsAndSayWhyTheyRefuse) {
  registry.add<Dial>();
  auto& d = world.createObject("d").addComponent<Dial>();
  auto& g = world.createObject("g").addComponent<Gadget>();
  Value v;
  // Members of one type share their functions across classes; each still reads its own.
  ASSERT_TRUE(registry.set(d, "count", Value::of(8)));
  // The two counts get different values, so that an access at the other class's offset would show
  // in the checks below.
  ASSERT_TRUE(registry.set(g, "count", Value::of(2)));
  EXPECT_EQ(d.count, 8);
  EXPECT_EQ(g.count, 2);
  EXPECT_EQ(d.pad[0], 1);  // the other base is untouched
  ASSERT_TRUE(registry.get(d, "count", v));
  EXPECT_EQ(v.i, 8);

  ASSERT_TRUE(registry.set(d, "level", Value::of(2)));
  EXPECT_EQ(d.level(), 2.0f);
  EXPECT_EQ(registry.set(d, "level", Value::of(-1.0f)).message,
            "Dial.level: a level is never below 0");
  EXPECT_EQ(d.level(), 2.0f);
  EXPECT_EQ(registry.set(d, "level", Value::of("high")).message, "Dial.level: expected a number");

  ASSERT_TRUE(registry.get(d, "label", v));
  EXPECT_EQ(v.s, "8 turns");
  ASSERT_TRUE(registry.set(d, "label", Value::of("abc")));
  EXPECT_EQ(d.count, 3);

  // level is still 2 after the two refused writes, so full reads true here and half reads 1 below.
  ASSERT_TRUE(registry.get(d, "full", v));
  EXPECT_TRUE(v.b);
  EXPECT_EQ(registry.set(d, "full", Value::of(false)).message, "Dial.full is private (read only)");
  // An empty setter leaves a field that scene files cannot write either.
  ASSERT_TRUE(registry.get(d, "half", v));
  EXPECT_EQ(v.f, 1.0f);
  EXPECT_FALSE(registry.find("Dial")->field("half")->set);
  EXPECT_EQ(registry.setFromScene(d, "half", Value::of(1)).message,
            "Dial.half is private (read only)");

  Value r;
  // The exception thrown inside Fail does not reach the caller; its text comes back in the result.
  EXPECT_EQ(registry.call(d, "Fail", {}, r).message, "Dial.Fail: the dial is stuck");
  // Setting label left the count at 3, so 3 + 1 + 1 = 5, while the Gadget below goes from 2 to 4.
  // The whole number 1 is accepted for the float parameter too.
  ASSERT_TRUE(registry.call(d, "Add", {Value::of(1), Value::of(1)}, r));
  EXPECT_EQ(r.i, 5);
  ASSERT_TRUE(registry.call(g, "Add", {Value::of(1), Value::of(1)}, r));
  EXPECT_EQ(r.i, 4);
  EXPECT_EQ(registry.find("Dial")->operation("Add")->argLabels,
            (std::vector<std::string>{"int", "float"}));
  // Copies of the registered entries keep working (the registry's vectors move them).
  const FieldInfo copy = *registry.find("Dial")->field("label");
  EXPECT_EQ(copy.get(d).s, "5 turns");  // Add made the count 5
}

}  // namespace
}  // namespace soak
