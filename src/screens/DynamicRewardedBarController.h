#pragma once
// The level-completed screen's reward multiplier bar: a pointer swings across
// five zones marked x2, x3, x5, x3, x2; the claim button's video pays the gems of
// the level times the zone under the pointer, and the no-thanks button (shown
// after a short delay) takes the plain earning.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/tween/TweenHandle.h"

namespace soak {

class TextLabel;

/// The multiplier bar with its claim button.
class DynamicRewardedBarController : public Component {
  SOAK_COMPONENT(DynamicRewardedBarController)

  /// Zones of the bar.
  static constexpr int kZones = 5;
  /// The multiplier of each zone.
  static constexpr std::array<int, kZones> kMultipliers{2, 3, 5, 3, 2};
  /// Colour of the highlighted zone's label.
  static constexpr Color kSelectedColor{0, 210.0f / 255.0f, 1, 1};
  /// Seconds before the no-thanks button shows.
  static constexpr float kNoThanksDelay = 2.75f;

  /// The swinging pointer; its rotation about z selects the zone.
  Ref<GameObject> pointerParent;
  /// The decline button; child 1 is its amount label.
  Ref<GameObject> noThanksButton;
  /// The claim button.
  Ref<GameObject> claim3XButton;
  /// The zone labels, zone 0 to 4.
  std::vector<Ref<TextLabel>> barMultiplierTexts;
  /// "+" and the multiplied amount.
  Ref<TextLabel> rewardText;
  /// "x2", "x3" or "x5"; its parent is a button.
  Ref<TextLabel> rewardMultiplierText;
  /// The multiplier fixed when the video starts; 2 before.
  int rewardMultiplier = 2;
  /// How far the pointer swings to either side of 0, in degrees.
  float swingAngle = 45;
  /// Seconds of one swing from side to side.
  float swingTime = 0.8f;

  /// The zone of a pointer angle (degrees, 0 to 360), or -1 outside every zone.
  static int ZoneOf(float angle);
  /// The multiplier of a zone; 2 outside 0 to 4.
  static int MultiplierOf(int zone);

  /// Starts the swing and the no-thanks delay.
  void onEnabled() override;
  /// The multiplier and highlight start at zone 0.
  void onStart() override;
  /// Follows the pointer (UpdateValues).
  void onUpdate() override;

  /// Highlights the zone under the pointer.
  void UpdateValues();
  /// Shows the zone's multiplier and amount and colours its label.
  void MakeSelected(int place);
  /// Colours the zone's label white.
  void MakeUnselected(int place);
  /// Makes the claim button stop responding.
  void CloseClaim3X();
  /// The video is about to play: fixes the multiplier and stops the pointer.
  void UpdateRewardMultiplier();
  /// Stops the pointer where it stands and fixes the level's bonus gems.
  void StopRotation();
  /// Gems collected in the level.
  int GetEarning() const;
  /// The claim button: asks the ad flow for the multiplier video.
  void CallRewarded();

  /// The zone highlighted now.
  int selectedPlace() const { return lastSelectedPlace; }

  static void reflect(TypeBuilder<DynamicRewardedBarController>& t);

 private:
  Routine NoThanksDelay();
  float pointerAngle() const;

  /// The zone currently highlighted; 0 before.
  int lastSelectedPlace = 0;
  /// The pointer's swing.
  TweenHandle swing;
};

}  // namespace soak
