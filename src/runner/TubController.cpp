#include "runner/TubController.h"

#include "platform/core/GameObject.h"

namespace soak {

void TubController::onCreated() {
  if (GameObject* parent = gameObject().parent())
    if (auto* follower = parent->getComponent<SplineFollower>()) {
      splineFollower = follower;
      follower->setFollowSpeed(0);
    }
}

void TubController::SetInGamePlayerName() {}

}  // namespace soak
