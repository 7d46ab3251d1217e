#pragma once
// The level progress bar: how far the tub has come towards the bonus start.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"

namespace soak {

/// Fills a bar by the tub's z over the road length, with the current and next level numbers.
class LevelSliderController : public Component {
  SOAK_COMPONENT(LevelSliderController)

  /// The road length to the bonus start (set by the tub at its start).
  static inline float maxValue = 0;
  /// The tub's current z (written every frame by the tub; zeroed at level end and game over).
  static inline float value = 0;

  /// Takes the fill image from child 0.
  void onCreated() override;
  /// Writes the current and next level numbers.
  void onEnabled() override;
  /// Fills the bar by value over maxValue.
  void onUpdate() override;
  /// Empties the bar when value is zero.
  void onDisabled() override;

  /// The fill for a progress of `v` out of `max`: 0 for exactly 0, else at most 1.
  static float fillFor(float v, float max);

  static void reflect(TypeBuilder<LevelSliderController>& t);

 private:
  /// Label with the current level number.
  Ref<GameObject> currentLevelText;
  /// Label with the next level number.
  Ref<GameObject> nextLevelText;
  /// The bar's fill image: the image of child 0.
  Ref<Image> slideFiller;
};

}  // namespace soak
