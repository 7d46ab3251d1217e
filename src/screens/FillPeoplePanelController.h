#pragma once
// The level end's "this place needs more people" pop-up. Stand-in: only the
// call the game controller makes; the island's buildings fill it in.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Tells how many people a building still needs.
class FillPeoplePanelController : public Component {
  SOAK_COMPONENT(FillPeoplePanelController)

  /// Shows the place's name and the amount (such as "14/20").
  void OpenFillPeoplePanel(std::string placeName, std::string amount);

  static void reflect(TypeBuilder<FillPeoplePanelController>& t) {
    t.op("OpenFillPeoplePanel", &FillPeoplePanelController::OpenFillPeoplePanel);
  }
};

}  // namespace soak
