/*
 * Exercises the animation state machine from clip and controller data up to playback, events, root
 * motion, parameters and copies. Controllers are built first and shared by pointer, while each
 * Animator holds its own state, time and parameter values. A test sets parameters and then steps a
 * world; in each step the animator tests its transitions first and then advances the clip, firing
 * the events it crosses. Most expectations are therefore counted in frames of 0.25 s. Problems are
 * reported through the log, which tests drain beforehand to see only their own lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"

using namespace soak;

namespace {

using ClipPtr = std::shared_ptr<const AnimationClip>;
using ControllerPtr = std::shared_ptr<const AnimatorController>;

// Builds a clip from pairs of time and operation, with no argument on the events. Times must lie
// within the duration, since addEvent throws for one past the end.
ClipPtr makeClip(const std::string& name, float duration, bool looping,
                 std::vector<std::pair<float, std::string>> events = {}) {
  auto c = std::make_shared<AnimationClip>(name, duration, looping);
  for (auto& [t, op] : events) c->addEvent({t, op, {}});
  return c;
}

AnimatorTransition link(std::string from, std::string to,
                        std::vector<AnimatorCondition> conditions) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  return t;
}

// Needs at least one condition when added to a controller: an any-state transition without one is
// rejected, as it would fire every frame.
AnimatorTransition fromAny(std::string to, std::vector<AnimatorCondition> conditions) {
  return link(std::string(AnimatorTransition::kAnyState), std::move(to), std::move(conditions));
}

bool logContains(const std::vector<std::string>& lines, const std::string& part) {
  for (auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// One animated object in a world, hearing its events as "operation@frame".
struct Rig {
  World world;
  // Refers to an object owned by the world above, so the world has to be declared, and thus built,
  // first.
  GameObject& object;
  Animator& animator;
  std::vector<std::string> heard;

  explicit Rig(ControllerPtr controller)
      : object(world.createObject("Person")),
        animator(object.addComponent<Animator>(std::move(controller))) {
    // Discards lines left by earlier work, so that a later drain returns only what this rig's
    // animator reported.
    log::drain();
    // The listener holds the address of this Rig, so a Rig must stay where it was built. Frames
    // count from 1: an event in the first step is heard as "name@1".
    animator.addEventListener([this](const AnimationEvent& e) {
      heard.push_back(e.operation + "@" + std::to_string(world.time().frameCount));
    });
  }
  // The default step of 0.25 s has an exact binary form, so sums of it reach times such as 0.5 and
  // 1.0 without rounding, and events on a frame boundary fall in a predictable frame.
  void frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
};

// A controller with one parameter of each kind and three plain states.
std::shared_ptr<AnimatorController> abc() {
  auto c = std::make_shared<AnimatorController>("People");
  c->addBool("flag").addFloat("speed", 1).addInteger("count", 0).addTrigger("go");
  c->addState("A", makeClip("a", 1, true)).addState("B", makeClip("b", 1, true));
  c->addState("C", makeClip("c", 1, true));
  return c;
}

}  // namespace

// ------------------------------------------------------------ building data

TEST(AnimationData, RejectsBadClipsAndControllersWithPreciseMessages) {
  EXPECT_THROW(AnimationClip("", 1, false), std::invalid_argument);
  EXPECT_THROW(AnimationClip("Walk", 0, true), std::invalid_argument);
  AnimationClip walk("Walk", 1.2f, false);
  // Caught by hand because the message matters too: it has to name the offending event, here one
  // at 1.5 s in a clip of 1.2 s.
  try {
    walk.addEvent({1.5f, "FallFinish", {}});
    FAIL() << "an event past the end was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("'FallFinish'"), std::string::npos) << e.what();
  }
  EXPECT_THROW(walk.addEvent({0.5f, "", {}}), std::invalid_argument);

  struct Case {
    const char* what;
    std::function<void(AnimatorController&)> build;
    const char* message;
  };
  // Each entry makes one mistake in an otherwise valid controller. States may lack a clip, so the
  // null clips are not what gets rejected in the duplicate-state and negative-speed entries.
  const std::vector<Case> cases = {
      {"duplicate parameter", [](auto& c) { c.addBool("flag"); }, "'flag' is declared twice"},
      {"duplicate state", [](auto& c) { c.addState("A", nullptr); }, "'A' is declared twice"},
      {"negative speed", [](auto& c) { c.addState("D", nullptr, -1); }, "speed"},
      {"speed parameter not a float",
       [](auto& c) {
         AnimatorState s;
         s.name = "D";
         s.speedParameter = "count";
         c.addState(s);
       },
       "'count', which is a int"},
      {"unknown source state", [](auto& c) { c.addTransition(link("X", "A", {})); },
       "leaves an undeclared state"},
      {"unknown target state", [](auto& c) { c.addTransition(link("A", "X", {})); },
       "enters an undeclared state"},
      {"unknown parameter",
       [](auto& c) { c.addTransition(link("A", "B", {AnimatorCondition::boolIs("nope", true)})); },
       "'nope', which is not declared"},
      {"bool test on a float",
       [](auto& c) { c.addTransition(link("A", "B", {AnimatorCondition::boolIs("speed", true)})); },
       "bool-equals test to 'speed', which is a float"},
      {"equality on a float",
       [](auto& c) { c.addTransition(link("A", "B", {AnimatorCondition::intEquals("speed", 1)})); },
       "equals test to 'speed'"},
      {"trigger test on a bool",
       [](auto& c) { c.addTransition(link("A", "B", {AnimatorCondition::trigger("flag")})); },
       "trigger-set test to 'flag'"},
      {"any-state without conditions", [](auto& c) { c.addTransition(fromAny("A", {})); },
       "would fire every frame"},
      {"unknown default state", [](auto& c) { c.setDefaultState("X"); }, "'X' is not declared"},
  };
  for (const Case& k : cases) {
    // A fresh controller for each case keeps one rejected change from influencing the next.
    auto c = abc();
    try {
      k.build(*c);
      // Records the failure and goes on, so one wrongly accepted case does not hide the results of
      // the others.
      ADD_FAILURE() << k.what << ": accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos)
          << k.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("'People'"), std::string::npos) << e.what();
    }
  }
}

TEST(AnimationData, EventsStaySortedAndEqualTimesKeepTheirOrder) {
  AnimationClip c("Dance", 2, false);
  // Added out of order on purpose. The event at 0.5 must move to the front, while the two at 1.0
  // keep the order in which they were added.
  c.addEvent({1.0f, "late", {}}).addEvent({0.5f, "early", {}}).addEvent({1.0f, "late2", {}});
  ASSERT_EQ(c.events().size(), 3u);
  EXPECT_EQ(c.events()[0].operation, "early");
  EXPECT_EQ(c.events()[1].operation, "late");
  EXPECT_EQ(c.events()[2].operation, "late2");
}

// ------------------------------------------------------------ transitions

TEST(AnimatorTransitions, EachParameterKindChoosesTheState) {
  struct Case {
    const char* what;
    AnimatorCondition condition;
    std::function<void(Animator&)> set;
    bool moves;
  };
  using C = AnimatorCondition;
  // Thresholds are strict: 1.5 is not above 1.5, and 2 is not above 2. Cases with an empty setter
  // rely on the defaults of abc(), where flag is false, speed is 1, count is 0 and go is unset.
  const std::vector<Case> cases = {
      {"bool true", C::boolIs("flag", true), [](Animator& a) { a.setBool("flag", true); }, true},
      {"bool still false", C::boolIs("flag", true), [](Animator&) {}, false},
      {"bool equals false", C::boolIs("flag", false), [](Animator&) {}, true},
      {"float above", C::floatGreater("speed", 1.5f), [](Animator& a) { a.setFloat("speed", 2); },
       true},
      {"float at threshold is not above", C::floatGreater("speed", 1.5f),
       [](Animator& a) { a.setFloat("speed", 1.5f); }, false},
      {"float below", C::floatLess("speed", 0.5f), [](Animator& a) { a.setFloat("speed", 0.1f); },
       true},
      {"float default not below", C::floatLess("speed", 0.5f), [](Animator&) {}, false},
      {"int equals", C::intEquals("count", 3), [](Animator& a) { a.setInteger("count", 3); }, true},
      {"int differs", C::intEquals("count", 3), [](Animator& a) { a.setInteger("count", 4); },
       false},
      {"int not equal", C::intNotEqual("count", 0), [](Animator& a) { a.setInteger("count", -1); },
       true},
      {"int not equal at value", C::intNotEqual("count", 0), [](Animator&) {}, false},
      {"int above", C::intGreater("count", 2), [](Animator& a) { a.setInteger("count", 3); }, true},
      {"int at threshold", C::intGreater("count", 2), [](Animator& a) { a.setInteger("count", 2); },
       false},
      {"int below", C::intLess("count", 0), [](Animator& a) { a.setInteger("count", -2); }, true},
      {"trigger", C::trigger("go"), [](Animator& a) { a.setTrigger("go"); }, true},
      {"trigger unset", C::trigger("go"), [](Animator&) {}, false},
  };
  for (const Case& k : cases) {
    auto c = abc();
    c->addTransition(link("A", "B", {k.condition}));
    Rig rig(c);
    // Lets A play a frame before the parameter changes. A condition that holds at the defaults,
    // such as flag being false, already switches here; nothing leads out of B, so the final check
    // still sees it.
    rig.frames(1);
    k.set(rig.animator);
    rig.frames(1);
    EXPECT_EQ(rig.animator.currentStateName(), k.moves ? "B" : "A") << k.what;
  }
}

TEST(AnimatorTransitions, AllConditionsMustHoldAndTheFirstMatchingTransitionWins) {
  auto c = abc();
  c->addTransition(
      link("A", "B",
           {AnimatorCondition::boolIs("flag", true), AnimatorCondition::intEquals("count", 1)}));
  c->addTransition(link("A", "C", {AnimatorCondition::boolIs("flag", true)}));
  Rig rig(c);
  // With count at 2 the first transition fails on one of its two conditions, so the second one
  // takes the animator to C.
  rig.animator.setInteger("count", 2);
  rig.animator.setBool("flag", true);
  rig.frames(1);
  EXPECT_EQ(rig.animator.currentStateName(), "C") << "the first one lacks count == 1";

  // Both rigs share one controller. The values set on the first animator do not carry over,
  // because parameters are kept per animator.
  Rig both(c);
  both.animator.setInteger("count", 1);
  both.animator.setBool("flag", true);
  both.frames(1);
  EXPECT_EQ(both.animator.currentStateName(), "B") << "both hold: declaration order decides";
}

TEST(AnimatorTransitions, ATriggerStaysSetUntilATransitionUsesItAndIsConsumedOnce) {
  auto c = abc();
  // The trigger is only tested from B; B returns to A as soon as it starts.
  c->addTransition(link("A", "B", {AnimatorCondition::boolIs("flag", true)}));
  c->addTransition(link("B", "C", {AnimatorCondition::trigger("go")}));
  c->addTransition(link("C", "A", {AnimatorCondition::boolIs("flag", true)}));
  Rig rig(c);
  rig.animator.setTrigger("go");
  // No transition out of A tests go, so five frames pass without using it up. getBool also reads
  // triggers, which makes the pending one visible.
  rig.frames(5);
  EXPECT_EQ(rig.animator.currentStateName(), "A");
  EXPECT_TRUE(rig.animator.getBool("go")) << "nothing used it yet";

  rig.animator.setBool("flag", true);
  // One frame takes one transition at most: the trigger is already pending when B is entered, yet
  // C is reached only in the following frame.
  rig.frames(1);
  EXPECT_EQ(rig.animator.currentStateName(), "B");
  rig.frames(1);
  EXPECT_EQ(rig.animator.currentStateName(), "C");
  EXPECT_FALSE(rig.animator.getBool("go")) << "the transition consumed it";
  rig.frames(1);  // C -> A
  rig.frames(1);  // A -> B
  // The loop has come round to B with flag still true but go used up, so the link to C stays
  // closed however many frames pass.
  rig.frames(3);
  EXPECT_EQ(rig.animator.currentStateName(), "B") << "a consumed trigger does not fire again";

  rig.animator.setTrigger("go");
  rig.animator.resetTrigger("go");
  rig.frames(2);
  EXPECT_EQ(rig.animator.currentStateName(), "B") << "a reset trigger is gone";
}

TEST(AnimatorTransitions, ExitTimeWaitsForTheStateToPlayThatFar) {
  struct Case {
    bool looping;
    float exitTime;
    int switchFrame;  // the frame of 0.25 s that enters B
  };
  // Transitions are tested before the clip advances, so the switch comes in
  // the frame after the one that reached the moment.
  const std::vector<Case> cases = {
      {false, 0.75f, 4}, {false, 1.0f, 5}, {true, 2.5f, 11}, {false, 0.0f, 1}};
  for (const Case& k : cases) {
    auto c = std::make_shared<AnimatorController>("Exit");
    c->addBool("ready", true);
    c->addState("A", makeClip("a", 1, k.looping)).addState("B", nullptr);
    AnimatorTransition t = link("A", "B", {AnimatorCondition::boolIs("ready", true)});
    t.hasExitTime = true;
    t.exitTime = k.exitTime;
    c->addTransition(t);
    Rig rig(c);
    // For an exit time of 0 this steps no frames at all, so the check below also shows that the
    // default state is current before the first step.
    rig.frames(k.switchFrame - 1);
    EXPECT_EQ(rig.animator.currentStateName(), "A") << k.exitTime;
    rig.frames(1);
    EXPECT_EQ(rig.animator.currentStateName(), "B") << k.exitTime;
  }

  // The exit time alone does not fire a transition whose condition fails.
  auto c = std::make_shared<AnimatorController>("Exit");
  c->addBool("ready");
  c->addState("A", makeClip("a", 1, false)).addState("B", nullptr);
  AnimatorTransition t = link("A", "B", {AnimatorCondition::boolIs("ready", true)});
  t.hasExitTime = true;
  c->addTransition(t);
  Rig rig(c);
  // Eight frames are 2 s, twice the clip's length, so from here on the false parameter is what
  // holds the transition back. Once it is set, the next frame switches.
  rig.frames(8);
  EXPECT_EQ(rig.animator.currentStateName(), "A");
  rig.animator.setBool("ready", true);
  rig.frames(1);
  EXPECT_EQ(rig.animator.currentStateName(), "B");
}

TEST(AnimatorTransitions, AnyStateTransitionsComeFirstAndDoNotRestartTheirOwnTarget) {
  auto c = abc();
  // Declared before the any-state link on the same trigger, so the result shows that any-state
  // transitions outrank declaration order.
  c->addTransition(link("A", "B", {AnimatorCondition::trigger("go")}));
  c->addTransition(fromAny("C", {AnimatorCondition::trigger("go")}));
  c->addTransition(fromAny("B", {AnimatorCondition::boolIs("flag", true)}));
  Rig rig(c);
  rig.frames(1);
  rig.animator.setTrigger("go");
  rig.frames(1);
  EXPECT_EQ(rig.animator.currentStateName(), "C") << "the any-state transition has priority";
  EXPECT_FALSE(rig.animator.getBool("go"));

  rig.animator.setBool("flag", true);
  rig.frames(1);
  EXPECT_EQ(rig.animator.currentStateName(), "B");
  // B plays 0.25 s in the frame that enters it and three more frames afterwards, which makes 1.0.
  // Had the standing flag restarted it each frame, the time would read 0.25.
  rig.frames(3);
  EXPECT_EQ(rig.animator.currentStateName(), "B");
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 1.0f) << "B was not restarted while flag holds";

  auto self = abc();
  AnimatorTransition again = fromAny("A", {AnimatorCondition::trigger("go")});
  // Without this an any-state transition is skipped while its target is current. Using a trigger,
  // which is consumed, makes the restart happen once: the time goes from 0.75 back to 0 and then
  // on to 0.25.
  again.canTransitionToSelf = true;
  self->addTransition(again);
  Rig restart(self);
  restart.frames(3);
  restart.animator.setTrigger("go");
  restart.frames(1);
  EXPECT_EQ(restart.animator.currentStateName(), "A");
  EXPECT_FLOAT_EQ(restart.animator.normalizedTime(), 0.25f) << "restarted, then played a frame";
}

TEST(AnimatorTransitions, PlayEntersAStateAndUnknownStatesAreReported) {
  Rig rig(abc());
  rig.frames(2);
  // play takes effect at once, without waiting for a step, and starts the state at time 0.
  EXPECT_TRUE(rig.animator.play("C"));
  EXPECT_EQ(rig.animator.currentStateName(), "C");
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0);
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.25f);
  EXPECT_FALSE(rig.animator.play("Nope"));
  // The repeated name is refused again but not logged again, hence the single line below. A
  // refused play leaves the current state running.
  EXPECT_FALSE(rig.animator.play("Nope"));
  EXPECT_EQ(rig.animator.currentStateName(), "C");
  auto lines = log::drain();
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_TRUE(logContains(lines, "'Nope'"));
}

// ------------------------------------------------------------ playback speed and time

TEST(AnimatorPlayback, SpeedsMultiplyAndOnlyGameTimeAdvancesTheClip) {
  auto c = std::make_shared<AnimatorController>("Speed");
  c->addFloat("SpeedMultiplier", 1);
  AnimatorState s;
  s.name = "Run";
  s.clip = makeClip("run", 2, true);
  s.speed = 2;
  s.speedParameter = "SpeedMultiplier";
  c->addState(s);
  Rig rig(c);
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.25f);  // 0.25 s x 2 / 2 s
  rig.animator.setFloat("SpeedMultiplier", 2);
  // The state's speed, its speed parameter and the animator's own speed are multiplied: 0.25 s x 2
  // x 2 x 0.5 is 0.5 s, a quarter of the 2 s clip, on top of the 0.25 already played.
  rig.animator.setSpeed(0.5f);
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.5f);

  rig.world.setTimeScale(0);
  rig.frames(3);
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.5f) << "time scale 0 holds the clip";
  rig.world.setTimeScale(1);
  rig.animator.setEnabled(false);
  rig.frames(3);
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.5f) << "a disabled animator holds";
  rig.animator.setEnabled(true);
  // A negative speed is clamped to 0, so the clip stands still and does not play backwards.
  rig.animator.setSpeed(-3);
  EXPECT_EQ(rig.animator.speed(), 0.0f);
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.5f);
}

// ------------------------------------------------------------ events

TEST(AnimatorEvents, FireOncePerCrossing) {
  struct Case {
    const char* what;
    float duration;
    bool looping;
    std::vector<std::pair<float, std::string>> events;
    float dt;
    int frames;
    std::vector<std::string> heard;
  };
  // A step covers the time after its start up to and including its end, so an event on a boundary
  // fires once; an event at 0 also fires when the clip starts. In the case of the 0.1 s loop, a
  // 0.25 s frame passes 0.02, 0.07, 0.12, 0.17 and 0.22, which gives x, y, x, y, x. At a wrap the
  // end event comes before the start event.
  const std::vector<Case> cases = {
      {"loop with wrap-around", 1, true, {{0.5f, "mid"}}, 0.25f, 8, {"mid@2", "mid@6"}},
      {"event at 0 on start and at every wrap",
       1,
       true,
       {{0, "start"}},
       0.25f,
       8,
       {"start@1", "start@4", "start@8"}},
      {"end and start of a loop both fire at the wrap",
       1,
       true,
       {{0, "start"}, {1, "end"}},
       0.25f,
       4,
       {"start@1", "end@4", "start@4"}},
      {"frame longer than the loop fires every crossing in order",
       0.1f,
       true,
       {{0.02f, "x"}, {0.07f, "y"}},
       0.25f,
       1,
       {"x@1", "y@1", "x@1", "y@1", "x@1"}},
      {"non-looping clip overshot in one frame",
       0.2f,
       false,
       {{0, "start"}, {0.1f, "mid"}, {0.2f, "end"}},
       0.25f,
       4,
       {"start@1", "mid@1", "end@1"}},
      {"event exactly at a frame boundary fires once",
       1,
       false,
       {{0.5f, "half"}},
       0.25f,
       6,
       {"half@2"}},
  };
  for (const Case& k : cases) {
    auto c = std::make_shared<AnimatorController>("Events");
    c->addState("S", makeClip("s", k.duration, k.looping, k.events));
    Rig rig(c);
    // The non-looping cases run on past the end of their clip, which shows that a finished clip
    // does not fire its events again.
    rig.frames(k.frames, k.dt);
    EXPECT_EQ(rig.heard, k.heard) << k.what;
  }
}

TEST(AnimatorEvents, ANewStateFiresItsStartEventsInTheFrameOfTheTransition) {
  auto c = abc();
  c->addState("Dance", makeClip("dance", 1, false, {{0, "begin"}, {0.25f, "step"}}));
  c->addTransition(link("A", "Dance", {AnimatorCondition::trigger("go")}));
  Rig rig(c);
  rig.frames(2);
  // In frame 3 the transition is taken first and Dance then plays 0.25 s in the same frame, so the
  // events at 0 and at 0.25 are both heard with that frame number.
  rig.animator.setTrigger("go");
  rig.frames(1);
  EXPECT_EQ(rig.heard, (std::vector<std::string>{"begin@3", "step@3"}));
}

TEST(AnimatorEvents, AHandlerThatSwitchesStateStopsTheRestOfTheOldClipsEvents) {
  auto c = abc();
  c->addState("Fall", makeClip("fall", 1, false, {{0.1f, "FallFinish"}, {0.2f, "late"}}));
  c->setDefaultState("Fall");
  Rig rig(c);
  // Both events of Fall lie within the first 0.25 s frame. Once this handler switches to A at 0.1,
  // the one at 0.2 must be dropped because its clip is no longer playing.
  rig.animator.addEventListener([&](const AnimationEvent& e) {
    if (e.operation == "FallFinish") rig.animator.play("A");
  });
  rig.frames(3);
  EXPECT_EQ(rig.heard, (std::vector<std::string>{"FallFinish@1"}));
  EXPECT_EQ(rig.animator.currentStateName(), "A");
  // The rest of the frame that switched is not given to A. Frames 2 and 3 alone advance it, which
  // makes 0.5.
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.5f) << "A started on the next frame";
}

TEST(AnimatorEvents, AListenerMayReplaceTheListenersFromInsideAnEvent) {
  auto c = std::make_shared<AnimatorController>("Events");
  c->addState("S", makeClip("s", 1, true, {{0.25f, "tick"}}));
  World world;
  auto& animator = world.createObject("Person").addComponent<Animator>(c);
  std::vector<std::string> heard;
  // The callback removes itself and its neighbour while the event is still being handed out. The
  // neighbour then misses even the current event, and the listener added here waits for the next
  // one.
  animator.addEventListener([&](const AnimationEvent&) {
    heard.push_back("first");
    animator.clearEventListeners();
    animator.addEventListener([&](const AnimationEvent&) { heard.push_back("second"); });
  });
  animator.addEventListener([&](const AnimationEvent&) { heard.push_back("cleared"); });
  // Eight frames are two laps of the clip, so tick fires in frames 1 and 5: the first call goes to
  // the old listener and the second to its replacement.
  for (int i = 0; i < 8; ++i) world.step(0.25f);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST(AnimatorEvents, TheInvokerReachesTheObjectAndUnansweredEventsAreReportedOnce) {
  auto c = std::make_shared<AnimatorController>("Events");
  auto clip = std::make_shared<AnimationClip>("swing", 1.0f, true);
  // The two events carry arguments of different kinds, a string and an integer. The invoker
  // therefore checks the operation before it reads the string, since std::get throws on the wrong
  // kind.
  clip->addEvent({0.5f, "HitToBall", std::string("hard")}).addEvent({0.75f, "Other", 3});
  c->addState("Swing", clip);

  World world;
  GameObject& golfer = world.createObject("Golfer");
  golfer.addComponent<Animator>(c);
  log::drain();
  std::vector<std::string> calls;
  // The return value tells whether the event was answered; an unanswered one is reported in the
  // log. The invoker belongs to the Animator class and not to one animator, so it serves each
  // object in the world.
  Animator::setEventInvoker([&](GameObject& g, const AnimationEvent& e) {
    if (e.operation != "HitToBall") return false;
    calls.push_back(g.name() + ":" + std::get<std::string>(e.argument));
    return true;
  });
  for (int i = 0; i < 8; ++i) world.step(0.25f);
  // Must be removed before the test ends: it is static and refers to the local list of calls,
  // which would no longer exist when a later test fired an event.
  Animator::setEventInvoker(nullptr);
  EXPECT_FALSE(Animator::hasEventInvoker());

  EXPECT_EQ(calls, (std::vector<std::string>{"Golfer:hard", "Golfer:hard"}));
  auto lines = log::drain();
  ASSERT_EQ(lines.size(), 1u) << "reported once, though it fired twice";
  EXPECT_TRUE(logContains(lines, "'Other'"));
  EXPECT_TRUE(logContains(lines, "'swing'"));
}

// ------------------------------------------------------------ root motion

TEST(AnimatorRootMotion, MovesTheObjectAlongItsOwnAxesOnlyWhileOn) {
  auto c = std::make_shared<AnimatorController>("Slide");
  auto slide = std::make_shared<AnimationClip>("slide", 0.5f, false);
  // Root motion is a velocity in the object's own axes, here 2 units per second forward.
  slide->setRootMotion({0, 0, 2});
  c->addState("Slide", slide);
  // setRootMotion returns the clip it was called on, so the temporary can be configured and copied
  // into the shared pointer in one expression.
  c->addState("Loop", std::make_shared<AnimationClip>(
                          AnimationClip("walk", 1, true).setRootMotion({0, 0, 1})));

  Rig rig(c);
  rig.object.transform().setRotation(mathf::fromEuler({0, 90, 0}));
  rig.frames(2);
  EXPECT_NEAR(glm::length(rig.object.transform().position()), 0, 1e-6) << "off by default";

  // The clip already ran to its end during the two frames with root motion off, so it has to be
  // started again before it can move anything.
  rig.animator.play("Slide");
  rig.animator.setApplyRootMotion(true);
  rig.frames(4);  // 1 s of a 0.5 s clip: moves for 0.5 s only
  Vec3 p = rig.object.transform().position();
  EXPECT_NEAR(p.x, 1.0f, 1e-5) << "forward of a yaw of 90 is +x";
  EXPECT_NEAR(p.z, 0.0f, 1e-5);

  rig.animator.play("Loop");
  // Two seconds at 1 unit per second are added to the 1.0 reached by the slide, giving 3.0. Later
  // frames with root motion off keep playing the clip but leave the position alone.
  rig.frames(8);  // a looping clip keeps moving: 2 s at 1 m/s
  EXPECT_NEAR(rig.object.transform().position().x, 3.0f, 1e-4);
  rig.animator.setApplyRootMotion(false);
  rig.frames(4);
  EXPECT_NEAR(rig.object.transform().position().x, 3.0f, 1e-4);
}

// ------------------------------------------------------------ parameters

TEST(AnimatorParameters, UnknownNamesAndWrongKindsAreIgnoredAndReportedOnce) {
  Rig rig(abc());
  // Three uses of the unknown name lead to one log line. Together with the two wrong-kind accesses
  // below, that makes the three lines expected.
  rig.animator.setBool("isNope", true);
  rig.animator.setBool("isNope", true);
  EXPECT_FALSE(rig.animator.getBool("isNope"));
  // A wrong-kind write is dropped without converting the value, and a wrong-kind read returns zero
  // and leaves the parameter alone.
  rig.animator.setFloat("flag", 3);  // a bool
  EXPECT_FALSE(rig.animator.getBool("flag"));
  EXPECT_EQ(rig.animator.getInteger("speed"), 0);  // a float
  EXPECT_FLOAT_EQ(rig.animator.getFloat("speed"), 1) << "untouched";
  auto lines = log::drain();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(logContains(lines, "unknown parameter 'isNope'"));
  EXPECT_TRUE(logContains(lines, "'flag' is a bool, not a float"));
  EXPECT_TRUE(logContains(lines, "'speed' is a float, not a int"));

  // Flags and triggers take each other's setters.
  rig.animator.setBool("go", true);
  EXPECT_TRUE(rig.animator.getBool("go"));
  rig.animator.setBool("go", false);
  EXPECT_FALSE(rig.animator.getBool("go"));
  rig.animator.setTrigger("flag");
  EXPECT_TRUE(rig.animator.getBool("flag"));
  EXPECT_TRUE(log::drain().empty());

  World world;
  auto& bare = world.createObject("Bare").addComponent<Animator>();
  // Without a controller there are no parameters, so the write is reported as for an unknown name,
  // while updating does nothing and logs nothing.
  bare.setBool("x", true);
  bare.update(1);
  EXPECT_EQ(bare.currentStateName(), "");
  EXPECT_EQ(log::drain().size(), 1u);
}

// ------------------------------------------------------------ swaps and copies

TEST(AnimatorSwaps, AControllerSwapKeepsParametersThatStillFitAndRestarts) {
  auto first = abc();
  auto second = std::make_shared<AnimatorController>("Preview");
  // Picked to cover each outcome of a swap: flag and go match in name and kind, speed changes from
  // float to integer, count is missing and fresh is new.
  second->addBool("flag").addInteger("speed", 7).addTrigger("go").addFloat("fresh", 4);
  second->addState("Idle", makeClip("idle", 1, true)).addState("Pose", makeClip("pose", 1, true));
  second->setDefaultState("Pose");

  Rig rig(first);
  // Swapping by name looks in the world's library, so the controller has to be registered first.
  // Swapping by pointer, as done further down, needs no entry there.
  rig.world.system<AnimatorLibrary>().addController(second);
  rig.animator.setBool("flag", true);
  rig.animator.setFloat("speed", 2.5f);
  rig.animator.setInteger("count", 9);
  rig.animator.setTrigger("go");
  rig.frames(2);

  ASSERT_TRUE(rig.animator.setController("Preview"));
  EXPECT_EQ(rig.animator.controller(), second);
  EXPECT_EQ(rig.animator.currentStateName(), "Pose");
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0);
  EXPECT_TRUE(rig.animator.getBool("flag")) << "same name, same kind";
  EXPECT_TRUE(rig.animator.getBool("go")) << "a pending trigger stays pending";
  EXPECT_EQ(rig.animator.getInteger("speed"), 7) << "the kind changed: new default";
  EXPECT_FLOAT_EQ(rig.animator.getFloat("fresh"), 4);
  EXPECT_FALSE(rig.animator.hasParameter("count"));

  log::drain();
  // A name that is not found reports failure and keeps the present controller in place.
  EXPECT_FALSE(rig.animator.setController("Missing"));
  EXPECT_EQ(rig.animator.controller(), second);
  EXPECT_TRUE(logContains(log::drain(), "'Missing'"));

  // Swapping back keeps what both share.
  rig.animator.setController(first);
  EXPECT_TRUE(rig.animator.getBool("flag"));
  EXPECT_FLOAT_EQ(rig.animator.getFloat("speed"), 1) << "was an int in between";
  EXPECT_EQ(rig.animator.getInteger("count"), 0);
  EXPECT_EQ(rig.animator.currentStateName(), "A");

  rig.animator.setController(nullptr);
  EXPECT_EQ(rig.animator.currentStateName(), "");
  EXPECT_FALSE(rig.animator.hasParameter("flag"));
  // Stepping an animator whose controller was removed has to be harmless; there is nothing further
  // to check.
  rig.frames(2);
}

TEST(AnimatorSwaps, AnAvatarSwapRebindsToTheDefaultStateAndKeepsParameters) {
  auto c = abc();
  c->addTransition(link("A", "B", {AnimatorCondition::trigger("go")}));
  Rig rig(c);
  rig.animator.setAvatar("MaleAvatar");
  rig.animator.setTrigger("go");
  rig.frames(2);
  ASSERT_EQ(rig.animator.currentStateName(), "B");
  // Set after B was reached so that it is a value worth keeping: the avatar change below resets
  // the state to A but must not touch this.
  rig.animator.setBool("flag", true);

  rig.animator.setAvatar("MaleAvatar");
  EXPECT_EQ(rig.animator.currentStateName(), "B") << "the same avatar changes nothing";
  rig.animator.setAvatar("FemaleAvatar");
  EXPECT_EQ(rig.animator.avatar(), "FemaleAvatar");
  EXPECT_EQ(rig.animator.currentStateName(), "A");
  EXPECT_TRUE(rig.animator.getBool("flag"));
  // The trigger from before was used up on the way to B. Setting it again shows that transitions
  // still work after the rebind.
  rig.animator.setTrigger("go");
  rig.frames(1);
  EXPECT_EQ(rig.animator.currentStateName(), "B");
}

TEST(AnimatorSwaps, ACopyTakesTheConfigurationAndStartsAfresh) {
  auto c = abc();
  c->addTransition(link("A", "B", {AnimatorCondition::boolIs("flag", true)}));
  Rig rig(c);
  rig.animator.setAvatar("Female");
  rig.animator.setApplyRootMotion(true);
  rig.animator.setSpeed(2);
  rig.animator.setBool("flag", true);
  // Moves the original to B, so that the copy being in A shows that it starts from the default
  // state and does not take over the current one.
  rig.frames(2);
  ASSERT_EQ(rig.animator.currentStateName(), "B");

  GameObject& copy = rig.world.instantiate(rig.object);
  auto* a = copy.getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  // The controller is shared and not duplicated, so both pointers are equal. The avatar, root
  // motion and speed settings come along, while parameter values return to their defaults.
  EXPECT_EQ(a->controller(), rig.animator.controller());
  EXPECT_EQ(a->avatar(), "Female");
  EXPECT_TRUE(a->applyRootMotion());
  EXPECT_EQ(a->speed(), 2.0f);
  EXPECT_EQ(a->currentStateName(), "A");
  EXPECT_FALSE(a->getBool("flag"));
  const std::size_t heardBefore = rig.heard.size();
  a->play("C");
  rig.frames(2);
  EXPECT_EQ(rig.heard.size(), heardBefore) << "listeners stay with the original";
}
