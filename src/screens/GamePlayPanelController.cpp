/*
 * Switches play on and off with the panel. Enabling finds the button handler, restarts game time
 * unless an interstitial is up, raises the static gameplayActive flag that the tub's update tests,
 * and sets a standing tub moving. It then shows or hides the gem group as the handler's settings
 * ask. Disabling only lowers the flag, leaving the time scale and the tub's speed as they are.
 */
#include "screens/GamePlayPanelController.h"

#include <string>

#include "flow/ButtonHandler.h"
#include "flow/StoredProgress.h"
#include "platform/core/World.h"
#include "platform/spline/SplineFollower.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextLabel.h"
#include "runner/TubController.h"
#include "services/AdController.h"
#include "services/RemoteVariables.h"

namespace soak {

void GamePlayPanelController::onStart() {
  // Other screens read this static count as the level's earning, so it must start from zero.
  collectedCollectableInLevel = 0;
}

void GamePlayPanelController::onEnabled() {
  GameObject* holder = gameObject().child(0);
  // Both lookups allow for a missing child, and the code below then skips the gem group.
  collectable = holder ? holder->child(0) : nullptr;
  // The handler is looked up at each enabling and may end up null, so every later use tests it.
  GameObject* canvas = world().findWithTag("GameCanvas");
  buttonHandler = canvas ? canvas->getComponent<ButtonHandler>() : nullptr;

  // An interstitial still on screen (the next level loaded under it) keeps game time
  // stopped; its dismissal starts it.
  if (!AdController::interstitialOnScreen) world().setTimeScale(1);
  gameplayActive = true;

  // The tub stands at speed 0 until play starts; a level that opens straight on
  // the HUD (no start panel) sets it going here.
  GameObject* tub = buttonHandler && buttonHandler->tub ? buttonHandler->tub.get()
                                                         : world().findWithTag("Tub");
  // Only a speed of exactly 0 is replaced: a tub already moving, even one slowed by a crush, keeps
  // its speed when the panel is enabled again.
  if (auto* tubController = tub ? tub->getComponent<TubController>() : nullptr)
    if (SplineFollower* follower = tubController->splineFollower.get())
      if (follower->followSpeed() == 0) follower->setFollowSpeed(RemoteVariables::normalSpeed);

  // Without a handler the gem group is hidden, the same as when the handler turns it off.
  if (buttonHandler && buttonHandler->activateCollectable) {
    if (collectable) collectable->setActive(true);
    setCollectableText();
  } else if (collectable) {
    collectable->setActive(false);
  }
  // The button is only ever shown here; when levels can be passed, its state is left alone.
  if (buttonHandler && !buttonHandler->passLevel && retryButton) retryButton->setActive(true);
}

void GamePlayPanelController::onDisabled() {
  gameplayActive = false;
}

void GamePlayPanelController::setCollectableText() {
  if (!collectableText || !buttonHandler) return;
  auto* label = collectableText->getComponent<TextLabel>();
  if (!label) return;
  // This is the stored balance under the handler's key, not the count for this level. The label
  // does not follow the store, so call this again after the balance changes.
  const int gems =
      StoredProgress::gems(world().system<KeyValueStore>(), buttonHandler->collectableKeyName);
  label->setText(std::to_string(gems));
}

void GamePlayPanelController::AdjustLevelSlider(bool open) {
  if (levelSlider) levelSlider->setActive(open);
}

void GamePlayPanelController::reflect(TypeBuilder<GamePlayPanelController>& t) {
  // The retry button is private to the panel but set in the scene, so scenes may write it.
  t.field("buttonHandler", &GamePlayPanelController::buttonHandler, Access::Private)
      .field("retryButton", &GamePlayPanelController::retryButton, Access::SceneSet)
      .field("levelSlider", &GamePlayPanelController::levelSlider)
      .field("populationCounter", &GamePlayPanelController::populationCounter)
      .field("doneButton", &GamePlayPanelController::doneButton)
      .field("counter", &GamePlayPanelController::counter)
      .field("title", &GamePlayPanelController::title)
      .field("tutorialObject", &GamePlayPanelController::tutorialObject)
      .field("pimpName", &GamePlayPanelController::pimpName)
      .field("petsParent", &GamePlayPanelController::petsParent)
      .field("collectable", &GamePlayPanelController::collectable, Access::Private)
      .field("collectableText", &GamePlayPanelController::collectableText)
      .staticField("collectedCollectableInLevel",
                   &GamePlayPanelController::collectedCollectableInLevel)
      .staticField("bonusCollectableInLevel", &GamePlayPanelController::bonusCollectableInLevel)
      .staticField("gameplayActive", &GamePlayPanelController::gameplayActive)
      .op("setCollectableText", &GamePlayPanelController::setCollectableText)
      .op("AdjustLevelSlider", &GamePlayPanelController::AdjustLevelSlider);
}

}  // namespace soak
