#pragma once
// The host on the island at the level end. Stand-in: only the flag the game
// controller clears; the level-end walk fills it in.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// The host walked with the joystick at the level end.
class LevelEndPimpController : public Component {
  SOAK_COMPONENT(LevelEndPimpController)

  /// The player may walk the host.
  bool canMove = false;

  static void reflect(TypeBuilder<LevelEndPimpController>& t) {
    t.field("canMove", &LevelEndPimpController::canMove);
  }
};

}  // namespace soak
