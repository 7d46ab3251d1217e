#pragma once
// One building of the island. Stand-in: only the upgrade the game controller
// calls; the island's buildings fill it in.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// A building that counts the people who arrive.
class ConstructionController : public Component {
  SOAK_COMPONENT(ConstructionController)

  /// Moves the estate to its next island (on the house).
  void UpgradeMansion();

  static void reflect(TypeBuilder<ConstructionController>& t) {
    t.op("UpgradeMansion", &ConstructionController::UpgradeMansion);
  }
};

}  // namespace soak
