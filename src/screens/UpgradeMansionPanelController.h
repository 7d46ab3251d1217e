#pragma once
// The level end's upgrade-mansion pop-up: the picture of the mansion the
// estate has grown to, and the button that moves everyone to the next island.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Offers the upgrade of the island's mansion.
class UpgradeMansionPanelController : public Component {
  SOAK_COMPONENT(UpgradeMansionPanelController)

  /// Holds one picture per mansion stage.
  Ref<GameObject> mansionImageParent;

  /// Hides every picture and shows picture `index` when there is one.
  void OpenCorrectMansionImage(int index);

  static void reflect(TypeBuilder<UpgradeMansionPanelController>& t) {
    t.field("mansionImageParent", &UpgradeMansionPanelController::mansionImageParent)
        .op("OpenCorrectMansionImage", &UpgradeMansionPanelController::OpenCorrectMansionImage);
  }
};

}  // namespace soak
