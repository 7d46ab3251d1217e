/*
 * Freezes game time on enabling; setting the scale back is left to others.
 */
#include "screens/PausePanelController.h"

#include "platform/core/World.h"

namespace soak {

void PausePanelController::onEnabled() {
  world().setTimeScale(0);
}

void PausePanelController::reflect(TypeBuilder<PausePanelController>& t) {
  (void)t;
}

}  // namespace soak
