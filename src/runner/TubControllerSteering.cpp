// The tub: steering by drag, on the road and under a slide arm, and the speed and camera routines.
#include "runner/TubController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/VirtualCamera.h"
#include "screens/GamePlayPanelController.h"
#include "screens/LevelSliderController.h"
#include "services/RemoteVariables.h"

namespace soak {

// ---------------------------------------------------------------- steering and speed

void TubController::onUpdate() {
  // While sliding, a drag turns the arm instead of shifting the tub sideways. Road steering needs
  // all four conditions at once, gameplayActive being the HUD's flag.
  if (isSliding) {
    HandleSliderMovement();
  } else if (!onBonus && !levelHasFinished && GamePlayPanelController::gameplayActive && canMove) {
    TubMovement();
  }
  const Vec3 here = transform().position();
  LevelSliderController::value = here.z;
  if (followObject) {
    Transform& f = followObject->transform();
    f.setPosition(startPanelClosed ? here : here + Vec3(0, 0, -3.5f));
    // The yaw comes from the spline follower, so the turn that TubMovement gives the tub does not
    // reach the follow object.
    const float yaw = splineFollower ? splineFollower->transform().eulerAngles().y : 0.0f;
    f.setRotation(mathf::fromEuler(Vec3(0, yaw, 0)));
  }
}

void TubController::TubMovement() {
  const Input& input = world().input();
  const float x = input.pointerPosition().x;
  // The press frame only records the origin; moving here would use the distance from the last
  // touch and make the tub jump.
  if (input.pointerPressed()) {
    dragOrigin = x;
    return;
  }
  if (!input.pointerHeld()) return;
  moveAmount = (x - dragOrigin) * dragScale();
  Transform& t = transform();
  if (moveAmount != 0) {
    Vec3 euler = t.localEulerAngles();
    euler.y += moveAmount > 0 ? 1.3f : -1.3f;
    t.setLocalEulerAngles(euler);
  }
  Vec3 p = t.localPosition();
  // A scaled drag of 70 since the last frame moves the tub 2 units, held within moveLimit of the
  // local centre.
  p.x = std::clamp(p.x + moveAmount / 35.0f, -moveLimit, moveLimit);
  t.setLocalPosition(p);
  dragOrigin = x;
}

void TubController::HandleSliderMovement() {
  const Input& input = world().input();
  const Vec2 pointer = input.pointerPosition();
  if (input.pointerPressed()) {
    mouseStartPosHang = Vec3(pointer.x, pointer.y, 0);
    return;
  }
  if (!input.pointerHeld()) return;
  const float d = (pointer.x - mouseStartPosHang.x) * dragScale();
  mouseCurrentPosHang = Vec3(pointer.x, pointer.y, 0);
  // The start advances even without an arm, so a drag made meanwhile is not applied in one jump
  // once there is one.
  mouseStartPosHang = mouseCurrentPosHang;
  if (!hangObject) return;
  const float z = hangObject->transform().localEulerAngles().z;
  // The arm goes a quarter of the way to its goal: a scaled drag of 100 aims 30 degrees on and
  // turns it 7.5.
  float angle = mathf::normalizeAngle(mathf::lerpAngle(z, z + 0.3f * d, 0.25f));
  // The arm swings at most 40 degrees either side of hanging straight.
  if (angle > 250 && angle < 320) angle = 320;
  // Angles wrap at 360, so the two limits read 320 and 40: a step to 43 becomes 40, one to 315
  // becomes 320.
  if (angle > 40 && angle < 110) angle = 40;
  hangObject->transform().setLocalEulerAngles(Vec3(0, 0, angle));
}

float TubController::dragScale() const {
  // A finger crosses the road by the same share of the screen on every phone.
  const int width = world().screen().width;
  return width > 0 ? static_cast<float>(kReferenceScreenWidth) / static_cast<float>(width) : 1.0f;
}

// Jumps to crushSpeed, then ramps linearly to normalSpeed: with a time of 2, a quarter of the
// difference is made up after 0.5 seconds. A time of 0 or less skips the loop and its division.
Routine TubController::DecreaseFollowSpeed(float time) {
  const float crush = RemoteVariables::crushSpeed;
  if (splineFollower) splineFollower->setFollowSpeed(crush);
  float elapsed = 0;
  while (time > 0 && elapsed <= time) {
    const float normal = RemoteVariables::normalSpeed;
    if (splineFollower) splineFollower->setFollowSpeed(crush + (normal - crush) * elapsed / time);
    elapsed += world().time().deltaTime;
    co_await nextFrame();
  }
  if (splineFollower) splineFollower->setFollowSpeed(RemoteVariables::normalSpeed);
}

Routine TubController::CustomDecreaseFollowSpeed(float decreaseTime, float increaseTime) {
  // Both speeds are read once, so the second ramp ends where the first began even if the remote
  // values change meanwhile.
  const float from = RemoteVariables::normalSpeed;
  const float to = RemoteVariables::explosionSpeed;
  auto setSpeed = [this](float s) {
    if (splineFollower) splineFollower->setFollowSpeed(s);
  };
  float elapsed = 0;
  while (decreaseTime > 0 && elapsed <= decreaseTime) {
    setSpeed(from + (to - from) * elapsed / decreaseTime);
    elapsed += world().time().deltaTime;
    co_await nextFrame();
  }
  setSpeed(to);
  co_await waitSeconds(0.2f);
  elapsed = 0;
  while (increaseTime > 0 && elapsed <= increaseTime) {
    setSpeed(to + (from - to) * elapsed / increaseTime);
    elapsed += world().time().deltaTime;
    co_await nextFrame();
  }
  setSpeed(from);
}

Routine TubController::DelayedFollowSpeedIncrease(float speedAmount) {
  co_await waitSeconds(1);
  // The amount is added to the speed the parent's follower has after the wait, not to its speed at
  // the call.
  if (GameObject* parent = gameObject().parent())
    if (auto* follower = parent->getComponent<SplineFollower>())
      follower->setFollowSpeed(follower->followSpeed() + speedAmount);
}

void TubController::ChangeCameraOffset(float forwardMultiplier, float time) {
  startRoutine(ChangeCameraOffsetHandler(forwardMultiplier, time));
}

Routine TubController::ChangeCameraOffsetHandler(float forwardMultiplier, float time) {
  if (!cameraRig || !mainCam) co_return;
  const Vec3 start = cameraRig->followOffset();
  // The direction is taken once, at the start; a negative multiplier moves the offset backwards
  // along the view.
  const Vec3 target = start + mainCam->transform().forward() * forwardMultiplier;
  float elapsed = 0;
  while (elapsed < time) {
    // The rig may be gone after a frame's wait, hence the check on every pass.
    if (!cameraRig) co_return;
    cameraRig->setFollowOffset(start + (target - start) * std::min(1.0f, elapsed / time));
    elapsed += world().time().deltaTime;
    co_await nextFrame();
  }
  if (cameraRig) cameraRig->setFollowOffset(target);
}

}  // namespace soak
