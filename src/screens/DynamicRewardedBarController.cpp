#include "screens/DynamicRewardedBarController.h"

namespace soak {

void DynamicRewardedBarController::CloseClaim3X() {}

}  // namespace soak
