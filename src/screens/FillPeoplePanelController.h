#pragma once
// The level end's "this place needs more people" pop-up: the place's name and
// how many of its people have arrived, offering the top-up.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Tells how many people a building still needs.
class FillPeoplePanelController : public Component {
  SOAK_COMPONENT(FillPeoplePanelController)

  /// Carries the label with the amount, such as "14/20".
  Ref<GameObject> fillAmountObject;
  /// Carries the label with the place's name.
  Ref<GameObject> placeNameObject;

  /// Shows the place's name and the amount, both upper-cased.
  void OpenFillPeoplePanel(std::string placeName, std::string amount);

  static void reflect(TypeBuilder<FillPeoplePanelController>& t) {
    t.field("fillAmountObject", &FillPeoplePanelController::fillAmountObject)
        .field("placeNameObject", &FillPeoplePanelController::placeNameObject)
        .op("OpenFillPeoplePanel", &FillPeoplePanelController::OpenFillPeoplePanel);
  }
};

}  // namespace soak
