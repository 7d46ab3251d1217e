#include "screens/UpgradeMansionPanelController.h"

namespace soak {

void UpgradeMansionPanelController::OpenCorrectMansionImage(int) {}

}  // namespace soak
