/*
 * Passes finger-down and finger-up on the joystick to the host as its touchScreen and Running
 * flags; the host's own late update turns touchScreen into movement. Both handlers do nothing
 * while there is no host or its canMove is false.
 */
#include "island/LevelEndJoystickController.h"

#include "island/LevelEndPimpController.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "screens/GamePlayPanelController.h"

namespace soak {

void LevelEndJoystickController::onStart() {
  host();
}

// Searches again on each call until a host is found, then keeps it, so a host that appears after
// onStart is still picked up.
LevelEndPimpController* LevelEndJoystickController::host() {
  if (!pimp)
    if (GameObject* g = world().findWithTag("Pimp"))
      pimp = g->getComponent<LevelEndPimpController>();
  return pimp.get();
}

void LevelEndJoystickController::JoystickPressed() {
  LevelEndPimpController* h = host();
  if (!h || !h->canMove) return;
  h->touchScreen = true;
  if (h->anim) h->anim->setBool("Running", true);
  if (gamePlayPanel)
    if (auto* hud = gamePlayPanel->getComponent<GamePlayPanelController>())
      if (hud->tutorialObject && hud->tutorialObject->activeSelf())
        hud->tutorialObject->setActive(false);
}

void LevelEndJoystickController::JoystickReleased() {
  LevelEndPimpController* h = host();
  if (!h || !h->canMove) return;
  h->touchScreen = false;
  if (h->anim) h->anim->setBool("Running", false);
  // Without this the body would keep its walking speed until the host's next late update.
  if (h->rb) h->rb->setVelocity(vec::zero);
}

void LevelEndJoystickController::reflect(TypeBuilder<LevelEndJoystickController>& t) {
  using C = LevelEndJoystickController;
  t.field("gamePlayPanel", &C::gamePlayPanel)
      .field("pimp", &C::pimp, Access::Private)
      .op("JoystickPressed", &C::JoystickPressed)
      .op("JoystickReleased", &C::JoystickReleased);
}

}  // namespace soak
