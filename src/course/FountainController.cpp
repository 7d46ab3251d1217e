#include "course/FountainController.h"

namespace soak {

void FountainController::onStart() {
  isUsed = false;
  isTransparent = false;
}

void FountainController::MakeTransparent() {
  if (isTransparent) return;
  isTransparent = true;
}

}  // namespace soak
