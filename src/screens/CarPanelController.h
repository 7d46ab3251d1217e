#pragma once
// The level end's garage-car pop-up: the picture of the car on offer, among one
// picture per car held by `carImagesParent` in car order (the panel's child 0 of
// child 0 of child 0 when the scene sets none).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Offers a garage car.
class CarPanelController : public Component {
  SOAK_COMPONENT(CarPanelController)

  /// The holder of the car pictures, one per car in car order.
  Ref<GameObject> carImagesParent;

  /// Finds the pictures where the panel keeps them when the scene names none.
  void onCreated() override;

  /// Shows the picture of car `carIndex` only.
  void ChangeCarImage(int carIndex);
  /// Hides every car picture.
  void CloseAllImages();

  static void reflect(TypeBuilder<CarPanelController>& t);
};

}  // namespace soak
