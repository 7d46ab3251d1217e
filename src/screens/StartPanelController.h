#pragma once
// The start panel (tap to start): the gem balance, the capacity upgrade screen
// and a pulsing customisation button.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// The panel shown before a level starts.
class StartPanelController : public Component {
  SOAK_COMPONENT(StartPanelController)

  /// The capacity upgrade panel.
  Ref<GameObject> incrementalPanel;
  /// Opens the customisation screen; pulses every 3 s while shown.
  Ref<GameObject> customizationButton;

  /// Seconds between two pulses of the customisation button.
  static constexpr float kPulsePeriod = 3.0f;

  /// Shows or hides the customisation button and starts its pulse.
  void onCreated() override;
  /// Shows the stored gem balance, so that it is right from the panel's first frame.
  void onEnabled() override;
  /// Shows the stored gem balance on the label under `collectableText`.
  void UpdateCollectableText();
  /// Punches the customisation button's rotation once.
  void VibrateButton();
  /// The customisation button: this panel gives way to the customisation screen, which
  /// brings it back when closed.
  void OpenCustomization();

  static void reflect(TypeBuilder<StartPanelController>& t);

 private:
  /// The balance display; its child 0 is the label.
  Ref<GameObject> collectableText;
};

}  // namespace soak
