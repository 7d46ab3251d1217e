#pragma once
// The level end's upgrade-mansion pop-up. Stand-in: only the call the game
// controller makes; the island's buildings fill it in.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Offers the upgrade of the island's mansion.
class UpgradeMansionPanelController : public Component {
  SOAK_COMPONENT(UpgradeMansionPanelController)

  /// Shows the picture of mansion `index`.
  void OpenCorrectMansionImage(int index);

  static void reflect(TypeBuilder<UpgradeMansionPanelController>& t) {
    t.op("OpenCorrectMansionImage", &UpgradeMansionPanelController::OpenCorrectMansionImage);
  }
};

}  // namespace soak
