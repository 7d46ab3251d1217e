#pragma once
// The level-completed screen's swinging reward multiplier. Stand-in: only the
// call the game controller makes; the level-completed screen fills it in.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// The multiplier bar with its claim button.
class DynamicRewardedBarController : public Component {
  SOAK_COMPONENT(DynamicRewardedBarController)

  /// Makes the claim button stop responding.
  void CloseClaim3X();

  static void reflect(TypeBuilder<DynamicRewardedBarController>& t) {
    t.op("CloseClaim3X", &DynamicRewardedBarController::CloseClaim3X);
  }
};

}  // namespace soak
