#include "island/ConstructionController.h"

namespace soak {

void ConstructionController::UpgradeMansion() {}

}  // namespace soak
