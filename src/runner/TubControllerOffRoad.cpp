// The tub off the road: jumps, drops, continuous raised roads and slides.
#include "runner/TubController.h"

#include <algorithm>

#include "course/SliderEndController.h"
#include "course/SliderFollowerController.h"
#include "course/UpRoadContinuosController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/Tweens.h"
#include "services/RemoteVariables.h"

namespace soak {

namespace {

void setActive(const Ref<GameObject>& g, bool on) {
  if (g) g->setActive(on);
}

/// Local pitch and roll to 0 (the round tub looks the same at any yaw, so it
/// levels to yaw 0 as well).
Tween& level(GameObject& tub, float duration) {
  return tweenRotate(tub, Vec3(0, 0, 0), duration, Space::Local);
}

}  // namespace

// ---------------------------------------------------------------- shared steps

void TubController::showCameraEffect(bool on) {
  if (mainCam)
    if (GameObject* effect = mainCam->gameObject().child(0)) effect->setActive(on);
}

void TubController::switchToJumpCam() {
  setActive(normalCam, false);
  setActive(jumpCam, true);
}

// The common landing of HandleJump and HandleFall. The tub is detached while the follower is
// switched on again, so nothing that does to the carrier can shift the tub, and it is attached
// again afterwards. Without a splineFollower the tub is left with no parent, but the camera and
// animations are still restored.
void TubController::handBackAfterJump() {
  GameObject& self = gameObject();
  self.setParent(nullptr);
  if (splineFollower) {
    splineFollower->setFollow(true);
    self.setParent(&splineFollower->gameObject());
  }
  HandleJumpFinish();
}

// ---------------------------------------------------------------- jumps and drops

void TubController::HandleJump(Ref<GameObject> other) {
  if (!other) return;
  GameObject* carrier = gameObject().parent();
  // The ramp's children are read by position. If child 2 is tagged UpRoad, the tub lands at child
  // 1 after a low jump of height 10 in 1.5 s; otherwise it lands at child 3 after one of height 28
  // in 2.5 s.
  const GameObject* marker = other->child(2);
  const bool ontoRaisedRoad = marker && marker->compareTag("UpRoad");
  const GameObject* landing = other->child(ontoRaisedRoad ? 1 : 3);
  // A ramp without its landing point leaves the tub on the road.
  if (!carrier || !landing) return;
  const float height = ontoRaisedRoad ? 10.0f : 28.0f;
  const float duration = ontoRaisedRoad ? 1.5f : 2.5f;

  showCameraEffect(true);
  // The spline must let go of the carrier first, or it and the jump tween would both be setting
  // its position.
  if (splineFollower) splineFollower->setFollow(false);
  const Vec3 at = landing->transform().position();
  // The tween moves the carrier, not the tub, so the tub's own height is taken off. With the
  // carrier at height 0, the tub at 2 and the landing point at 12, the carrier goes to 10.7 and
  // the tub ends at 12.7, which is 0.7 above the landing point.
  const Vec3 end(at.x, at.y - transform().position().y + 0.7f, at.z);
  // The carrier may outlive the tub: the landing runs only while the tub is there.
  const Ref<TubController> me(this);
  tweenJump(*carrier, end, height, 1, duration).setEase(Ease::Linear).onComplete([me] {
    if (me) me->handBackAfterJump();
  });
  switchToJumpCam();
}

void TubController::HandleFall(Ref<GameObject> other) {
  GameObject* raised = other ? other->parent() : nullptr;
  const GameObject* target = raised ? raised->child(4) : nullptr;
  GameObject* carrier = gameObject().parent();
  if (!target || !carrier) return;

  showCameraEffect(true);
  if (splineFollower) splineFollower->setFollow(false);
  const Vec3 to = target->transform().position();
  // Being speed-based, this tween reads 35 as units per second and not as a duration: 35 units
  // take one second. The landing is tied to the height tween below, not to this one.
  tweenMoveAxis(*carrier, Axis::Z, to.z, 35).setSpeedBased().setEase(Ease::Linear);
  const Ref<TubController> me(this);
  tweenMoveAxis(*carrier, Axis::Y, to.y - transform().position().y + 0.7f, 1)
      .setEase(Ease::InSine)
      .onComplete([me] {
        if (me) me->handBackAfterJump();
      });
  switchToJumpCam();
}

// Undoes what the start of a jump or drop set up: the camera, the effect and any tilt.
// landFromRaisedRoad ends here too, so a change affects all three ways of landing.
void TubController::HandleJumpFinish() {
  setActive(normalCam, true);
  setActive(jumpCam, false);
  HandlePassengerAnimations("isSwimming");
  level(gameObject(), 0.4f);
  showCameraEffect(false);
}

// ---------------------------------------------------------------- continuous raised roads

void TubController::UpRoadContinuousStartHandle(Ref<GameObject> uproadContinuousStart) {
  auto* start = uproadContinuousStart
                    ? uproadContinuousStart->getComponent<UpRoadContinuosController>()
                    : nullptr;
  if (!start || start->upRoadStarted) return;
  // Claims the ramp before anything moves; UpRoadContinuousSideHandle tests the same flag and then
  // leaves the raised road standing.
  start->upRoadStarted = true;

  GameObject& self = gameObject();
  GameObject* ramp = uproadContinuousStart.get();
  // From here the ramp carries the tub, driven by its own SplineFollower and not by the
  // splineFollower member. The narrower moveLimit of 2.5 lasts until FallFromUpRoadContinuos sets
  // it to 7.45.
  self.setParent(ramp);
  moveLimit = 2.5f;
  canMove = false;
  level(self, 0.2f);
  const Ref<GameObject> rampRef(ramp);
  tweenMove(self, Vec3(0, 0.7f, 0), 0.2f, Space::Local).onComplete([this, rampRef] {
    // Set before the ramp is tested, so a ramp that has gone cannot leave canMove switched off.
    canMove = true;
    if (!rampRef) return;
    if (auto* follower = rampRef->getComponent<SplineFollower>()) {
      follower->setFollowSpeed(RemoteVariables::normalSpeed);
      follower->setFollow(true);
    }
  });
}

void TubController::FallFromUpRoadContinuos(Ref<GameObject> other) {
  GameObject* root = other ? other->parent() : nullptr;
  const GameObject* target = root ? root->child(1) : nullptr;
  GameObject* carrier = gameObject().parent();
  if (!target || !carrier) return;

  showCameraEffect(true);
  // The follower is looked up on the present parent because on a raised road that is the ramp, and
  // it is the ramp's movement that must stop.
  if (auto* follower = carrier->getComponent<SplineFollower>()) follower->setFollow(false);
  moveLimit = 7.45f;
  const Vec3 to = target->transform().position();
  tweenMoveAxis(*carrier, Axis::Z, to.z, 35).setSpeedBased().setEase(Ease::Linear);
  const Ref<TubController> me(this);
  tweenMoveAxis(*carrier, Axis::Y, to.y, 1).setEase(Ease::InSine).onComplete([me] {
    if (me) me->landFromRaisedRoad();
  });
  switchToJumpCam();
}

void TubController::landFromRaisedRoad() {
  GameObject& self = gameObject();
  self.setParent(nullptr);
  if (splineFollower) {
    // The follower is brought to the spline point nearest the tub before the tub is attached to
    // it. Clearing the local z then removes what offset remains along the road, while the sideways
    // place and the height are kept: (3, 1, 0.4) becomes (3, 1, 0).
    splineFollower->placeNearest(self.transform().position());
    self.setParent(&splineFollower->gameObject());
    Vec3 p = self.transform().localPosition();
    p.z = 0;
    self.transform().setLocalPosition(p);
  }
  HandleJumpFinish();
}

// ---------------------------------------------------------------- slides

void TubController::SliderFollowerHandle(Ref<GameObject> sliderFollower) {
  auto* slide = sliderFollower ? sliderFollower->getComponent<SliderFollowerController>() : nullptr;
  if (!slide || slide->sliderStartPassed) return;
  GameObject* arm = sliderFollower->child(0);
  if (!arm) return;  // nothing to hang from: the tub stays on the road

  const Vec2 pointer = world().input().pointerPosition();
  mouseStartPosHang = Vec3(pointer.x, pointer.y, 0);
  // Start and current position begin equal, so the first difference between them is zero and the
  // hanging tub does not swing at once.
  mouseCurrentPosHang = mouseStartPosHang;
  showCameraEffect(true);
  // A fuller tub hangs from a longer arm.
  const float lift = 0.15f * static_cast<float>(std::max(currentPassengerIndex, 10));
  // The count is raised to at least 10, so any tub with up to 10 people gets a lift of 1.5, and
  // one with 20 gets 3.
  arm->transform().setLocalPosition(Vec3(0, arm->transform().localPosition().y + lift, 0));

  GameObject& self = gameObject();
  hangObject = arm;
  self.setParent(arm);
  canMove = false;
  const Ref<GameObject> start(sliderFollower);
  // The z is read after setParent, so it is already in the arm's space; the tween changes only x
  // and y, to hang the tub 9 below the arm.
  tweenMove(self, Vec3(0, -9, transform().localPosition().z), 0.1f, Space::Local)
      .setEase(Ease::Linear)
      .onComplete([this, start] {
        canMove = true;
        if (!start) return;
        if (auto* follower = start->getComponent<SplineFollower>()) follower->setFollowSpeed(110);
        if (auto* box = start->getComponent<BoxCollider>()) box->setIsTrigger(false);
      });
  // Levelled at once and not by a tween, because the spin below adds to the present rotation and
  // needs an upright start.
  transform().setLocalEulerAngles(Vec3(0, 0, 0));
  // The endless spin: a full turn about the tub's own vertical axis every 360/35 s.
  rotateTween =
      tweenRotate(self, Vec3(0, 360, 0), 360.0f / 35.0f, Space::Local, RotateMode::AddLocal)
          .setEase(Ease::Linear)
          .setLoops(Tween::kForever, LoopType::Restart);
  HandlePassengerAnimations("isSliding");
  setActive(sliderCam, true);
  setActive(normalCam, false);
  HandlePassengerSlides();
  vibratePop();
  isSliding = true;
  // Set only at the end, so a contact given up for lack of an arm does not use up the slide.
  slide->sliderStartPassed = true;
}

void TubController::SliderEndHandle(Ref<GameObject> sliderEnd) {
  auto* end = sliderEnd ? sliderEnd->getComponent<SliderEndController>() : nullptr;
  if (!end || end->sliderEndPassed) return;
  // The spin loops forever and has to be stopped by hand, before the levelling tween below starts
  // to set the same rotation.
  rotateTween.kill();
  rotateTween.reset();
  showCameraEffect(false);

  GameObject& self = gameObject();
  if (splineFollower) splineFollower->placeNearest(self.transform().position());
  GameObject* carrier = world().findWithTag("NormalFollower");
  // The tagged carrier is preferred, with the tub's own follower as the fallback; if neither
  // exists the tub keeps its present parent.
  if (!carrier && splineFollower) carrier = &splineFollower->gameObject();
  if (carrier) {
    self.setParent(carrier);
    Vec3 p = self.transform().localPosition();
    p.z = 0;
    self.transform().setLocalPosition(p);
  }
  tweenMoveAxis(self, Axis::Y, end->targetY, 0.4f, Space::Local);
  tweenRotate(self, Vec3(0, 0, 0), 0.4f);
  HandlePassengerAnimations("isSwimming");
  setActive(sliderCam, false);
  setActive(normalCam, true);
  isSliding = false;
  // The next drag starts from where the finger is now, so the tub does not jump.
  dragOrigin = world().input().pointerPosition().x;
  end->sliderEndPassed = true;
  end->CheckCameraTargetChange();
}

void TubController::NearSliderHandle(Ref<GameObject> nearSlider) {
  if (!nearSlider) return;
  if (GameObject* rider = nearSlider->child(0))
    if (auto* anim = rider->getComponent<Animator>()) anim->setFloat("SpeedMultiplier", 2);
  if (GameObject* shown = nearSlider->child(1)) shown->setActive(true);
  // The marker fires once: with its box collider gone nothing can touch it again.
  if (auto* box = nearSlider->getComponent<BoxCollider>()) world().destroy(*box);
}

// Several state names come down to one animator flag, isSliding: HandleJumpFinish and
// SliderEndHandle pass "isSwimming" to clear it, SliderFollowerHandle passes "isSliding" to set
// it. An unknown name changes nothing.
void TubController::HandlePassengerAnimations(const std::string& anim) {
  bool sliding;
  if (anim == "isSliding" || anim == "isJumping" || anim == "isSuccess")
    sliding = true;
  else if (anim == "isSwimming" || anim == "isSlideCharacter")
    sliding = false;
  else
    return;
  for (const Ref<GameObject>& p : insidePassengers)
    if (p)
      if (Animator* a = animatorOf(*p)) a->setBool("isSliding", sliding);
}

void TubController::HandlePassengerSlides() {
  // This reaches every object in the world with the tag, not just those on the present slide.
  // Their 80 is below the 110 given to the tub's slide follower, so the tub can gain on people
  // ahead of it.
  for (GameObject* slide : world().findAllWithTag("PassengerSlider"))
    if (auto* follower = slide->getComponent<SplineFollower>()) follower->setFollowSpeed(80);
}

}  // namespace soak
