/*
 * Hides all the pictures under the parent and then shows the one at the index, so an index out of
 * range leaves none showing.
 */
#include "screens/UpgradeMansionPanelController.h"

namespace soak {

void UpgradeMansionPanelController::OpenCorrectMansionImage(int index) {
  if (!mansionImageParent) return;
  for (GameObject* picture : mansionImageParent->children()) picture->setActive(false);
  if (index >= 0 && static_cast<std::size_t>(index) < mansionImageParent->childCount())
    mansionImageParent->child(static_cast<std::size_t>(index))->setActive(true);
}

}  // namespace soak
