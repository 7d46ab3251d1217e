/*
 * Checks when routines started on a component run, wait, stop and fail. Runner's coroutines leave
 * marks in a journal owned by the fixture, and the tests step the World by hand and compare the
 * marks, which shows both order and frame count. A routine's first part runs inside startRoutine
 * and later parts inside World::step, so the journal pointer has to be set before a routine
 * starts, as SetUp does. Scheduler counts show whether stopped or failed routines are gone.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace soak {
namespace {

using Journal = std::vector<std::string>;

/// A component whose routines write to a journal.
struct Runner : Component {
  SOAK_COMPONENT(Runner)
  Journal* journal = nullptr;

  // The coroutine keeps its own copy of seconds but reaches journal through this, so the Runner
  // has to outlive a suspended call.
  Routine waits(float seconds) {
    journal->push_back("begin");
    co_await waitSeconds(seconds);
    journal->push_back("after-wait");
  }
  // Writes one mark per resume: for n = 3 the start gives frame0, two steps give frame1 and
  // frame2, and the third step ends the loop and writes frames-done.
  Routine frames(int n) {
    for (int i = 0; i < n; ++i) {
      journal->push_back("frame" + std::to_string(i));
      co_await nextFrame();
    }
    journal->push_back("frames-done");
  }
  Routine endOfFrameThenNext() {
    co_await endOfFrame();
    journal->push_back("eof");
    co_await nextFrame();
    journal->push_back("next");
  }
  Routine waitFor(RoutineHandle other) {
    co_await other;
    journal->push_back("other-done");
  }
  Routine stopsItself() {
    journal->push_back("before-stop");
    // The stop comes while this body is still executing; control returns here and runs on to the
    // next co_await, from which it is not resumed.
    stopAllRoutines();
    co_await nextFrame();
    journal->push_back("never");
  }
  Routine throws() {
    co_await nextFrame();
    throw std::runtime_error("boom");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  World world;
  Journal journal;
  Runner* runner = nullptr;

  void SetUp() override {
    runner = &world.createObject("r").addComponent<Runner>();
    runner->journal = &journal;
  }
  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
  auto h = runner->startRoutine(runner->waits(0.5f));
  EXPECT_TRUE(h);
  EXPECT_EQ(journal, (Journal{"begin"}));
  EXPECT_TRUE(world.scheduler().isRunning(h));
}

TEST_F(RoutineTest, WaitCountsGameTimeAndStandsStillAtScaleZero) {
  runner->startRoutine(runner->waits(0.5f));
  world.setTimeScale(0);
  frames(120);
  EXPECT_EQ(journal.size(), 1u);
  world.setTimeScale(1);
  // 0.5 s is 30 frames of 1/60 s, so 29 are too few; the next two go one past the mark to absorb
  // float rounding.
  frames(29);
  EXPECT_EQ(journal.size(), 1u);
  frames(2);
  EXPECT_EQ(journal.back(), "after-wait");
}

TEST_F(RoutineTest, ZeroWaitStillYieldsAFrame) {
  runner->startRoutine(runner->waits(0));
  EXPECT_EQ(journal.size(), 1u);
  frames(1);
  EXPECT_EQ(journal.back(), "after-wait");
}

TEST_F(RoutineTest, NextFrameAdvancesOncePerFrameEvenAtScaleZero) {
  world.setTimeScale(0);
  runner->startRoutine(runner->frames(3));
  frames(1);
  EXPECT_EQ(journal, (Journal{"frame0", "frame1"}));
  frames(2);
  EXPECT_EQ(journal.back(), "frames-done");
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
  runner->startRoutine(runner->endOfFrameThenNext());
  world.step(0.01f);
  EXPECT_EQ(journal, (Journal{"eof"}));
  world.step(0.01f);
  EXPECT_EQ(journal, (Journal{"eof", "next"}));
}

TEST_F(RoutineTest, StopOneAndStopAll) {
  auto a = runner->startRoutine(runner->waits(0.1f));
  runner->startRoutine(runner->frames(100));
  runner->stopRoutine(a);
  EXPECT_FALSE(world.scheduler().isRunning(a));
  // Ten frames are about 0.167 s, past the 0.1 s wait, so a routine that survived the stop would
  // have written its mark.
  frames(10);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "after-wait"), 0);
  runner->stopAllRoutines();
  EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesButDisablingDoesNot) {
  runner->startRoutine(runner->frames(100));
  runner->setEnabled(false);
  frames(2);
  EXPECT_EQ(world.scheduler().runningCount(), 1u);
  runner->gameObject().setActive(false);
  EXPECT_EQ(world.scheduler().runningCount(), 0u);
  // Starting on an inactive object does nothing.
  journal.clear();
  EXPECT_FALSE(runner->startRoutine(runner->waits(0)));
  EXPECT_TRUE(journal.empty());
}

TEST_F(RoutineTest, DestroyingTheObjectStopsRoutines) {
  runner->startRoutine(runner->frames(100));
  world.destroy(runner->gameObject());
  frames(1);
  EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, AwaitAnotherRoutineAndStopFromInside) {
  auto inner = runner->startRoutine(runner->frames(2));
  runner->startRoutine(runner->waitFor(inner));
  // inner ends in the second step; the third leaves room for the waiting routine to resume after
  // it.
  frames(3);
  EXPECT_EQ(journal.back(), "other-done");
  journal.clear();
  runner->startRoutine(runner->stopsItself());
  frames(3);
  EXPECT_EQ(journal, (Journal{"before-stop"}));
  EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionInsideARoutineReachesTheLoop) {
  runner->startRoutine(runner->throws());
  EXPECT_THROW(world.step(0.01f), std::runtime_error);
  EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(RoutineTest, DelayedAndRepeatedCalls) {
  int once = 0, repeated = 0;
  runner->invoke([&] { ++once; }, 0.5f);
  runner->invokeRepeating([&] { ++repeated; }, 0.1f, 0.2f);
  frames(60);  // one second: once at 0.5; repeats at 0.1, 0.3, 0.5, 0.7, 0.9
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 5);
  runner->cancelInvokes();
  frames(60);
  EXPECT_EQ(repeated, 5);
  runner->invoke([&] { ++once; }, 0.1f);
  world.destroy(runner->gameObject());
  // 30 frames are 0.5 s, well past the 0.1 s delay, so a surviving call would have raised once to
  // 2.
  frames(30);
  EXPECT_EQ(once, 1);  // calls end with their object
}

}  // namespace
}  // namespace soak
