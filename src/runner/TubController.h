#pragma once
// The player's hot tub. Stand-in: only what the game controller and the HUD
// reach; the tub's run (start-up, steering, boarding) fills it in.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/spline/SplineFollower.h"

namespace soak {

/// The tub on the road, carried by the spline follower on its parent.
class TubController : public Component {
  SOAK_COMPONENT(TubController)

  /// The run in the tub is over and the level-end walk has begun.
  bool onBonus = false;
  /// The player has started the level.
  bool startPanelClosed = false;
  /// The road follower: the spline follower on the tub's parent, taken when created.
  Ref<SplineFollower> splineFollower;

  /// Takes the road follower from the parent and stands still until the level starts.
  void onCreated() override;
  /// Shows the player's name over the host.
  void SetInGamePlayerName();

  static void reflect(TypeBuilder<TubController>& t) {
    t.field("onBonus", &TubController::onBonus)
        .field("startPanelClosed", &TubController::startPanelClosed)
        .field("splineFollower", &TubController::splineFollower)
        .op("SetInGamePlayerName", &TubController::SetInGamePlayerName);
  }
};

}  // namespace soak
