#include "screens/CarPanelController.h"

namespace soak {

void CarPanelController::ChangeCarImage(int) {}

}  // namespace soak
