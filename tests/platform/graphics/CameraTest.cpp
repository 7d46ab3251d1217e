/*
 * Checks how a camera turns world points into pixels and back, how its matrices map depth, and how
 * the main camera is chosen. The fixture holds one world with one camera; its tests pose that
 * camera or change its lens, then compare the results with values worked out by hand. Screen
 * points carry the distance ahead in z, which lets the way back end at a single point instead of
 * anywhere along a ray. The main-camera test builds its own world, because its answer depends on
 * which cameras exist there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"

namespace soak {
namespace {

void expectNearPoint(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A 1000 x 500 screen, a 60-degree camera at the origin looking along +z.
class CameraProjection : public ::testing::Test {
 protected:
  // The camera already exists when this runs, so the expected pixels hold only if projection goes
  // by the current screen size. The aspect becomes 2 and the centre (500, 250).
  void SetUp() override { world.screen().resize(1000, 500); }
  // The order of these members matters: the object is created in the world and the camera on the
  // object, so each must be built after the one above it.
  World world;
  GameObject& object = world.createObject("camera");
  Camera& cam = object.addComponent<Camera>();
  // Half of a 60-degree field of view. The fixture never sets that angle, so the expected values
  // rest on 60 being the default.
  const float tanHalf = std::tan(30.0f * mathf::kDeg2Rad);
};

TEST_F(CameraProjection, PointsLandWhereTheLensPutsThem) {
  struct Case {
    const char* what;
    Vec3 world;
    Vec3 screen;
  };
  // About 5.77, so at depth 10 the view reaches 5.77 up and, at aspect 2, 11.55 sideways. At depth
  // 20 it reaches 23.09 sideways, which puts the same 11.55 half way to the edge: 500 + 250 = 750.
  const float edge = 10 * tanHalf;  // half the view's height at depth 10
  const Case cases[] = {
      {"straight ahead: centre, z is the distance", {0, 0, 10}, {500, 250, 10}},
      {"top edge (the field of view is vertical)", {0, edge, 10}, {500, 500, 10}},
      {"right edge (width is height times aspect)", {2 * edge, 0, 10}, {1000, 250, 10}},
      {"bottom left corner", {-2 * edge, -edge, 10}, {0, 0, 10}},
      {"twice as far, half as far from the centre", {2 * edge, 0, 20}, {750, 250, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectNearPoint(cam.worldToScreen(c.world), c.screen);
  }
}

TEST_F(CameraProjection, RightAboveAndBehind) {
  const Vec3 right = cam.worldToScreen({1, 0, 10});
  EXPECT_GT(right.x, 500);
  EXPECT_NEAR(right.y, 250, 1e-3);
  EXPECT_GT(cam.worldToScreen({0, 1, 10}).y, 250);
  EXPECT_NEAR(cam.worldToScreen({0, 0, -5}).z, -5, 1e-4);
  // In the camera's own plane: finite, and not in front.
  const Vec3 side = cam.worldToScreen({3, 0, 0});
  // The depth is 0 here, so a plain perspective divide would give infinity.
  EXPECT_TRUE(std::isfinite(side.x));
  EXPECT_EQ(side.z, 0);
}

TEST_F(CameraProjection, FollowsTheCamerasPlaceAndTurn) {
  object.transform().setPosition({5, 1, 0});
  object.transform().setEulerAngles({0, 90, 0});  // looks along +x; its right is -z
  expectNearPoint(cam.worldToScreen({15, 1, 0}), {500, 250, 10});
  // From the camera at (5, 1, 0) this point is 10 ahead and 1 towards -z, which is to the right,
  // so x must pass the centre at 500.
  EXPECT_GT(cam.worldToScreen({15, 1, -1}).x, 500);
  EXPECT_LT(cam.worldToScreen({15, 1, 1}).x, 500);
  // A parent's turn counts; the camera's scale does not.
  object.transform().setLocalScale({3, 3, 3});
  expectNearPoint(cam.worldToScreen({15, 1, 0}), {500, 250, 10});
}

TEST_F(CameraProjection, ScreenToWorldUndoesWorldToScreen) {
  object.transform().setPosition({1, 2, 3});
  object.transform().setEulerAngles({20, 30, 0});
  // All three points lie in front of the turned camera, and at different depths, so a way back
  // that ignored z would miss them.
  for (const Vec3& p : {Vec3(4, 1, 12), Vec3(-3, 5, 8), Vec3(1, 2, 30)}) {
    SCOPED_TRACE(p.x);
    expectNearPoint(cam.screenToWorld(cam.worldToScreen(p)), p);
  }
  // The camera keeps its pose; only the way depth affects x and y changes, and the round trip must
  // still close.
  cam.setOrthographic(true);
  expectNearPoint(cam.screenToWorld(cam.worldToScreen({4, 1, 12})), {4, 1, 12});
}

TEST_F(CameraProjection, RayThroughAPixel) {
  ScreenRay centre = cam.screenToWorldRay({500, 250});
  // The ray starts on the near plane, not at the camera itself.
  expectNearPoint(centre.origin, {0, 0, cam.nearClip()});
  expectNearPoint(centre.direction, {0, 0, 1}, 1e-5f);
  // Through the top edge the ray climbs at half the field of view.
  ScreenRay top = cam.screenToWorldRay({500, 500});
  EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * mathf::kRad2Deg, 30, 1e-3);
  // A point picked by a ray projects back onto its pixel.
  const Vec3 hit = cam.screenToWorldRay({123, 321}).at(15);
  const Vec3 back = cam.worldToScreen(hit);
  EXPECT_NEAR(back.x, 123, 1e-2);
  EXPECT_NEAR(back.y, 321, 1e-2);
}

TEST_F(CameraProjection, ClipSpaceIsOpenGLStyleAlongForward) {
  cam.setNearClip(0.5f);
  cam.setFarClip(50);
  object.transform().setPosition({2, 0, 0});
  const Mat4 vp = cam.projectionMatrix() * cam.viewMatrix();
  auto ndcDepth = [&](float ahead) {
    // The x of 2 matches the camera's own, so the point is straight ahead and only its depth
    // varies. Depth is comparable only after dividing by w.
    Vec4 c = vp * Vec4(2, 0, ahead, 1);
    return c.z / c.w;
  };
  EXPECT_NEAR(ndcDepth(0.5f), -1, 1e-4);
  EXPECT_NEAR(ndcDepth(50), 1, 1e-4);
  EXPECT_GT(ndcDepth(10), ndcDepth(5));  // farther is deeper
  Vec4 ahead = vp * Vec4(2, 0, 10, 1);
  // In perspective, w is the distance ahead of the camera, which is what makes far things smaller
  // after the divide.
  EXPECT_NEAR(ahead.w, 10, 1e-4);

  cam.setOrthographic(true);
  // The size is half the view's height, so the picture reaches 4 up from the centre.
  cam.setOrthographicSize(4);
  const Mat4 op = cam.projectionMatrix() * cam.viewMatrix();
  const Vec4 topRight = op * Vec4(2 + 8, 4, 50, 1);  // aspect 2: half width 8
  expectNearPoint(Vec3(topRight) / topRight.w, {1, 1, 1}, 1e-4f);
  // Orthographic: the picture does not shrink with distance.
  EXPECT_NEAR(cam.worldToScreen({3, 0, 5}).x, cam.worldToScreen({3, 0, 40}).x, 1e-3);
}

TEST_F(CameraProjection, BadLensSettingsAreRefused) {
  EXPECT_THROW(cam.setFieldOfView(0), std::invalid_argument);
  // Both ends of the range are excluded: at 180 degrees the tangent of the half angle has no
  // finite value.
  EXPECT_THROW(cam.setFieldOfView(180), std::invalid_argument);
  EXPECT_THROW(cam.setNearClip(0), std::invalid_argument);
  // Near must stay strictly below far, since equal planes leave no depth range to divide by.
  EXPECT_THROW(cam.setNearClip(cam.farClip()), std::invalid_argument);
  EXPECT_THROW(cam.setFarClip(cam.nearClip()), std::invalid_argument);
  EXPECT_THROW(cam.setOrthographicSize(0), std::invalid_argument);
  // A refused value leaves the old setting in place.
  EXPECT_EQ(cam.fieldOfView(), 60);
  // A screen without height still gives finite numbers.
  world.screen().resize(100, 0);
  EXPECT_EQ(cam.aspect(), 1);
  EXPECT_TRUE(std::isfinite(cam.worldToScreen({0, 0, 10}).x));
}

TEST(CameraMain, IsTheEnabledCameraOnAnActiveTaggedObject) {
  World w;
  EXPECT_EQ(Camera::main(w), nullptr);

  GameObject& untagged = w.createObject("side");
  untagged.addComponent<Camera>();
  EXPECT_EQ(Camera::main(w), nullptr);

  GameObject& first = w.createObject("main");
  first.setTag("MainCamera");
  Camera& firstCam = first.addComponent<Camera>();
  GameObject& second = w.createObject("spare");
  second.setTag("MainCamera");
  Camera& secondCam = second.addComponent<Camera>();
  // Both tagged cameras qualify here, and the one created first wins.
  EXPECT_EQ(Camera::main(w), &firstCam);

  firstCam.setEnabled(false);
  EXPECT_EQ(Camera::main(w), &secondCam);
  firstCam.setEnabled(true);
  // The camera itself is enabled again, so this shows that an inactive object rules it out just
  // the same.
  first.setActive(false);
  EXPECT_EQ(Camera::main(w), &secondCam);
  second.setActive(false);
  // The untagged camera is still enabled on an active object, yet it is no fallback.
  EXPECT_EQ(Camera::main(w), nullptr);

  // A second camera on the same object stands in for a disabled first one.
  first.setActive(true);
  firstCam.setEnabled(false);
  Camera& extra = first.addComponent<Camera>();
  EXPECT_EQ(Camera::main(w), &extra);
}

}  // namespace
}  // namespace soak
