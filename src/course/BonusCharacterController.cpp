/*
 * Drives one ball player through animator flags. The start raises the idle flag named by the
 * scene, and that flag later decides which ball tag the player answers. A matching ball raises the
 * pass flag and sets ballEntered; the end of the pass clip lowers the flag, while a routine clears
 * ballEntered on its own timer.
 */
#include "course/BonusCharacterController.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"

namespace soak {

// An animator on the object itself wins over one in a child; with neither, no flag is ever set.
void BonusCharacterController::onCreated() {
  anim = gameObject().getComponent<Animator>();
  if (!anim) anim = gameObject().getComponentInChildren<Animator>(true);
}

void BonusCharacterController::onStart() {
  if (anim && !animState.empty()) anim->setBool(animState, true);
  ballEntered = false;
}

void BonusCharacterController::onTriggerEnter(Collider& other) {
  if (!anim || ballEntered) return;
  const GameObject& ball = other.gameObject();
  const char* pass = nullptr;
  if (anim->getBool("isVolleyIdle") && ball.compareTag("Volleyball"))
    pass = "volleyPass";
  else if (anim->getBool("isTennisIdle") && ball.compareTag("Tennisball"))
    pass = "tennisPass";
  // Other bodies leave here before ballEntered is set, so they cannot use up the pause.
  if (!pass) return;
  anim->setBool(pass, true);
  ballEntered = true;
  startRoutine(DelayedBallEnteredSet());
}

Routine BonusCharacterController::DelayedBallEnteredSet() {
  co_await waitSeconds(kPassPause);
  ballEntered = false;
}

void BonusCharacterController::VolleyballAnimSet() {
  if (anim) anim->setBool("volleyPass", false);
}

void BonusCharacterController::TennisballAnimSet() {
  if (anim) anim->setBool("tennisPass", false);
}

void BonusCharacterController::reflect(TypeBuilder<BonusCharacterController>& t) {
  using C = BonusCharacterController;
  t.field("animState", &C::animState)
      .field("isVoleyballPlayer1", &C::isVoleyballPlayer1)
      .field("isVoleyballPlayer2", &C::isVoleyballPlayer2)
      .field("anim", &C::anim, Access::Private)
      .field("volleyball", &C::volleyball)
      .field("ballInitialPos", &C::ballInitialPos)
      .field("ballEntered", &C::ballEntered)
      .op("VolleyballAnimSet", &C::VolleyballAnimSet)
      .op("TennisballAnimSet", &C::TennisballAnimSet);
}

}  // namespace soak
