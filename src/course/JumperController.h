#pragma once
// A jump ramp on the road: the tub jumps off it once.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Marks a jump ramp (tag "Jumper"); the tub checks and sets its flag so that it jumps once.
class JumperController : public Component {
  SOAK_COMPONENT(JumperController)

  /// The tub has jumped off this ramp.
  bool jumperHasPassed = false;

  static void reflect(TypeBuilder<JumperController>& t) {
    t.field("jumperHasPassed", &JumperController::jumperHasPassed);
  }
};

}  // namespace soak
