// The tub off the road: jumps, drops, continuous raised roads and slides.
#include "runner/TubController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/spline/SplineFollower.h"

namespace soak {

// ---------------------------------------------------------------- jumps, raised roads and slides

void TubController::HandleJump(Ref<GameObject>) {
  noteLaterWork("HandleJump");
}
void TubController::HandleFall(Ref<GameObject>) {
  noteLaterWork("HandleFall");
}
void TubController::UpRoadContinuousStartHandle(Ref<GameObject>) {
  noteLaterWork("UpRoadContinuousStartHandle");
}
void TubController::FallFromUpRoadContinuos(Ref<GameObject>) {
  noteLaterWork("FallFromUpRoadContinuos");
}
void TubController::SliderFollowerHandle(Ref<GameObject>) {
  noteLaterWork("SliderFollowerHandle");
}
void TubController::SliderEndHandle(Ref<GameObject>) {
  noteLaterWork("SliderEndHandle");
}
void TubController::NearSliderHandle(Ref<GameObject>) {
  noteLaterWork("NearSliderHandle");
}
void TubController::HandleJumpFinish() {
  noteLaterWork("HandleJumpFinish");
}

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
  for (GameObject* slide : world().findAllWithTag("PassengerSlider"))
    if (auto* follower = slide->getComponent<SplineFollower>()) follower->setFollowSpeed(80);
}

}  // namespace soak
