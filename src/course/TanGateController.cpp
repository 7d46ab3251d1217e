/*
 * Reacts to bodies entering the gate's trigger: a passenger is tanned, and a passenger or the tub
 * fades the gate's meshes. The isTransparent flag limits the fade to one time, but not the
 * tanning.
 */
#include "course/TanGateController.h"

#include "course/CourseLooks.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/RendererComponent.h"
#include "platform/physics/Collider.h"
#include "runner/PassengerController.h"

namespace soak {

void TanGateController::onStart() {
  isTransparent = false;
}

void TanGateController::onTriggerEnter(Collider& other) {
  GameObject& body = other.gameObject();
  if (body.compareTag("Passenger")) {
    // Runs before the fade and does not look at the flag, so passengers who arrive after the gate
    // has faded are still tanned.
    if (auto* person = body.getComponent<PassengerController>()) person->HandleTanning();
    MakeTransparent();
  } else if (body.compareTag("Tub")) {
    MakeTransparent();
  }
}

void TanGateController::MakeTransparent() {
  if (isTransparent) return;
  // Set before the parent is checked, so a gate without a parent also counts as faded and later
  // touches return early.
  isTransparent = true;
  GameObject* parent = gameObject().parent();
  if (!parent) return;
  if (RendererComponent* front = course::rendererOf(parent->child(0)))
    course::fadeFirstMaterial(*front, kFadedAlpha, false);
  if (RendererComponent* frame = course::rendererOf(parent))
    course::fadeFirstMaterial(*frame, kFadedAlpha, false);
}

void TanGateController::reflect(TypeBuilder<TanGateController>& t) {
  t.field("isTransparent", &TanGateController::isTransparent, Access::Private)
      .op("MakeTransparent", &TanGateController::MakeTransparent);
}

}  // namespace soak
