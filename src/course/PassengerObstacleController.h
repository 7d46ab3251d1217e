#pragma once
// An obstacle that knocks a seated person out of the tub when the person touches it.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Marks a passenger obstacle (tag "PassengerObstacle"). The person who touches it
/// first costs the tub one passenger and sets the flag, so that it acts once.
class PassengerObstacleController : public Component {
  SOAK_COMPONENT(PassengerObstacleController)

  /// A person has hit this obstacle.
  bool obstacleEntered = false;

  static void reflect(TypeBuilder<PassengerObstacleController>& t) {
    t.field("obstacleEntered", &PassengerObstacleController::obstacleEntered);
  }
};

}  // namespace soak
