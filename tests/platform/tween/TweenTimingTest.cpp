// How tweens advance: loops, options, completion, kill and liveness.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace soak {
namespace {

// An empty component, there only so that a tween can be bound to a component instead of an object.
struct Tag : Component {
  SOAK_COMPONENT(Tag)
};

// A float on a scene object, tweened through a getter and a setter.
class TweenTiming : public ::testing::Test {
 protected:
  // Linear, so expected values are plain proportions. The start is read through the getter when
  // the tween starts, not here. The second number is seconds, or units per second once the caller
  // adds setSpeedBased. Tests that look at a tween after it may have ended keep a TweenHandle,
  // because the returned reference does not tell whether the tween still lives.
  Tween& tweenValue(float end, float duration) {
    return tweenFloat(
               holder, [this] { return value; },
               [this](float v) {
                 value = v;
                 ++writes;
               },
               end, duration)
        .setEase(Ease::Linear);
  }
  // Steps the world in frames of 0.25 s (exact in binary, below the frame cap).
  void run(float seconds) {
    // The margin keeps rounding from adding a frame: run(0.5f) takes exactly two steps.
    for (float t = 0; t < seconds - 1e-6f; t += 0.25f) world.step(0.25f);
  }
  TweenSystem& system() { return world.system<TweenSystem>(); }

  // Declared before holder, whose initialiser creates the object in this world. Members are
  // initialised in the order they are declared.
  World world;
  GameObject& holder = world.createObject("holder");
  float value = 0;
  // Counts setter calls, which shows whether a tween touched its target even when the value stays
  // the same.
  int writes = 0;
};

TEST_F(TweenTiming, LinearTweenReachesItsEndExactlyAndCompletesOnce) {
  int completions = 0;
  // The handle is taken from the finished chain of options and does not keep the tween alive:
  // after completion it is false and get() gives null.
  TweenHandle h = tweenValue(10, 1).onComplete([&] { ++completions; });
  run(0.5f);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_TRUE(h.isActive());
  run(0.5f);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(h);
  EXPECT_EQ(h.get(), nullptr);
  // More frames after the end show that completion is not reported again.
  run(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(system().activeCount(), 0u);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
  // Built directly, since tweenValue would set the easing to linear. Out-quad at half time gives 1
  // - 0.5 * 0.5 = 0.75.
  tweenFloat(
      holder, [this] { return value; }, [this](float v) { value = v; }, 1, 1);
  run(0.5f);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTiming, LoopsPlayForwardsOrBackAndForth) {
  struct Case {
    LoopType type;
    int loops;
    // Seconds played before the check, a multiple of the 0.25 s frame.
    float at;
    float expected;
    // Whether the tween is still running at that time. Completion must have been reported once if
    // it is not, and not at all if it is.
    bool active;
  };
  // 0 -> 10 over 1 s, linear.
  const Case cases[] = {
      {LoopType::Yoyo, 3, 0.5f, 5, true},
      {LoopType::Yoyo, 3, 1.0f, 10, true},
      {LoopType::Yoyo, 3, 1.25f, 7.5f, true},
      {LoopType::Yoyo, 3, 1.5f, 5, true},
      {LoopType::Yoyo, 3, 2.0f, 0, true},
      {LoopType::Yoyo, 3, 2.5f, 5, true},
      {LoopType::Yoyo, 3, 3.0f, 10, false},
      {LoopType::Yoyo, 2, 2.0f, 0, false},
      {LoopType::Yoyo, 2, 5.0f, 0, false},
      {LoopType::Restart, 2, 1.5f, 5, true},
      {LoopType::Restart, 2, 2.0f, 10, false},
      {LoopType::Restart, 3, 2.75f, 7.5f, true},
      {LoopType::Yoyo, Tween::kForever, 50.5f, 5, true},
      {LoopType::Yoyo, Tween::kForever, 51.25f, 7.5f, true},
      {LoopType::Yoyo, Tween::kForever, 52.25f, 2.5f, true},
  };
  // At the exact end of a loop the value is that loop's end. Counting loops from zero, even yoyo
  // loops run up and odd ones down: at 51.25 s loop 51 is on its way down at 7.5, at 52.25 s loop
  // 52 is on its way up at 2.5. A yoyo of two loops therefore ends back at 0, one of three at 10.
  for (const Case& c : cases) {
    World w;
    GameObject& g = w.createObject("g");
    float v = 0;
    int completions = 0;
    TweenHandle h = tweenFloat(
                        g, [&] { return v; }, [&](float x) { v = x; }, 10, 1)
                        .setEase(Ease::Linear)
                        .setLoops(c.loops, c.type)
                        .onComplete([&] { ++completions; });
    for (float t = 0; t < c.at - 1e-6f; t += 0.25f) w.step(0.25f);
    SCOPED_TRACE(testing::Message() << (c.type == LoopType::Yoyo ? "yoyo " : "restart ") << c.loops
                                    << " loops at " << c.at << " s");
    EXPECT_NEAR(v, c.expected, 1e-4f);
    EXPECT_EQ(h.isActive(), c.active);
    EXPECT_EQ(completions, c.active ? 0 : 1);
  }
}

TEST_F(TweenTiming, YoyoPlaysTheEasingBackwardsInTime) {
  // Out-quad forwards reaches 7.5 at mid-loop; the way back mirrors it in time.
  tweenFloat(
      holder, [this] { return value; }, [this](float v) { value = v; }, 10, 1)
      .setLoops(2, LoopType::Yoyo);
  run(0.5f);
  EXPECT_FLOAT_EQ(value, 7.5f);
  // Time runs backwards along the same curve: 10 * (1 - 0.25 * 0.25) = 9.375. Easing the way back
  // afresh from 10 to 0 would give 5.625 instead.
  run(0.75f);  // 0.25 s into the way back = 0.75 s of the forward curve
  EXPECT_FLOAT_EQ(value, 10 * evaluateEase(Ease::OutQuad, 0.75f));
}

TEST_F(TweenTiming, ShortLoopsCanEndSeveralTimesInOneFrame) {
  int completions = 0;
  // A frame of 0.25 s holds two and a half loops of 0.1 s. Time left over from one loop has to
  // carry into the next, or the value would not be half-way. The second frame brings the total to
  // 0.5 s, the end of the fifth loop, and completion is reported once for all loops together.
  tweenValue(10, 0.1f).setLoops(5, LoopType::Restart).onComplete([&] { ++completions; });
  world.step(0.25f);  // loops 1 and 2 end, loop 3 is half-way
  EXPECT_NEAR(value, 5, 1e-3f);
  world.step(0.25f);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheValueAtStart) {
  value = 3;
  // The offset is added to the value found at the first frame, 5, and not to the 3 at creation:
  // the end is 9 and the middle 7.
  tweenValue(4, 1).setRelative();
  value = 5;  // changed before the first frame: the tween starts from here
  run(0.5f);
  EXPECT_FLOAT_EQ(value, 7);
  run(0.5f);
  EXPECT_EQ(value, 9);
}

TEST_F(TweenTiming, SpeedBasedDurationIsDistanceOverSpeed) {
  value = 2;
  Tween& t = tweenValue(12, 5).setSpeedBased();  // 10 units at 5 per second: 2 s
  // The handle allows the duration to be read once the tween has started, when the distance from
  // the start value is known, and shows afterwards that it is gone.
  TweenHandle h = t;
  run(1);
  EXPECT_FLOAT_EQ(value, 7);
  EXPECT_FLOAT_EQ(h->duration(), 2);
  run(1);
  EXPECT_EQ(value, 12);
  EXPECT_FALSE(h);
}

TEST_F(TweenTiming, SpeedBasedWithNoDistanceCompletesAtOnce) {
  value = 4;
  int completions = 0;
  // Distance 0 at speed 5 is a duration of 0 s, so one frame both starts and completes it.
  tweenValue(4, 5).setSpeedBased().onComplete([&] { ++completions; });
  world.step(0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 4);
}

TEST_F(TweenTiming, DelayWaitsBeforeReadingTheStartValue) {
  // The first frame uses up 0.25 s of the delay and the second the remaining 0.125 s. Neither
  // getter result nor setter matters until then, so a value changed while waiting becomes the
  // start.
  Tween& t = tweenValue(10, 1).setDelay(0.375f);
  TweenHandle h = t;
  world.step(0.25f);
  EXPECT_FALSE(h->hasStarted());
  EXPECT_EQ(writes, 0);
  value = 6;          // still waiting: the tween will start from 6
  world.step(0.25f);  // the delay ends half-way through this frame
  EXPECT_TRUE(h->hasStarted());
  EXPECT_FLOAT_EQ(value, 6.5f);  // the other half moves it: 0.125 s of 1 s from 6 to 10
}

TEST_F(TweenTiming, KillStopsWhereItStandsWithoutCompletion) {
  int completions = 0;
  TweenHandle h = tweenValue(10, 1).onComplete([&] { ++completions; });
  run(0.5f);
  // Killing takes effect at once, without waiting for a frame: the handle is already empty on the
  // next line.
  h.kill();
  EXPECT_FALSE(h);
  run(1);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(completions, 0);
  h.kill();  // harmless on a dead tween
  TweenHandle empty;
  empty.kill();
  EXPECT_FALSE(empty);
}

TEST_F(TweenTiming, DestroyedTargetKillsTheTweenSilently) {
  int completions = 0;
  TweenHandle h = tweenValue(10, 1).onComplete([&] { ++completions; });
  run(0.5f);
  world.destroy(holder);
  // The tween may still write during this frame, so the writes are counted only after it. From
  // then on the count must not change, since the setter could belong to something that no longer
  // exists.
  world.step(0.25f);  // the object lives to the end of this frame
  EXPECT_FALSE(h);
  int writesAtDestruction = writes;
  run(2);
  EXPECT_EQ(writes, writesAtDestruction);  // never touched again
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(system().activeCount(), 0u);
}

// A tween lives as long as the very thing it was bound to. Here the component goes while its
// object stays, and the tween on the other object runs on.
TEST_F(TweenTiming, DestroyedComponentTargetKillsTheTween) {
  GameObject& other = world.createObject("other");
  Tag& tag = other.addComponent<Tag>();
  TweenHandle onComponent = tweenFloat(
      tag, [] { return 0.0f; }, [](float) {}, 1, 1);
  TweenHandle onObject = tweenValue(10, 1);
  world.destroy(tag);
  world.step(0.25f);
  EXPECT_FALSE(onComponent);
  EXPECT_TRUE(onObject);
}

TEST_F(TweenTiming, TimeScaleZeroFreezesTweensAndDelays) {
  TweenHandle running = tweenValue(10, 1);
  float other = 0;
  TweenHandle delayed = tweenFloat(
                            holder, [&] { return other; }, [&](float v) { other = v; }, 1, 1)
                            .setDelay(0.25f);
  // After 0.5 s the first tween is half-way; the delayed one has waited 0.25 s and played 0.25 s.
  run(0.5f);
  world.setTimeScale(0);
  // Made while time stands: neither starts nor completes until time runs again.
  float paused = 0;
  int pausedCompletions = 0;
  tweenFloat(
      holder, [&] { return paused; }, [&](float v) { paused = v; }, 1, 1)
      .setRelative()
      .setEase(Ease::Linear);
  // Even a duration of 0 needs a frame in which time moves before it completes.
  tweenFloat(
      holder, [] { return 0.0f; }, [](float) {}, 1, 0)
      .onComplete([&] { ++pausedCompletions; });
  run(5);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_TRUE(running);
  EXPECT_EQ(pausedCompletions, 0);
  paused = 3;
  world.setTimeScale(1);
  // Setting the time scale back runs nothing by itself; the next step does.
  EXPECT_EQ(pausedCompletions, 0);
  world.step(0.25f);
  EXPECT_EQ(pausedCompletions, 1);
  EXPECT_FLOAT_EQ(paused, 3.25f);  // started from where it stood when time ran again
  EXPECT_FLOAT_EQ(value, 7.5f);
  // One more frame brings the delayed tween to 0.75 s. Had the pause counted, it would have ended
  // long ago.
  run(0.25f);
  EXPECT_GT(other, 0.0f);
  EXPECT_LT(other, 1.0f);  // 0.75 s of its 1 s
}

TEST_F(TweenTiming, TweensAdvanceInCreationOrder) {
  std::vector<int> order;
  for (int i = 0; i < 3; ++i)
    tweenFloat(
        holder, [] { return 0.0f; }, [&order, i](float) { order.push_back(i); }, 1, 1);
  // Two frames give exactly six entries, so each tween also writes just once per frame.
  world.step(0.25f);
  world.step(0.25f);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST_F(TweenTiming, CompletionActionChainsANewTweenThatStartsNextFrame) {
  float afterFirst = -1;
  TweenHandle second;
  tweenValue(10, 0.5f).onComplete([&] {
    // By now the first tween has written its end value, so the new one will start from 10.
    second = tweenValue(20, 0.5f);
    afterFirst = value;
  });
  run(0.5f);
  EXPECT_EQ(afterFirst, 10);
  // An assertion that stops the test, because the next line goes through the handle.
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->hasStarted());  // made while tweens advance: waits a frame
  EXPECT_EQ(value, 10);
  run(0.25f);
  EXPECT_FLOAT_EQ(value, 15);  // started from the first tween's end
  run(0.25f);
  EXPECT_EQ(value, 20);
  EXPECT_FALSE(second);
}

TEST_F(TweenTiming, CompletionMayKillOtherTweensMidFrame) {
  float other = 0;
  int otherCompletions = 0;
  // Declared first so that the completion action can refer to it, and filled in below before any
  // frame runs.
  TweenHandle later;
  // Created first, so it advances first and its action runs before the other tween's turn. Killing
  // tweens while the system is advancing them must not upset that pass.
  tweenValue(10, 0.25f).onComplete([&] {
    later.kill();
    killTweens(holder);  // includes this one, already complete: harmless
  });
  later = tweenFloat(
              holder, [&] { return other; }, [&](float v) { other = v; }, 1, 0.25f)
              .onComplete([&] { ++otherCompletions; });
  world.step(0.25f);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(other, 0);  // killed before its turn in the same frame
  EXPECT_EQ(otherCompletions, 0);
  EXPECT_EQ(system().activeCount(), 0u);
}

TEST_F(TweenTiming, KillTweensStopsOnlyThoseOfTheTarget) {
  GameObject& other = world.createObject("other");
  float v = 0;
  TweenHandle a = tweenValue(10, 1);
  // A tween of another kind, to show that the target decides what is killed, not what is animated.
  TweenHandle b = tweenScale(holder, 2.0f, 1);
  TweenHandle c = tweenFloat(
      other, [&] { return v; }, [&](float x) { v = x; }, 1, 1);
  // The result is the number of tweens killed, so a second call finds none left.
  EXPECT_EQ(killTweens(holder), 2);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(c);
  EXPECT_EQ(killTweens(holder), 0);
}

TEST_F(TweenTiming, BadOptionsAreRejectedWithAClearError) {
  auto get = [this] { return value; };
  auto set = [this](float v) { value = v; };
  // Values out of range throw std::invalid_argument: a negative or NaN duration, a loop count of 0
  // or -2, a speed of 0, a negative delay, a missing getter or target, no hops or vibrations, an
  // elasticity above 1.
  EXPECT_THROW(tweenValue(1, -1), std::invalid_argument);
  EXPECT_THROW(tweenValue(1, std::nanf("")), std::invalid_argument);
  EXPECT_THROW(tweenValue(1, 1).setLoops(0), std::invalid_argument);
  EXPECT_THROW(tweenValue(1, 1).setLoops(-2), std::invalid_argument);
  EXPECT_THROW(tweenValue(1, 0).setSpeedBased(), std::invalid_argument);
  EXPECT_THROW(tweenValue(1, 1).setDelay(-0.5f), std::invalid_argument);
  EXPECT_THROW(tweenFloat(holder, nullptr, set, 1, 1), std::invalid_argument);
  EXPECT_THROW(tweenFloat(TweenTarget(world, nullptr), get, set, 1, 1), std::invalid_argument);
  EXPECT_THROW(tweenJump(holder, vec::one, 1, 0, 1), std::invalid_argument);
  EXPECT_THROW(tweenPunchScale(holder, vec::one, 1, 0, 1), std::invalid_argument);
  EXPECT_THROW(tweenPunchScale(holder, vec::one, 1, 5, 1.5f), std::invalid_argument);

  // These options shape how a tween begins, so after its first frame they throw std::logic_error.
  // The tween lasts 1 s, so the reference is still good after 0.25 s.
  Tween& started = tweenValue(1, 1);
  world.step(0.25f);
  EXPECT_THROW(started.setRelative(), std::logic_error);
  EXPECT_THROW(started.setSpeedBased(), std::logic_error);
  EXPECT_THROW(started.setDelay(1), std::logic_error);
  try {
    started.setRelative();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "tween option 'relative' must be set before the tween starts");
  }
}

TEST_F(TweenTiming, ZeroDurationCompletesOnTheFirstFrame) {
  int completions = 0;
  // Endless loops of no length would never get through a frame, so a duration of 0 wins over the
  // loop count and the tween completes.
  tweenValue(3, 0).setLoops(Tween::kForever).onComplete([&] { ++completions; });
  world.step(0.25f);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace soak
