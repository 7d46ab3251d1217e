// What each kind of tween does to its target.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace glm {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of
// vec3. With it a failed comparison prints (x, y, z) instead of raw bytes.
inline void PrintTo(const vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace soak {
namespace {

// Plays whole frames of 0.25 s, which binary floats hold exactly, so frame times add up without
// drift. The small margin keeps a rounded length from costing an extra frame. A length that is no
// multiple of 0.25 is rounded up: 0.3 s takes two frames.
void run(World& w, float seconds) {
  for (float t = 0; t < seconds - 1e-6f; t += 0.25f) w.step(0.25f);
}

// The tolerance is absolute and applies to each component. Use it where a result passes through a
// sum or a rotation; ends that must be hit exactly are compared with EXPECT_EQ instead.
void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Rotations compared by what they do to two axes (Euler angles are ambiguous).
void expectSameRotation(const Quat& a, const Quat& b) {
  // Two axes at right angles pin a rotation down completely. A quaternion and its negation turn
  // vectors alike, so they count as equal here.
  expectNear(a * vec::forward, b * vec::forward);
  expectNear(a * vec::up, b * vec::up);
}

// Each case plays one tween of 1 s on an object standing at p0. The default easing stays on, as
// only the end counts here.
TEST(TweenKinds, EveryKindEndsExactlyOnItsEndValue) {
  struct Case {
    std::string name;
    // Runs after the object is placed at p0, and may pose it further before it creates the tween,
    // as two of the rotation cases do.
    std::function<void(GameObject&)> start;
    // Runs once the tween has finished and left the system, so it sees what stays on the object.
    std::function<void(const Transform&)> check;
  };
  // Away from the origin, so that a relative move, an absolute move and a return to the start all
  // give different results.
  const Vec3 p0{5, 5, 5};
  const Case cases[] = {
      {"move world",
       [](GameObject& g) {
         // Binary floats cannot hold these decimals, so an end computed as start plus difference
         // could be off in the last bit. The exact comparison catches that.
         tweenMove(g, {1.1f, 2.2f, -3.3f}, 1);
       },
       [](const Transform& t) { EXPECT_EQ(t.position(), Vec3(1.1f, 2.2f, -3.3f)); }},
      {"move local",
       [](GameObject& g) {
         // The object has no parent, so local and world positions coincide here. The test with a
         // child tells the two spaces apart.
         tweenMove(g, {0.3f, 0.7f, 0.9f}, 1, Space::Local);
       },
       [](const Transform& t) { EXPECT_EQ(t.localPosition(), Vec3(0.3f, 0.7f, 0.9f)); }},
      {"move one axis", [](GameObject& g) { tweenMoveAxis(g, Axis::Z, 7.7f, 1); },
       [&](const Transform& t) { EXPECT_EQ(t.position(), Vec3(p0.x, p0.y, 7.7f)); }},
      {"move relative",
       [](GameObject& g) {
         // The end is p0 plus the offset, (5, 3.8, 30). That sum is rounded, hence the tolerance
         // in the check.
         tweenMove(g, {0, -1.2f, 25}, 1).setRelative();
       },
       [&](const Transform& t) { expectNear(t.position(), p0 + Vec3(0, -1.2f, 25)); }},
      {"scale",
       [](GameObject& g) {
         tweenScale(g, {2.1f, 0.6f, 4.3f}, 1);
       },
       [](const Transform& t) { EXPECT_EQ(t.localScale(), Vec3(2.1f, 0.6f, 4.3f)); }},
      {"scale uniform", [](GameObject& g) { tweenScale(g, 0.7f, 1); },
       [](const Transform& t) { EXPECT_EQ(t.localScale(), Vec3(0.7f)); }},
      {"scale one axis", [](GameObject& g) { tweenScaleAxis(g, Axis::X, 3.3f, 1); },
       [](const Transform& t) { EXPECT_EQ(t.localScale(), Vec3(3.3f, 1, 1)); }},
      {"rotate",
       [](GameObject& g) {
         tweenRotate(g, {0, 0, 20}, 1, Space::Local);
       },
       [](const Transform& t) {
         expectSameRotation(t.localRotation(), mathf::fromEuler({0, 0, 20}));
       }},
      {"rotate relative",
       [](GameObject& g) {
         // The turn starts at 30 degrees and adds 45, giving 75. Both are about the same axis, so
         // the order in which they are combined does not matter.
         g.transform().setEulerAngles({0, 30, 0});
         tweenRotate(g, {0, 45, 0}, 1).setRelative();
       },
       [](const Transform& t) {
         expectSameRotation(t.rotation(), mathf::fromEuler({0, 75, 0}));
       }},
      {"jump",
       [](GameObject& g) {
         // Height 3, two hops, 1 s. The height of the hop has to vanish completely at the end for
         // the exact comparison to hold.
         tweenJump(g, {4.4f, 0.1f, 8.8f}, 3, 2, 1);
       },
       [](const Transform& t) { EXPECT_EQ(t.position(), Vec3(4.4f, 0.1f, 8.8f)); }},
      {"punch position",
       [](GameObject& g) {
         // A punch is given a strength, a duration, a number of vibrations and an elasticity, but
         // no end: it has to come back to exactly p0.
         tweenPunchPosition(g, {1, 2, 3}, 1, 3, 0.5f);
       },
       [&](const Transform& t) { EXPECT_EQ(t.localPosition(), p0); }},
      {"punch scale", [](GameObject& g) { tweenPunchScale(g, Vec3(0.08f), 1, 2, 1); },
       [](const Transform& t) { EXPECT_EQ(t.localScale(), Vec3(1)); }},
      {"punch rotation",
       [](GameObject& g) {
         // A tilted start shows that the punch returns to the rotation it found and not to no
         // rotation at all.
         g.transform().setLocalEulerAngles({0, 10, 0});
         tweenPunchRotation(g, {0, 0, 10}, 1, 5, 1);
       },
       [](const Transform& t) {
         EXPECT_EQ(t.localRotation(), mathf::fromEuler({0, 10, 0}));
       }},
      {"look at",
       [](GameObject& g) {
         // The point lies 10 units along x from p0 at the same height, so facing it means facing
         // right.
         tweenLookAt(g, {15, 5, 5}, 1);
       },
       [](const Transform& t) { expectNear(t.forward(), vec::right); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so that the counts below see this case's tween alone.
    World w;
    GameObject& g = w.createObject("g");
    g.transform().setPosition(p0);
    c.start(g);
    // Half-way the tween must still be counted, and in the very frame that reaches the end it must
    // be gone. This catches tweens that finish early as well as ones that linger.
    run(w, 0.5f);
    EXPECT_EQ(w.system<TweenSystem>().activeCount(), 1u);
    run(w, 0.5f);
    EXPECT_EQ(w.system<TweenSystem>().activeCount(), 0u);
    c.check(g.transform());
  }
}

TEST(TweenKinds, MovesOfAChildWorkInWorldOrLocalSpace) {
  World w;
  GameObject& parent = w.createObject("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  GameObject& child = w.createObject("child", &parent);
  // Without a space argument the end is a world position. Under the moved and turned parent that
  // is (-4, 0, -10) in local terms, so mixing up the spaces would show.
  tweenMove(child, {0, 0, 4}, 0.5f);
  run(w, 0.5f);
  expectNear(child.transform().position(), {0, 0, 4});
  // The same numbers as before, now read in the parent's space, lead to a different place in the
  // world.
  tweenMove(child, {0, 0, 4}, 0.5f, Space::Local);
  run(w, 0.5f);
  EXPECT_EQ(child.transform().localPosition(), Vec3(0, 0, 4));
  expectNear(child.transform().position(), {14, 0, 0});  // parent's forward is +x
}

// Each tween may write only its own axis; if it wrote the whole position, it would undo the
// other's progress. At 0.5 s z is half-way to 10 while y has just ended, and y must then stay at
// -2.
TEST(TweenKinds, SingleAxisMovesOfOneObjectRunTogether) {
  World w;
  GameObject& g = w.createObject("g");
  tweenMoveAxis(g, Axis::Z, 10, 1).setEase(Ease::Linear);
  tweenMoveAxis(g, Axis::Y, -2, 0.5f).setEase(Ease::InSine);
  run(w, 0.5f);
  expectNear(g.transform().position(), {0, -2, 5});
  run(w, 0.5f);
  EXPECT_EQ(g.transform().position(), Vec3(0, -2, 10));
}

TEST(TweenKinds, JumpFollowsTheEasingAndHopsToItsHeight) {
  World w;
  GameObject& g = w.createObject("g");
  // Starting at height 1 shows that the hop is added to the path and is not a height above zero.
  g.transform().setPosition({0, 1, 0});
  // With progress p the hop adds 4 * height * p * (1 - p), which is 0 at both ends and equals the
  // height at p = 0.5.
  tweenJump(g, {0, 1, 20}, 4, 1, 1).setEase(Ease::Linear);
  run(w, 0.25f);
  expectNear(g.transform().position(), {0, 1 + 3, 5});  // 4 * 4 * 0.25 * 0.75
  run(w, 0.25f);
  expectNear(g.transform().position(), {0, 1 + 4, 10});  // the top, half-way
  run(w, 0.5f);
  EXPECT_EQ(g.transform().position(), Vec3(0, 1, 20));
}

TEST(TweenKinds, SeveralJumpsLandBetweenHops) {
  World w;
  GameObject& g = w.createObject("g");
  // Only the travel is eased; the hops keep even time. After a quarter of the time out-quad has
  // covered 1 - 0.75 * 0.75 = 0.4375 of the way, yet the object is exactly at the top of the first
  // of two hops.
  tweenJump(g, {8, 0, 0}, 2, 2, 1).setEase(Ease::OutQuad);
  run(w, 0.25f);
  expectNear(g.transform().position(), {8 * 0.4375f, 2, 0});  // top of the first hop
  run(w, 0.25f);
  expectNear(g.transform().position(), {8 * 0.75f, 0, 0});  // landed between the hops
  run(w, 0.25f);
  EXPECT_NEAR(g.transform().position().y, 2, 1e-4f);
}

TEST(TweenKinds, RelativeJumpIsMeasuredFromWhereItStands) {
  World w;
  GameObject& g = w.createObject("g");
  g.transform().setPosition({1, 2, 3});
  // The end is (1, 2, 3) + (0, -1.2, 25) = (1, 0.8, 28), so the object lands lower than it
  // started.
  tweenJump(g, {0, -1.2f, 25}, 3, 1, 0.5f).setRelative();
  run(w, 0.5f);
  expectNear(g.transform().position(), {1, 0.8f, 28});
}

TEST(TweenKinds, PunchSwingsAroundTheStartAndSettlesThere) {
  // One vibration, linear: out to 0.75 of the strength at a quarter, back past the
  // start by elasticity at three quarters.
  struct Case {
    // Scales the swing past the start only: 1 gives the full -0.25, 0.5 gives half of it, 0 none.
    // The outward swing is the same in all cases.
    float elasticity;
    // Both expected values are offsets from the starting scale, for a strength of 1.
    float atQuarter;
    float atThreeQuarters;
  };
  const Case cases[] = {{1, 0.75f, -0.25f}, {0.5f, 0.75f, -0.125f}, {0, 0.75f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elasticity);
    World w;
    GameObject& g = w.createObject("g");
    // A start other than the usual scale of 1 proves that the punch swings around the scale it
    // found. With elasticity 0.5 y goes 2, 2.75, 1.875 and back to 2.
    g.transform().setLocalScale({2, 2, 2});
    tweenPunchScale(g, {0, 1, 0}, 1, 1, c.elasticity).setEase(Ease::Linear);
    run(w, 0.25f);
    EXPECT_NEAR(g.transform().localScale().y, 2 + c.atQuarter, 1e-4f);
    run(w, 0.5f);
    EXPECT_NEAR(g.transform().localScale().y, 2 + c.atThreeQuarters, 1e-4f);
    // The strength has no x part, so x must not move at all, not even by rounding.
    EXPECT_EQ(g.transform().localScale().x, 2);
    run(w, 0.25f);
    EXPECT_EQ(g.transform().localScale(), Vec3(2));
  }
}

TEST(TweenKinds, PunchRotationTurnsAboutTheGivenAxis) {
  World w;
  GameObject& g = w.createObject("g");
  tweenPunchRotation(g, {0, 0, 10}, 1, 1, 1).setEase(Ease::Linear);
  // A quarter of the way through a single vibration the swing is 0.75 of the strength: 7.5 of the
  // 10 degrees.
  run(w, 0.25f);
  expectSameRotation(g.transform().localRotation(), mathf::fromEuler({0, 0, 7.5f}));
}

TEST(TweenKinds, RotateTakesTheShortestWay) {
  World w;
  GameObject& g = w.createObject("g");
  g.transform().setEulerAngles({0, 350, 0});
  // From 350 to 10 is 20 degrees forwards or 340 back. Half-way along the short way the angle is
  // 0, which may also read as just under 360, so the difference of angles is compared.
  tweenRotate(g, {0, 10, 0}, 1).setEase(Ease::Linear);
  run(w, 0.5f);
  EXPECT_NEAR(mathf::deltaAngle(g.transform().eulerAngles().y, 0), 0, 1e-3f);  // through 0
  run(w, 0.5f);
  EXPECT_NEAR(g.transform().eulerAngles().y, 10, 1e-3f);
}

// For the speed-based spin the 90 is a speed, so a loop of 360 degrees lasts 4 s. After 1.5 s it
// has turned 135 degrees; after 5.5 s 495, which reads as 135 again.
TEST(TweenKinds, RotateBeyond360AndAddLocalMakeFullTurns) {
  World w;
  GameObject& spin = w.createObject("spin");
  // An endless spin at 90 degrees per second about the object's own up axis.
  tweenRotate(spin, {0, 360, 0}, 90, Space::Local, RotateMode::AddLocal)
      .setSpeedBased()
      .setEase(Ease::Linear)
      .setLoops(Tween::kForever);
  GameObject& wide = w.createObject("wide");
  tweenRotate(wide, {0, 270, 0}, 1, Space::World, RotateMode::Beyond360).setEase(Ease::Linear);
  run(w, 1.5f);
  EXPECT_NEAR(spin.transform().localEulerAngles().y, 135, 1e-2f);
  EXPECT_NEAR(wide.transform().eulerAngles().y, 270, 1e-2f);  // did not go the short way back
  run(w, 4);
  EXPECT_NEAR(spin.transform().localEulerAngles().y, 135, 1e-2f);  // 5.5 s: one more full turn
}

TEST(TweenKinds, LookAtTurnsToFaceThePointOverItsDuration) {
  World w;
  GameObject& g = w.createObject("g");
  g.transform().setPosition({1, 0, 1});
  // The point lies straight along +x, a turn of 90 degrees from the initial forward, so the linear
  // half-way mark is 45.
  tweenLookAt(g, {11, 0, 1}, 1).setEase(Ease::Linear);
  run(w, 0.5f);
  EXPECT_NEAR(g.transform().eulerAngles().y, 45, 1e-3f);
  run(w, 0.5f);
  expectNear(g.transform().forward(), vec::right);
}

TEST(TweenKinds, ColourAndFadeThroughGetterAndSetter) {
  World w;
  GameObject& g = w.createObject("g");
  Color tint{1, 1, 1, 1};
  Color label{0.2f, 0.4f, 0.6f, 0.9411765f};
  // The tweens keep these functions and call them in later frames, so the variables they refer to
  // must last as long as the tweens run.
  auto getTint = [&] { return tint; };
  auto setTint = [&](const Color& c) { tint = c; };
  tweenColor(g, getTint, setTint, {0.875f, 0.56640625f, 0.56640625f, 1}, 0.5f)
      .setEase(Ease::Linear);
  // The fade sets a whole colour but changes only its alpha. It must therefore read the colour
  // again while it runs, or it would put back the old red.
  TweenHandle fade = tweenFade(
                         g, [&] { return label; }, [&](const Color& c) { label = c; }, 0, 1)
                         .setEase(Ease::Linear);
  run(w, 0.25f);
  EXPECT_NEAR(tint.g, 1 - 0.5f * (1 - 0.56640625f), 1e-5f);
  label.r = 0.9f;  // someone else recolours the label meanwhile: the fade keeps it
  run(w, 0.25f);
  EXPECT_EQ(tint, (Color{0.875f, 0.56640625f, 0.56640625f, 1}));
  run(w, 0.5f);
  EXPECT_EQ(label, (Color{0.9f, 0.4f, 0.6f, 0}));
  EXPECT_FALSE(fade);
}

TEST(TweenKinds, Vec2AndVec3ValuesBlendComponentWise) {
  World w;
  GameObject& g = w.createObject("g");
  Vec2 anchor{0, 0};
  Vec3 offset{1, 1, 1};
  tweenVec2(
      g, [&] { return anchor; }, [&](const Vec2& v) { anchor = v; }, {100, -50}, 1)
      .setEase(Ease::Linear);
  // Relative adds the offset per component: (1, 1, 1) + (2, 0, 1) = (3, 1, 2), so half-way it is
  // (2, 1, 1.5).
  tweenVec3(
      g, [&] { return offset; }, [&](const Vec3& v) { offset = v; }, {2, 0, 1}, 1)
      .setRelative()
      .setEase(Ease::Linear);
  run(w, 0.5f);
  EXPECT_EQ(anchor, Vec2(50, -25));
  expectNear(offset, {2, 1, 1.5f});
  run(w, 0.5f);
  EXPECT_EQ(offset, Vec3(3, 1, 2));
}

}  // namespace
}  // namespace soak
