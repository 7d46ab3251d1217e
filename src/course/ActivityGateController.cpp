#include "course/ActivityGateController.h"

namespace soak {

void ActivityGateController::onStart() {
  isTrigerred = false;
  isTransparent = false;
}

void ActivityGateController::MakeTransparent() {
  if (isTransparent) return;
  isTransparent = true;
}

}  // namespace soak
