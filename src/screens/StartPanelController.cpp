/*
 * Prepares the customisation button once on creation and refreshes the gem balance each time the
 * panel is enabled. Both the balance key and the way to the customisation screen come from the
 * shared ButtonHandler instance, so without one the label keeps its text and the panel stays open.
 */
#include "screens/StartPanelController.h"

#include <string>

#include "flow/ButtonHandler.h"
#include "flow/StoredProgress.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"
#include "services/RemoteVariables.h"

namespace soak {

void StartPanelController::onCreated() {
  if (!RemoteVariables::useCustomizationButtonOnStart) {
    // The active state is set in both cases, so the remote setting decides and not the state saved
    // in the scene. Returning here also means that no pulse is scheduled for a hidden button.
    if (customizationButton) customizationButton->setActive(false);
    return;
  }
  if (customizationButton) customizationButton->setActive(true);
  VibrateButton();
  // The first repeat waits a full period because the line above has already pulsed once: pulses
  // come at 0, 3 and 6 seconds.
  invokeRepeating([this] { VibrateButton(); }, kPulsePeriod, kPulsePeriod);
}

void StartPanelController::onEnabled() {
  UpdateCollectableText();
}

void StartPanelController::UpdateCollectableText() {
  if (!collectableText) return;
  GameObject* labelObject = collectableText->child(0);
  auto* label = labelObject ? labelObject->getComponent<TextLabel>() : nullptr;
  // The balance key is named by the game controller.
  ButtonHandler* controller = ButtonHandler::instance.get();
  // The label must exist to be written to, and the controller to name the key; if either is absent
  // the old text stays.
  if (!label || !controller) return;
  const int gems =
      StoredProgress::gems(world().system<KeyValueStore>(), controller->collectableKeyName);
  label->setText(std::to_string(gems));
}

void StartPanelController::VibrateButton() {
  if (!customizationButton) return;
  tweenPunchRotation(*customizationButton, Vec3{0, 0, 10}, 2.0f, 5, 1.0f);
}

void StartPanelController::OpenCustomization() {
  ButtonHandler* controller = ButtonHandler::instance.get();
  if (!controller || !controller->customizationPanel) return;  // no screen: the panel stays
  // Reached only when there is a screen to open, so the player is not left with neither panel.
  gameObject().setActive(false);
  controller->OpenCustomizationPanel();
}

void StartPanelController::reflect(TypeBuilder<StartPanelController>& t) {
  // The balance display is private to the panel but set in the scene, so scenes may write it.
  t.field("collectableText", &StartPanelController::collectableText, Access::SceneSet)
      .field("incrementalPanel", &StartPanelController::incrementalPanel)
      .field("customizationButton", &StartPanelController::customizationButton)
      .op("UpdateCollectableText", &StartPanelController::UpdateCollectableText)
      .op("VibrateButton", &StartPanelController::VibrateButton)
      .op("OpenCustomization", &StartPanelController::OpenCustomization);
}

}  // namespace soak
