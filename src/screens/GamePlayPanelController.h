#pragma once
// The in-level HUD: while it is up, game time runs and play is active. It shows
// the gem balance and holds the labels and buttons that the tub, the level end
// and the island write to.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

class ButtonHandler;

/// The in-level panel (HUD) and the per-level counters shared across the game.
class GamePlayPanelController : public Component {
  SOAK_COMPONENT(GamePlayPanelController)

  /// The level progress bar (carries a LevelSliderController).
  Ref<GameObject> levelSlider;
  /// The island population counter.
  Ref<GameObject> populationCounter;
  /// The level-end done button; its child 0 is a tap hint.
  Ref<GameObject> doneButton;
  /// The tub's passenger counter.
  Ref<GameObject> counter;
  /// The tub's tier title.
  Ref<GameObject> title;
  /// The level-end walking tutorial.
  Ref<GameObject> tutorialObject;
  /// The name label that follows the host.
  Ref<GameObject> pimpName;
  /// Holder of the pets' name labels.
  Ref<GameObject> petsParent;
  /// The label that shows the gem balance.
  Ref<GameObject> collectableText;

  /// Gems collected in this level.
  static inline int collectedCollectableInLevel = 0;
  /// Gems granted by the multiplier video.
  static inline int bonusCollectableInLevel = 0;
  /// True while the HUD is active: the tub steers and moves only then.
  static inline bool gameplayActive = false;

  /// Zeroes the level's gem count.
  void onStart() override;
  /// Runs game time, marks play active, sets the tub going, shows the gem count.
  void onEnabled() override;
  /// Marks play inactive.
  void onDisabled() override;

  /// Shows the stored gem balance on `collectableText`.
  void setCollectableText();
  /// Shows the level progress bar when `open`, hides it otherwise.
  void AdjustLevelSlider(bool open);

  static void reflect(TypeBuilder<GamePlayPanelController>& t);

 private:
  /// The game controller, found on the object tagged "GameCanvas" when the panel becomes active.
  Ref<ButtonHandler> buttonHandler;
  /// Shown when levels cannot be passed.
  Ref<GameObject> retryButton;
  /// The gem counter group: child 0 of the panel's child 0.
  Ref<GameObject> collectable;
};

}  // namespace soak
