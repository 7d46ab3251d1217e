#include "screens/LevelCompletedPanelController.h"

namespace soak {

void LevelCompletedPanelController::ShowGems() {
  showingGems = true;
}

}  // namespace soak
