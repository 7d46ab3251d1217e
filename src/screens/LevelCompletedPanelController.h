#pragma once
// The level-completed screen: the finished level's number, the gem balance and
// the level's earning, the reward multiplier bar, and the gem burst to the
// balance. When the island's people evolved during the level the evolved
// character's picture fills up first and the earning is credited at once.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace soak {

class TextLabel;
class TubController;

/// Shows the finished level's earning and the multiplier offer.
class LevelCompletedPanelController : public Component {
  SOAK_COMPONENT(LevelCompletedPanelController)

  /// The evolved-character picture (an image with one child image drawn filling).
  Ref<GameObject> womanImage;
  /// The label with the gem balance; the flying gems end there.
  Ref<GameObject> collectableText;
  /// The reward multiplier bar (with DynamicRewardedBarController).
  Ref<GameObject> dynamicRewardedBar;
  /// Set by the island when the people evolved this level; cleared when the screen hides.
  bool giveWoman = false;
  /// The tub, taken when the screen becomes active.
  Ref<TubController> tubController;
  /// The level's plain earning.
  static inline int earning = 0;
  /// The no-thanks burst has started.
  bool showingGems = false;

  /// Level number, balance, earning; the bar or the evolved picture.
  void onEnabled() override;
  /// Forgets the evolution.
  void onDisabled() override;

  /// The evolved character's picture fills up; the earning is credited.
  void ShowWoman();
  /// The no-thanks gem burst (a timed routine).
  void ShowGems();
  /// False when a burst gem at `candidate` would land within 60 of any entry of `positions`.
  static bool CanPlace(const std::vector<Vec3>& positions, const Vec3& candidate);

  static void reflect(TypeBuilder<LevelCompletedPanelController>& t);

 private:
  Routine ShowGemsRoutine();
  int gemBalance() const;
  void addToGemBalance(int amount);
  std::string gemKey() const;

  /// Shown when the evolved picture has filled; calls ShowDynamicBarAfterProgressSlider.
  Ref<GameObject> getButton;
  /// Hidden while the evolved picture shows; the burst starts at its position.
  Ref<GameObject> nextButton;
  /// One flying gem image of the burst (a template).
  Ref<GameObject> moneyImage;
  /// "+" and the earning.
  Ref<TextLabel> earningCollectableText;
  /// Evolved-character pictures by the stored "CharLevel" (0 to 5).
  std::vector<std::string> womanImages;
  /// "Level " and the level number.
  Ref<TextLabel> levelText;
  /// The label of collectableText.
  Ref<TextLabel> collectableTMP;
};

}  // namespace soak
