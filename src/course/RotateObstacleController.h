#pragma once
// A swinging or rotating obstacle on the road.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Marks a swinging obstacle (tag "MovingBostacle"): the tub hops, tilts away
/// from it and loses a passenger, once per obstacle.
class RotateObstacleController : public Component {
  SOAK_COMPONENT(RotateObstacleController)

  /// The obstacle has hit the tub.
  bool rotateObstacleEntered = false;

  static void reflect(TypeBuilder<RotateObstacleController>& t) {
    t.field("rotateObstacleEntered", &RotateObstacleController::rotateObstacleEntered);
  }
};

}  // namespace soak
