/*
 * Pins down what a World promises to game code: when callbacks run, when handles go empty, and how
 * transforms, tags, copies, scenes and time behave. Many tests attach a Recorder, which writes its
 * callbacks into the fixture's journal; world.step advances one frame, and take returns and clears
 * what was written since the last take. A call to take whose result is dropped is therefore part
 * of the set-up, and without it older entries would enter the next comparison. Within a frame the
 * order is physics, start, update, late update. Random and Input are tested at the end without a
 * World.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/Mathf.h"

namespace soak {
namespace {

using test::Linker;
using test::Recorder;

class WorldTest : public ::testing::Test {
 protected:
  World world;
  std::vector<std::string> journal;

  WorldTest() { Recorder::journal = &journal; }
  // Runs before the members are destroyed, and journal goes before world because it is declared
  // after it. Clearing the pointer here keeps a Recorder that is called while the world is torn
  // down from writing to a vector that is already gone.
  ~WorldTest() override { Recorder::journal = nullptr; }

  Recorder& recorder(GameObject& g, const std::string& name) {
    return g.addComponent<Recorder>(name);
  }
  // Swapping with an empty vector hands over the entries and leaves the journal empty in one go.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }
};

using Journal = std::vector<std::string>;

// Overrides only the physics callback, so it shows whether a component without start or update is
// still served.
struct Counter : Component {
  SOAK_COMPONENT(Counter)
  int fixed = 0;
  void onFixedUpdate() override { ++fixed; }
};

struct Pausable : Component {
  SOAK_COMPONENT(Pausable)
  int paused = 0, resumed = 0;
  // The conditional picks the variable itself, so the increment lands on paused for true and on
  // resumed for false.
  void onApplicationPause(bool p) override { ++(p ? paused : resumed); }
};

TEST_F(WorldTest, FirstFrameOrderAndLaterFrames) {
  auto& g = world.createObject("a");
  recorder(g, "a");
  take();
  world.step(0.02f);  // exactly one physics step, and it comes before the first frame
  EXPECT_EQ(take(), (Journal{"a:start", "a:update", "a:late"}));
  world.step(0.02f);
  EXPECT_EQ(take(), (Journal{"a:fixed", "a:update", "a:late"}));
}

TEST_F(WorldTest, CreatedAndEnabledRunAtOnceForActiveObjects) {
  auto& g = world.createObject("a");
  recorder(g, "a");
  EXPECT_EQ(take(), (Journal{"a:created", "a:enabled"}));
}

TEST_F(WorldTest, InactiveObjectWaitsForActivation) {
  auto& parent = world.createObject("p");
  parent.setActive(false);
  auto& child = world.createObject("c", &parent);
  recorder(child, "c");
  world.step(0.01f);
  EXPECT_TRUE(take().empty());  // nothing reaches a component under an inactive parent
  EXPECT_FALSE(child.activeInHierarchy());
  parent.setActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  // Activation delivers the held-back callbacks inside setActive, with no step in between.
  EXPECT_EQ(take(), (Journal{"c:created", "c:enabled"}));
}

TEST_F(WorldTest, DisabledComponentGetsNoFrameCalls) {
  auto& g = world.createObject("a");
  auto& r = recorder(g, "a");
  r.setEnabled(false);
  take();
  world.step(0.05f);
  EXPECT_TRUE(take().empty());
  r.setEnabled(true);
  // start was held back while the component was disabled and comes in its first enabled frame. A
  // physics step in this frame would run before that start, so no a:fixed is expected.
  world.step(0.01f);
  EXPECT_EQ(take(), (Journal{"a:enabled", "a:start", "a:update", "a:late"}));
}

// The frame loop learns which callbacks a component leaves empty and skips frames with nothing
// to start; neither may cost a callback that is due, however long things stood idle first.
TEST_F(WorldTest, IdleFramesNeverCostACallbackThatIsDue) {
  auto& fixedOnly = world.createObject("counter").addComponent<Counter>();
  auto& parent = world.createObject("p");
  parent.setActive(false);
  recorder(world.createObject("late", &parent), "late");
  auto& off = recorder(world.createObject("off"), "off");
  off.setEnabled(false);
  for (int i = 0; i < 5; ++i) world.step(0.02f);
  EXPECT_EQ(fixedOnly.fixed, 4);  // the first frame's physics step comes before its start
  take();
  parent.setActive(true);
  // late is enabled but not started when this frame's physics runs, so its first frame has no
  // late:fixed.
  world.step(0.02f);
  EXPECT_EQ(take(),
            (Journal{"late:created", "late:enabled", "late:start", "late:update", "late:late"}));
  for (int i = 0; i < 3; ++i) world.step(0.02f);
  take();
  off.setEnabled(true);
  EXPECT_EQ(take(), (Journal{"off:enabled"}));
  world.step(0.02f);
  // late started in an earlier frame and gets its physics call, while off is only now started.
  // Updates run for both components before the first late update.
  EXPECT_EQ(take(), (Journal{"late:fixed", "off:start", "late:update", "off:update", "late:late",
                             "off:late"}));
  // Ten steps of 0.02 s have run, and the first came before the counter had started, which leaves
  // 9.
  EXPECT_EQ(fixedOnly.fixed, 9);
}

TEST_F(WorldTest, DestroyHappensAtTheEndOfTheFrame) {
  auto& g = world.createObject("a");
  auto& r = recorder(g, "a");
  Ref<GameObject> handle(g);
  Ref<Recorder> compHandle(r);
  world.step(0.01f);
  take();
  world.destroy(g);
  EXPECT_TRUE(handle);  // still there until the frame ends
  world.step(0.01f);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(compHandle);
  EXPECT_EQ(handle.get(), nullptr);
  auto j = take();
  // Guards the index below, since size() - 2 would wrap around on a shorter journal. disabled must
  // come directly before destroyed.
  ASSERT_GE(j.size(), 2u);
  EXPECT_EQ(j[j.size() - 2], "a:disabled");
  EXPECT_EQ(j.back(), "a:destroyed");
}

TEST_F(WorldTest, DestroyParentAndChildInOneFrameRunsCallbacksOnce) {
  auto& p = world.createObject("p");
  auto& c = world.createObject("c", &p);
  recorder(c, "c");
  take();
  // The child is due twice, once by itself and once with its parent, yet its callbacks must not
  // run twice.
  world.destroy(c);
  world.destroy(p);
  world.step(0.01f);
  auto j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "c:destroyed"), 1);
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(WorldTest, DelayedDestroyCountsGameTime) {
  auto& g = world.createObject("a");
  Ref<GameObject> h(g);
  // The delay is given before the time scale changes, so it must be counted down in game time and
  // not turned into real time here. After 3 s real 1.5 s have passed; two more seconds bring it to
  // 2.5 s, beyond the 2 s asked for.
  world.destroy(g, 2.0f);
  world.setTimeScale(0.5f);
  for (int i = 0; i < 60 * 3; ++i) world.step(1.0f / 60);  // 3 s real = 1.5 s game
  EXPECT_TRUE(h);
  for (int i = 0; i < 60 * 2; ++i) world.step(1.0f / 60);
  EXPECT_FALSE(h);
}

TEST_F(WorldTest, ReparentingKeepsWorldValuesByDefault) {
  auto& a = world.createObject("a");
  a.transform().setPosition({10, 0, 0});
  a.transform().setLocalEulerAngles({0, 90, 0});
  a.transform().setLocalScale({2, 2, 2});
  auto& b = world.createObject("b");
  b.transform().setPosition({10, 0, 5});
  // The parent changes but the world position stays, so the local values are worked out anew. b
  // lies 5 along +z from a; undoing the yaw of 90 turns that to -x, and undoing the scale of 2
  // halves it, which gives -2.5.
  b.setParent(&a);
  EXPECT_NEAR(b.transform().position().z, 5.0f, 1e-4f);
  EXPECT_NEAR(b.transform().position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(b.transform().lossyScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(b.transform().localPosition().x, -2.5f, 1e-4f);  // yaw 90 and scale 2
  b.setParent(nullptr);
  EXPECT_NEAR(b.transform().position().z, 5.0f, 1e-4f);
  auto& c = world.createObject("c");
  c.transform().setLocalPosition({1, 0, 0});
  c.setParent(&a, false);                                 // keep local values
  EXPECT_NEAR(c.transform().position().z, -2.0f, 1e-4f);  // +x local, turned to -z, doubled
}

TEST_F(WorldTest, ChildrenAreOrderedAndFoundByIndex) {
  auto& p = world.createObject("p");
  world.createObject("x", &p);
  auto& y = world.createObject("y", &p);
  world.createObject("z", &p);
  EXPECT_EQ(p.child(1)->name(), "y");
  // An index past the last child answers null.
  EXPECT_EQ(p.child(3), nullptr);
  y.setSiblingIndex(0);
  EXPECT_EQ(p.child(0)->name(), "y");
  EXPECT_EQ(y.path(), "p/y");
}

TEST_F(WorldTest, FindByTagSeesOnlyActiveObjects) {
  auto& a = world.createObject("a");
  a.setTag("Road");
  auto& b = world.createObject("b");
  b.setTag("Road");
  a.setActive(false);
  EXPECT_EQ(world.findWithTag("Road"), &b);
  EXPECT_EQ(world.findAllWithTag("Road").size(), 1u);
  a.setActive(true);
  // a is found first again although it became active last, so the answer does not follow the order
  // of activation.
  EXPECT_EQ(world.findWithTag("Road"), &a);
  EXPECT_EQ(world.findAllWithTag("Road").size(), 2u);
  auto& t = world.createTemplate("t");
  t.setTag("Road");
  EXPECT_EQ(world.findAllWithTag("Road").size(), 2u);  // templates are never found
}

TEST_F(WorldTest, ComponentsByTypeOnObjectAndChildren) {
  auto& p = world.createObject("p");
  auto& c = world.createObject("c", &p);
  auto& r = recorder(c, "c");
  EXPECT_EQ(p.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(p.getComponentInChildren<Recorder>(), &r);
  c.setActive(false);
  // An inactive child is passed over unless the call asks for inactive ones with true.
  EXPECT_EQ(p.getComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(p.getComponentInChildren<Recorder>(true), &r);
  // The search upwards begins at the object itself, and finds the component even though c is
  // inactive here.
  EXPECT_EQ(c.getComponentInParent<Recorder>(), &r);
  EXPECT_EQ(c.getComponentByName("Recorder"), &r);
}

TEST_F(WorldTest, InstantiateRemapsHandlesInsideTheCopy) {
  auto& outsider = world.createObject("outsider");
  auto& tmpl = world.createTemplate("tmpl");
  auto& inner = world.createTemplate("inner", &tmpl);
  inner.transform().setLocalPosition({0, 1, 0});
  auto& link = tmpl.addComponent<Linker>();
  auto& innerLink = inner.addComponent<Linker>();
  // inside, peer and the first list entry point into the template's own tree, so in the copy they
  // must point at the copied child. outside and the second entry point elsewhere and must stay as
  // they are.
  link.inside = Ref<GameObject>(inner);
  link.outside = Ref<GameObject>(outsider);
  link.peer = Ref<Linker>(innerLink);
  link.list = {Ref<GameObject>(inner), Ref<GameObject>(outsider)};
  // The enabled flag is part of what is copied, as checked on the copy below.
  link.setEnabled(false);

  auto& copy = world.instantiate(tmpl);
  EXPECT_FALSE(copy.isTemplate());
  EXPECT_TRUE(copy.activeInHierarchy());
  auto* cl = copy.getComponent<Linker>();
  ASSERT_NE(cl, nullptr);
  EXPECT_FALSE(cl->enabled());
  EXPECT_EQ(cl->inside.get(), copy.child(0));
  EXPECT_EQ(cl->outside.get(), &outsider);
  EXPECT_EQ(cl->peer.get(), copy.child(0)->getComponent<Linker>());
  EXPECT_EQ(cl->list[0].get(), copy.child(0));
  EXPECT_EQ(cl->list[1].get(), &outsider);
  // The template itself is untouched.
  EXPECT_EQ(link.inside.get(), &inner);
  EXPECT_EQ(copy.child(0)->transform().localPosition().y, 1.0f);
}

TEST_F(WorldTest, InstantiateRunsCallbacksInsideTheCall) {
  auto& tmpl = world.createTemplate("t");
  recorder(tmpl, "t");
  EXPECT_TRUE(take().empty());  // templates get no callbacks
  auto& parent = world.createObject("p");
  parent.transform().setPosition({5, 0, 0});
  // The copy keeps the template's local position under its new parent, so it appears at x = 5 with
  // the parent. Its callbacks have run by the time the call returns.
  auto& copy = world.instantiate(tmpl, &parent);
  EXPECT_EQ(take(), (Journal{"t:created", "t:enabled"}));
  EXPECT_EQ(copy.parent(), &parent);
  EXPECT_NEAR(copy.transform().position().x, 5.0f, 1e-5f);
}

TEST_F(WorldTest, SceneLoadsReplaceAllButSurvivors) {
  int built = 0;
  // The builder refers to the local built, so scene A must not be loaded after this test has
  // ended. Adding a scene does not run its builder: built is 1 at the end, from loadSceneNow
  // alone.
  world.scenes().addScene("A", [&](World& w) {
    ++built;
    w.createObject("fromA");
  });
  world.scenes().addScene("B", [](World& w) { w.createObject("fromB"); });
  EXPECT_EQ(world.scenes().sceneCount(), 2);
  ASSERT_TRUE(world.loadSceneNow("A"));
  auto& keeper = world.createObject("keeper");
  world.dontDestroyOnLoad(keeper);
  // The answer tells whether the scene name is known, not that the load is done; that follows in
  // the next step.
  EXPECT_TRUE(world.scenes().loadScene("B"));
  EXPECT_FALSE(world.scenes().loadScene("C"));
  EXPECT_NE(world.findRoot("fromA"), nullptr);  // the load waits for the end of the frame
  world.step(0.01f);
  EXPECT_EQ(world.scenes().activeSceneName(), "B");
  EXPECT_EQ(world.findRoot("fromA"), nullptr);
  EXPECT_NE(world.findRoot("fromB"), nullptr);
  EXPECT_NE(world.findRoot("keeper"), nullptr);
  EXPECT_EQ(built, 1);
}

TEST_F(WorldTest, PhysicsStepsFollowGameTime) {
  auto& c = world.createObject("c").addComponent<Counter>();
  world.step(0.001f);  // start
  // The first frame serves to get the counter started; counting begins afresh from here.
  c.fixed = 0;
  for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
  // A physics step is 0.02 s, so one second holds 50 of them, though only 60 frames were run. The
  // 0.1 s frame further down adds five more.
  EXPECT_EQ(c.fixed, 50);  // one second of game time
  world.setTimeScale(0);
  world.step(1.0f / 60);
  EXPECT_EQ(c.fixed, 50);
  EXPECT_EQ(world.time().deltaTime, 0.0f);
  world.setTimeScale(1);
  world.step(0.1f);  // several steps in one frame
  EXPECT_EQ(c.fixed, 55);
}

TEST_F(WorldTest, TimeScaleZeroStillRunsFrames) {
  auto& g = world.createObject("a");
  recorder(g, "a");
  world.setTimeScale(0);
  take();
  world.step(0.02f);
  world.step(0.02f);
  auto j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "a:update"), 2);
  // Game time stands still at scale 0 while real time adds up both steps, 0.04 s.
  EXPECT_EQ(world.time().time, 0.0);
  EXPECT_NEAR(world.time().realTime, 0.04, 1e-6);
}

TEST_F(WorldTest, ApplicationPauseReachesActiveComponents) {
  auto& p = world.createObject("a").addComponent<Pausable>();
  auto& q = world.createObject("b").addComponent<Pausable>();
  q.gameObject().setActive(false);
  // Both calls take effect without a step in between, so the pause is not lost when it ends in the
  // same frame.
  world.setApplicationPaused(true);
  world.setApplicationPaused(false);
  EXPECT_EQ(p.paused, 1);
  EXPECT_EQ(p.resumed, 1);
  EXPECT_EQ(q.paused, 0);
}

TEST(RandomTest, RangesAndStateRestore) {
  // The fixed seed makes the draws the same in every run. For integers the upper bound is left
  // out, so range(3, 7) gives 3 to 6; for floats the test allows both ends.
  Random r(42);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(3, 7);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 7);
    sawLow |= v == 3;
    float f = r.range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    EXPECT_LE(glm::length(r.insideUnitSphere()), 1.0f);
  }
  EXPECT_TRUE(sawLow);
  // An empty integer range answers its lower bound.
  EXPECT_EQ(r.range(5, 5), 5);
  // The state is saved before the two draws, so restoring it must replay both, the integer and
  // then the float.
  Random::State s = r.state();
  int a = r.range(0, 1000000);
  float b = r.value();
  r.setState(s);
  EXPECT_EQ(r.range(0, 1000000), a);
  EXPECT_EQ(r.value(), b);
  Random same(42), other(43);
  EXPECT_EQ(same.nextU32(), Random(42).nextU32());
  EXPECT_NE(Random(42).nextU32(), other.nextU32());
}

// Pointer events gather between frames, and sample turns them into the state for one frame.
// pressed and released hold for the frame in which the change is sampled, while held lasts until
// the pointer goes up. A move alone changes the position and does not count as a new press.
TEST(InputTest, EdgesAreSampledOncePerFrame) {
  Input in;
  in.pointerDown({10, 20});
  in.sample();
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_TRUE(in.pointerHeld());
  in.pointerMove({30, 20});
  in.sample();
  EXPECT_FALSE(in.pointerPressed());
  EXPECT_EQ(in.pointerPosition().x, 30.0f);
  in.pointerUp();
  in.sample();
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_FALSE(in.pointerHeld());
  in.pointerDown({1, 1});
  in.pointerUp();  // a tap inside one frame is still seen
  in.sample();
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_TRUE(in.pointerReleased());
}

}  // namespace
}  // namespace soak
