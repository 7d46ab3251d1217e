#pragma once
// The level-completed screen. Stand-in: only what the game controller reaches;
// the level-completed screen fills it in.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Shows the finished level's earning and the multiplier offer.
class LevelCompletedPanelController : public Component {
  SOAK_COMPONENT(LevelCompletedPanelController)

  /// The evolved-character picture.
  Ref<GameObject> womanImage;
  /// The reward multiplier bar (with DynamicRewardedBarController).
  Ref<GameObject> dynamicRewardedBar;
  /// The no-thanks burst has started.
  bool showingGems = false;

  /// The no-thanks gem burst.
  void ShowGems();

  static void reflect(TypeBuilder<LevelCompletedPanelController>& t) {
    t.field("womanImage", &LevelCompletedPanelController::womanImage)
        .field("dynamicRewardedBar", &LevelCompletedPanelController::dynamicRewardedBar)
        .field("showingGems", &LevelCompletedPanelController::showingGems)
        .op("ShowGems", &LevelCompletedPanelController::ShowGems);
  }
};

}  // namespace soak
