#include <gtest/gtest.h>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace soak {
namespace {

enum class Mood { Calm, Angry };

class Gadget : public Component {
  SOAK_COMPONENT(Gadget)
  int count = 3;
  std::vector<Ref<GameObject>> targets;
  std::array<int, 3> flags{1, 0, 0};
  Mood mood = Mood::Calm;
  Ref<Gadget> partner;
  static inline float shared = 2.5f;

  int Add(int a, float b) { return count += a + static_cast<int>(b); }
  void Reset() { count = 0; }
  std::string Describe() const { return "gadget " + std::to_string(count); }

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

class ReflectionTest : public ::testing::Test {
 protected:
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
  ASSERT_TRUE(registry.set(g, "targets", Value::ofList({Value::ofRef(Ref<Object>(
                                                            static_cast<Object*>(&a))),
                                                        Value::null()})));
  ASSERT_EQ(g.targets.size(), 2u);
  EXPECT_EQ(g.targets[0].get(), &a);
  EXPECT_FALSE(g.targets[1]);
  EXPECT_FALSE(registry.set(g, "flags", Value::ofList({Value::of(1)})));  // wrong size
  EXPECT_TRUE(registry.set(g, "flags", Value::ofList({Value::of(0), Value::of(1), Value::of(1)})));
  EXPECT_EQ(g.flags[2], 1);
  EXPECT_TRUE(registry.set(g, "mood", Value::of(1)));
  EXPECT_EQ(g.mood, Mood::Angry);
  // A scene object stands for its component of the wanted type.
  ASSERT_TRUE(registry.set(g, "partner",
                           Value::ofRef(Ref<Object>(static_cast<Object*>(&h.gameObject())))));
  EXPECT_EQ(g.partner.get(), &h);
  auto wrong = registry.set(g, "partner", Value::ofRef(Ref<Object>(static_cast<Object*>(&a))));
  EXPECT_EQ(wrong.message, "Gadget.partner: 'a' has no Gadget");
}

TEST_F(ReflectionTest, OperationsAndStatics) {
  auto& g = world.createObject("g").addComponent<Gadget>();
  Value r;
  ASSERT_TRUE(registry.call(g, "Add", {Value::of(2), Value::of(1.0f)}, r));
  EXPECT_EQ(r.i, 6);
  EXPECT_EQ(registry.call(g, "Add", {Value::of(2)}, r).message,
            "Gadget.Add: takes 2 argument(s), got 1");
  EXPECT_EQ(registry.call(g, "Add", {Value::of("x"), Value::of(1)}, r).message,
            "Gadget.Add: argument 1: expected an integer");
  ASSERT_TRUE(registry.call(g, "Describe", {}, r));
  EXPECT_EQ(r.s, "gadget 6");
  ASSERT_TRUE(registry.callOn(g.gameObject(), "", "Reset", {}, r));
  EXPECT_TRUE(r.isNull());
  EXPECT_EQ(g.count, 0);
  EXPECT_FALSE(registry.callOn(g.gameObject(), "", "Fly", {}, r));
  const StaticFieldInfo* s = registry.find("Gadget")->staticField("shared");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->set(Value::of(4)));
  EXPECT_EQ(Gadget::shared, 4.0f);
  auto created = registry.find("Gadget")->create();
  EXPECT_EQ(created->typeName(), "Gadget");
}

}  // namespace
}  // namespace soak
