#pragma once
// The pause panel: while it is up, game time stands still.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Stops game time when shown; leaving goes through the game controller's ResumeGame.
class PausePanelController : public Component {
  SOAK_COMPONENT(PausePanelController)

  /// Sets the time scale to 0.
  void onEnabled() override;

  static void reflect(TypeBuilder<PausePanelController>& t);
};

}  // namespace soak
