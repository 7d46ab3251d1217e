/*
 * Handles the first touch of a wall or post by a passenger or the tub: sound, loss of a passenger
 * and vibration, with shattering and a blast added for a post. The tub found in onStart does the
 * blast and the passenger loss, and passengerHitted makes later touches do nothing.
 */
#include "course/WallController.h"

#include "flow/ButtonHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/destruction/Destructible.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "runner/TubController.h"

namespace soak {

void WallController::onStart() {
  if (GameObject* tub = world().findWithTag("Tub"))
    tubController = tub->getComponent<TubController>();
}

void WallController::onTriggerEnter(Collider& other) {
  const GameObject& body = other.gameObject();
  if (!body.compareTag("Passenger") && !body.compareTag("Tub")) return;
  if (passengerHitted) return;
  GameObject& self = gameObject();
  const bool wall = self.compareTag("Wall");
  const bool post = self.compareTag("Direk");
  // An object with neither tag returns before the flag is set, so it stays unused.
  if (!wall && !post) return;

  // A sound that is already playing is not restarted.
  if (auto* sound = self.getComponent<AudioSource>(); sound && !sound->isPlaying()) sound->play();
  const Ref<GameObject> me(&self);
  if (post) {
    if (auto* pieces = self.getComponent<Destructible>()) pieces->InitializeRigid();
    if (tubController) tubController->HandleBomb(kBombRadius, kBombPower);
  }
  if (tubController) tubController->HandlePassengerExit(me);
  // Only the post's box collider is removed, and its object stays. This comes after the tub has
  // been handed the post.
  if (post)
    if (auto* box = self.getComponent<BoxCollider>()) world().destroy(*box);
  if (ButtonHandler::instance) ButtonHandler::instance->VibratePop();
  passengerHitted = true;
}

void WallController::reflect(TypeBuilder<WallController>& t) {
  t.field("passengerHitted", &WallController::passengerHitted, Access::Private)
      .field("tubController", &WallController::tubController, Access::Private);
}

}  // namespace soak
