/*
 * Turns a car index into one visible picture: creation settles the holder, and each change hides
 * all its children before activating the chosen one.
 */
#include "screens/CarPanelController.h"

#include <cstddef>

namespace soak {

void CarPanelController::onCreated() {
  if (carImagesParent) return;
  GameObject* o = &gameObject();
  // The descent stops at a null child, leaving no holder, and the display methods then do nothing.
  for (int i = 0; i < 3 && o; ++i) o = o->child(0);
  carImagesParent = o;
}

void CarPanelController::CloseAllImages() {
  if (!carImagesParent) return;
  for (GameObject* picture : carImagesParent->children()) picture->setActive(false);
}

void CarPanelController::ChangeCarImage(int carIndex) {
  CloseAllImages();
  // A negative index would become a huge size_t; it leaves every picture hidden instead.
  if (!carImagesParent || carIndex < 0) return;
  if (GameObject* picture = carImagesParent->child(static_cast<std::size_t>(carIndex)))
    picture->setActive(true);
}

void CarPanelController::reflect(TypeBuilder<CarPanelController>& t) {
  using C = CarPanelController;
  t.field("carImagesParent", &C::carImagesParent)
      .op("ChangeCarImage", &C::ChangeCarImage)
      .op("CloseAllImages", &C::CloseAllImages);
}

}  // namespace soak
