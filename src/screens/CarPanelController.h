#pragma once
// The level end's garage-car pop-up. Stand-in: only the call the game
// controller makes; the cars fill it in.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Offers a garage car.
class CarPanelController : public Component {
  SOAK_COMPONENT(CarPanelController)

  /// Shows the picture of car `carIndex` only.
  void ChangeCarImage(int carIndex);

  static void reflect(TypeBuilder<CarPanelController>& t) {
    t.op("ChangeCarImage", &CarPanelController::ChangeCarImage);
  }
};

}  // namespace soak
