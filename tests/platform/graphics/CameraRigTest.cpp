/*
 * Checks which virtual camera is live and how the brain moves the main camera to it. Activating or
 * enabling a VirtualCamera makes it a candidate in CameraRigSystem, where priority counts first
 * and the latest activation second. In a step the brain takes the live one, works out a pose from
 * its own place or from follow target, offset and look-at, and blends from the previous pose.
 * live() answers from the system without a step, but the camera's transform and the brain's state
 * are checked after stepping the world.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/CameraBrain.h"
#include "platform/graphics/CameraRigSystem.h"
#include "platform/graphics/VirtualCamera.h"

namespace soak {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A main camera with a brain, and helpers to make set-ups that stand still at a
// point or follow a target with an offset.
class CameraRig : public ::testing::Test {
 protected:
  VirtualCamera& standAt(const char* name, Vec3 position, bool active = true) {
    GameObject& g = world.createObject(name);
    // Turned off before the component is added, so that an inactive set-up does not count as
    // activated.
    if (!active) g.setActive(false);
    g.transform().setPosition(position);
    return g.addComponent<VirtualCamera>();
  }
  VirtualCamera& followWithOffset(GameObject& target, Vec3 offset) {
    GameObject& g = world.createObject("follow");
    auto& vc = g.addComponent<VirtualCamera>();
    vc.setFollow(target);
    vc.setLookAt(target);
    vc.setFollowOffset(offset);
    return vc;
  }
  VirtualCamera* live() { return world.system<CameraRigSystem>().liveCamera(); }
  Vec3 camPos() { return mainObject.transform().position(); }

  World world;
  // Members are initialised in order of declaration: the object needs world and brain needs the
  // object, so this order has to stay.
  GameObject& mainObject = [this]() -> GameObject& {
    GameObject& g = world.createObject("Main Camera");
    g.setTag("MainCamera");
    g.addComponent<Camera>();
    return g;
  }();
  CameraBrain& brain = mainObject.addComponent<CameraBrain>();
};

TEST_F(CameraRig, MostRecentlyActivatedIsLiveAndDeactivationFallsBack) {
  VirtualCamera& a = standAt("a", {0, 0, 0});
  VirtualCamera& b = standAt("b", {1, 0, 0});
  VirtualCamera& c = standAt("c", {2, 0, 0}, false);
  EXPECT_EQ(live(), &b);
  EXPECT_TRUE(b.isLive());

  struct Step {
    const char* what;
    VirtualCamera* toggle;
    bool on;
    VirtualCamera* expected;
  };
  // The steps build on each other: an entry starts from the activity the earlier ones left, so
  // they cannot be reordered freely.
  const Step steps[] = {
      {"activating c makes it live", &c, true, &c},
      {"deactivating c falls back to b", &c, false, &b},
      {"reactivating a makes it live again", &a, true, &a},  // a was active already: re-activate
      {"deactivating a falls back to b", &a, false, &b},
      {"deactivating b leaves none", &b, false, nullptr},
      {"c comes back", &c, true, &c},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Turning it off first makes the following setActive(true) a real change, which gives a newer
    // activation than b has.
    if (s.toggle == &a && s.on) a.gameObject().setActive(false);
    s.toggle->gameObject().setActive(s.on);
    EXPECT_EQ(live(), s.expected);
  }
}

TEST_F(CameraRig, EnablingTheComponentCountsAsActivationAndParentsMatter) {
  VirtualCamera& a = standAt("a", {0, 0, 0});
  VirtualCamera& b = standAt("b", {1, 0, 0});
  b.setEnabled(false);
  EXPECT_EQ(live(), &a);
  b.setEnabled(true);
  EXPECT_EQ(live(), &b);

  // A set-up under an inactive parent is not active in the hierarchy.
  GameObject& rigRoot = world.createObject("rig");
  b.gameObject().setParent(&rigRoot);
  rigRoot.setActive(false);
  EXPECT_EQ(live(), &a);

  // Destroyed set-ups drop out too.
  world.destroy(a.gameObject());
  // destroy waits for the end of the frame. With a gone and b under an inactive root, nothing is
  // left to be live.
  world.step(kFrame);
  EXPECT_EQ(live(), nullptr);
}

TEST_F(CameraRig, HigherPriorityWinsOverRecency) {
  VirtualCamera& a = standAt("a", {0, 0, 0});
  // b is activated later and would win by recency, but its default priority is below 20.
  a.setPriority(20);
  standAt("b", {1, 0, 0});
  EXPECT_EQ(live(), &a);
}

TEST_F(CameraRig, BrainStandsAtTargetPlusOffsetLookingAtIt) {
  GameObject& target = world.createObject("FollowObject");
  target.transform().setPosition({0, 0, 10});
  VirtualCamera& vc = followWithOffset(target, {0, 3, -5});
  world.step(kFrame);

  EXPECT_EQ(brain.liveCamera(), &vc);
  EXPECT_FALSE(brain.isBlending());  // the first live set-up is taken at once
  expectNear(camPos(), {0, 3, 5});
  const Vec3 toTarget = mathf::normalized(Vec3(0, -3, 5));
  expectNear(mainObject.transform().forward(), toTarget, 1e-4f);

  // The target moving and the offset being changed at run time are both followed.
  target.transform().setPosition({1, 0, 30});
  // Pulls the offset back 1.75 along the line of sight, so the distance grows but the direction
  // stays: (1, 0, 30) + (0, 3, -5) is (1, 3, 25), less 1.75 along toTarget.
  vc.setFollowOffset(vc.followOffset() - mainObject.transform().forward() * 1.75f);
  world.step(kFrame);
  expectNear(camPos(), Vec3(1, 3, 25) - toTarget * 1.75f);
}

TEST_F(CameraRig, TargetLocalOffsetTurnsWithTheTargetsHeadingOnly) {
  GameObject& target = world.createObject("target");
  VirtualCamera& vc = followWithOffset(target, {0, 2, -4});
  vc.setOffsetSpace(FollowOffsetSpace::TargetLocal);
  vc.setLookAt(nullptr);
  target.transform().setEulerAngles({30, 90, 0});  // heading +x, pitched down
  world.step(kFrame);
  // Yaw 90 turns the offset (0, 2, -4) into (-4, 2, 0). The pitch of 30 is left out; otherwise the
  // height would not stay 2.
  expectNear(camPos(), {-4, 2, 0});
  // Without a look-at target the set-up's own rotation is used.
  expectNear(mainObject.transform().forward(), vc.transform().forward(), 1e-5f);
}

TEST_F(CameraRig, WithoutTargetsTheSetUpsOwnPlaceIsUsedAndAMissingTargetIsHarmless) {
  GameObject& target = world.createObject("target");
  target.transform().setPosition({0, 0, 10});
  VirtualCamera& vc = followWithOffset(target, {0, 2, 0});
  vc.transform().setPosition({7, 7, 7});
  world.step(kFrame);
  expectNear(camPos(), {0, 2, 10});

  world.destroy(target);
  // The target goes at the end of the first step, so the second is the first one to run without
  // it; the set-up's own place is then used without the offset.
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_FALSE(vc.follow());
  expectNear(camPos(), {7, 7, 7});
}

TEST_F(CameraRig, ChangeOfSetUpBlendsWithEaseInOut) {
  standAt("normal", {0, 0, 0});
  world.step(kFrame);
  expectNear(camPos(), {0, 0, 0});

  VirtualCamera& jump = standAt("jump", {0, 10, 0}, false);
  jump.gameObject().setActive(true);
  // The default blend is 0.5 s, and the frame that sees the change already counts: 0.25 / 0.5 is
  // 0.5, where the easing also gives one half, so y is 5.
  world.step(0.25f);  // half the default blend
  EXPECT_TRUE(brain.isBlending());
  EXPECT_EQ(brain.liveCamera(), &jump);
  EXPECT_NEAR(brain.blendProgress(), 0.5f, 1e-5);
  expectNear(camPos(), {0, 5, 0});

  world.step(0.125f);  // three quarters: eased, so past the straight line
  EXPECT_NEAR(camPos().y, 10 * CameraBrain::easeInOut(0.75f), 1e-3);
  EXPECT_GT(camPos().y, 7.5f);

  world.step(0.125f);
  EXPECT_FALSE(brain.isBlending());
  expectNear(camPos(), {0, 10, 0});
}

TEST_F(CameraRig, BlendTracksAMovingOldSetUpAndAChangeInMidBlendStartsFromWhereItIs) {
  GameObject& target = world.createObject("target");
  VirtualCamera& normal = followWithOffset(target, {0, 0, -10});
  normal.setLookAt(nullptr);
  world.step(kFrame);

  standAt("high", {0, 20, 0});
  target.transform().setPosition({0, 0, 40});  // the road goes on during the blend
  world.step(0.25f);
  expectNear(camPos(), {0, 10, 15});  // half-way between (0, 0, 30) and (0, 20, 0)

  // A third set-up in mid-blend: from the pose the camera has now.
  standAt("side", {10, 10, 15});
  // The new blend starts from the fixed pose (0, 10, 15); if the old set-up were still tracked,
  // this move would pull z away from 15.
  target.transform().setPosition({0, 0, 100});  // no longer followed
  world.step(0.25f);
  expectNear(camPos(), {5, 10, 15});
}

TEST_F(CameraRig, FieldOfViewBlendsAndReachesTheCamera) {
  standAt("wide", {0, 0, 0}).setFieldOfView(80);
  world.step(kFrame);
  Camera* cam = mainObject.getComponent<Camera>();
  EXPECT_EQ(cam->fieldOfView(), 80);
  standAt("narrow", {0, 0, 0}).setFieldOfView(40);
  world.step(0.25f);
  // Half of the 0.5 s blend lies midway between 80 and 40.
  EXPECT_NEAR(cam->fieldOfView(), 60, 1e-3);
}

TEST_F(CameraRig, ZeroBlendCutsAndTimeScaleZeroHoldsTheBlend) {
  standAt("a", {0, 0, 0});
  world.step(kFrame);
  brain.setDefaultBlend(0);
  standAt("b", {0, 4, 0});
  world.step(kFrame);
  EXPECT_FALSE(brain.isBlending());
  expectNear(camPos(), {0, 4, 0});

  brain.setDefaultBlend(0.5f);
  standAt("c", {0, 8, 0});
  world.setTimeScale(0);
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_TRUE(brain.isBlending());
  // No game time passes, so the blend stays at its start, the place of b.
  expectNear(camPos(), {0, 4, 0});
  EXPECT_THROW(brain.setDefaultBlend(-1), std::invalid_argument);
}

TEST_F(CameraRig, DampingClosesTheGapAtTheSameRateWhateverTheFrameLength) {
  for (float frame : {kFrame, 0.25f}) {
    SCOPED_TRACE(frame);
    World w;
    GameObject& cam = w.createObject("cam");
    cam.addComponent<CameraBrain>();
    GameObject& target = w.createObject("target");
    GameObject& rig = w.createObject("rig");
    auto& vc = rig.addComponent<VirtualCamera>();
    vc.setFollow(target);
    vc.setDamping(1);
    // The first pose is taken at once, so the gap of 10 opens when the target moves, not before.
    w.step(frame);
    target.transform().setPosition({10, 0, 0});
    // One second in either case, 60 frames or 4; adding 0.5 rounds to the nearest count, as 1 /
    // frame may fall just below 60. Closing a fixed share per frame would leave different gaps.
    const int frames = static_cast<int>(1.0f / frame + 0.5f);
    for (int i = 0; i < frames; ++i) w.step(frame);
    EXPECT_NEAR(cam.transform().position().x, 9.9f, 1e-3);  // 1% of the gap left
  }
  EXPECT_THROW(standAt("x", {}).setDamping(-1), std::invalid_argument);
}

TEST_F(CameraRig, PhysicsStepModeMovesTheCameraOnlyInPhysicsSteps) {
  GameObject& target = world.createObject("target");
  followWithOffset(target, {0, 1, 0}).setLookAt(nullptr);
  brain.setUpdateMode(CameraBrain::UpdateMode::PhysicsStep);
  world.step(0.02f);
  expectNear(camPos(), {0, 1, 0});

  target.transform().setPosition({0, 0, 5});
  world.step(0.01f);  // no physics step yet
  expectNear(camPos(), {0, 1, 0});
  // Two halves of 0.01 s complete the next 0.02 s physics step, and the camera catches up.
  world.step(0.01f);
  expectNear(camPos(), {0, 1, 5});
}

TEST_F(CameraRig, DisabledBrainLeavesTheCameraAndTakesTheLiveSetUpAtOnceWhenBack) {
  standAt("a", {0, 0, 0});
  world.step(kFrame);
  brain.setEnabled(false);
  standAt("b", {0, 6, 0});
  world.step(kFrame);
  expectNear(camPos(), {0, 0, 0});
  brain.setEnabled(true);
  world.step(kFrame);
  // The change from a to b happened while the brain was off, so coming back cuts to b and does not
  // blend.
  EXPECT_FALSE(brain.isBlending());
  expectNear(camPos(), {0, 6, 0});
}

TEST_F(CameraRig, CopiedSetUpIsANewActivation) {
  GameObject& tpl = world.createTemplate("camTemplate");
  tpl.addComponent<VirtualCamera>().setFollowOffset({1, 2, 3});
  // Activated before the copy is made, so a would stay live if copying did not count as an
  // activation.
  VirtualCamera& a = standAt("a", {0, 0, 0});
  auto* copy = world.instantiate(tpl).getComponent<VirtualCamera>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(live(), copy);
  EXPECT_GT(copy->activationStamp(), a.activationStamp());
  EXPECT_EQ(copy->followOffset(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace soak
