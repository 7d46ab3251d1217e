/*
 * Drives an Animator purely by names, through a type registry: fields are read and written as
 * Values, operations are called with argument lists, and refusals come back as a Status with a
 * message. The fixture fills a world's library with two controllers, because the controller field
 * is set by name and looked up there. Its get and call helpers fail the test on a bad Status,
 * while tests of refusals use the registry directly. One test goes the other way and lets a clip
 * event call an operation on another component of the same object.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorLibrary.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace soak {
namespace {

// Turns a Value into text so that values of different kinds can be compared in one way. Strings
// come out in quotes, hence the escaped quotes in the expectations.
std::string text(const Value& v) { return describe(v); }

// What a clip's marked moment calls in the tests.
class Landing : public Component {
  SOAK_COMPONENT(Landing)
  std::vector<int> landed;
  // Records the argument instead of counting calls, so one check covers both how often the event
  // fired and what it carried.
  void FallFinish(int height) { landed.push_back(height); }
  static void reflect(TypeBuilder<Landing>& t) { t.op("FallFinish", &Landing::FallFinish); }
};

// A person with an animator, and the world's library holding two controllers.
class AnimReflection : public ::testing::Test {
 protected:
  AnimReflection()
      : person(world.createObject("Person")), animator(person.addComponent<Animator>()) {
    auto people = std::make_shared<AnimatorController>("People");
    people->addBool("walking").addFloat("pace", 1).addInteger("mood", 0).addTrigger("jump");
    people->addState("Idle", std::make_shared<AnimationClip>("idle", 1.0f, true));
    people->addState("Walk", std::make_shared<AnimationClip>("walk", 1.0f, true));
    people->addState("Jump", std::make_shared<AnimationClip>("jump", 0.5f, false));
    AnimatorTransition jump;
    // Jump can be entered from any state, so the trigger test works from Walk without a link of
    // its own.
    jump.from = std::string(AnimatorTransition::kAnyState);
    jump.to = "Jump";
    jump.conditions = {AnimatorCondition::trigger("jump")};
    people->addTransition(jump);
    auto host = std::make_shared<AnimatorController>("Host");
    host->addState("Wave", std::make_shared<AnimationClip>("wave", 2.0f, true));
    world.system<AnimatorLibrary>().addController(people);
    world.system<AnimatorLibrary>().addController(host);
    // Registers into the fixture's own registry, which keeps the list of names exact: the first
    // test expects Animator and nothing else.
    registerAnimTypes(types);
  }

  Value get(const Component& c, const std::string& field) {
    Value v;
    Status s = types.get(c, field, v);
    EXPECT_TRUE(s) << s.message;
    return v;
  }
  Value call(const std::string& op, std::vector<Value> args) {
    Value r;
    Status s = types.call(animator, op, args, r);
    EXPECT_TRUE(s) << s.message;
    return r;
  }

  TypeRegistry types;
  // Must stay declared above person and animator. Members are initialised in declaration order,
  // and both references are taken from objects created in this world.
  World world;
  GameObject& person;
  Animator& animator;
};

TEST_F(AnimReflection, TheAnimatorIsRegisteredAndItsDefaultsWriteBack) {
  ASSERT_EQ(types.names(), std::vector<std::string>{"Animator"});
  // Each default that can be read must also be accepted when written back, including that of an
  // animator without a controller. Fields without a setter are read only and are just read.
  for (const FieldInfo& f : types.find("Animator")->fields) {
    Value v = get(animator, f.name);
    if (f.set) {
      EXPECT_TRUE(types.set(animator, f.name, v)) << f.name << " = " << text(v);
    }
  }
}

TEST_F(AnimReflection, FieldsRoundTripByName) {
  struct Case {
    const char* field;
    Value value;
  };
  // The order matters for what follows: Host comes last, so its state Wave is current, and the
  // speed of 1.5 is still in force when the time is checked.
  const Case cases[] = {
      {"controller", Value::of("People")},  {"avatar", Value::of("FemaleAvatar")},
      {"applyRootMotion", Value::of(true)}, {"speed", Value::of(1.5f)},
      {"controller", Value::of("Host")},
  };
  for (const Case& k : cases) {
    Status s = types.set(animator, k.field, k.value);
    ASSERT_TRUE(s) << k.field << ": " << s.message;
    EXPECT_EQ(text(get(animator, k.field)), text(k.value)) << k.field;
  }
  EXPECT_EQ(text(get(animator, "currentState")), "\"Wave\"");
  for (int i = 0; i < 4; ++i) world.step(0.25f);
  EXPECT_EQ(text(get(animator, "normalizedTime")), "0.75");  // 1 s at speed 1.5 of a 2 s clip
  // An empty name removes the controller.
  ASSERT_TRUE(types.set(animator, "controller", Value::of("")));
  EXPECT_EQ(animator.controller(), nullptr);
}

TEST_F(AnimReflection, ParametersAndStatesByName) {
  ASSERT_TRUE(types.set(animator, "controller", Value::of("People")));
  call("SetBool", {Value::of("walking"), Value::of(true)});
  call("SetFloat", {Value::of("pace"), Value::of(2.5f)});
  call("SetInteger", {Value::of("mood"), Value::of(3)});
  EXPECT_EQ(text(call("GetBool", {Value::of("walking")})), "true");
  EXPECT_EQ(text(call("GetFloat", {Value::of("pace")})), "2.5");
  EXPECT_EQ(text(call("GetInteger", {Value::of("mood")})), "3");

  EXPECT_EQ(text(call("Play", {Value::of("Walk")})), "true");
  EXPECT_EQ(text(call("IsInState", {Value::of("Walk")})), "true");
  EXPECT_EQ(text(call("Play", {Value::of("Swim")})), "false");  // no such state

  // Setting and resetting happen before any step, so no transition gets to see the trigger. The
  // later set without a reset shows that the link itself works.
  call("SetTrigger", {Value::of("jump")});
  call("ResetTrigger", {Value::of("jump")});
  world.step(0.1f);
  EXPECT_EQ(animator.currentStateName(), "Walk");  // the reset trigger fired nothing
  call("SetTrigger", {Value::of("jump")});
  world.step(0.1f);
  EXPECT_EQ(text(get(animator, "currentState")), "\"Jump\"");
}

TEST_F(AnimReflection, MarkedMomentsCallRegisteredOperations) {
  // The event is dispatched through the global registry, so Landing is added there and not to the
  // fixture's own one.
  TypeRegistry::global().add<Landing>();
  auto fall = std::make_shared<AnimationClip>("fall", 1.0f, false);
  // With steps of 0.25 s the moment at 0.5 s is reached in the second step. The clip does not loop
  // and four steps play it to its end, so exactly one 7 is recorded.
  fall->addEvent({0.5f, "FallFinish", 7});
  auto c = std::make_shared<AnimatorController>("Faller");
  c->addState("Fall", fall);
  auto& landing = person.addComponent<Landing>();
  animator.setController(c);
  for (int i = 0; i < 4; ++i) world.step(0.25f);
  EXPECT_EQ(landing.landed, std::vector<int>{7});
}

TEST_F(AnimReflection, BadValuesAreRefusedWithTheirReason) {
  EXPECT_EQ(types.set(animator, "controller", Value::of("Nobody")).message,
            "Animator.controller: no animator controller named 'Nobody' is registered");
  EXPECT_EQ(types.set(animator, "speed", Value::of("fast")).message,
            "Animator.speed: expected a number");
  EXPECT_EQ(types.set(animator, "currentState", Value::of("Walk")).message,
            "Animator.currentState is private (read only)");
  Value r;
  // The argument count and kinds are checked before the animator is involved: no controller is set
  // here, yet the message is about the arguments and not about an unknown parameter.
  EXPECT_EQ(types.call(animator, "SetBool", {Value::of("walking")}, r).message,
            "Animator.SetBool: takes 2 argument(s), got 1");
  EXPECT_EQ(types.call(animator, "SetFloat", {Value::of("pace"), Value::of("x")}, r).message,
            "Animator.SetFloat: argument 2: expected a number");
  // A refused write leaves the animator as it was, still without a controller.
  EXPECT_EQ(animator.controller(), nullptr);
}

}  // namespace
}  // namespace soak
