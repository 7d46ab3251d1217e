#pragma once
// The capacity upgrade screen on the start panel: one button buys a further
// seat for the tub, at the capacity level times 200 gems. When the gems do not
// suffice the same button offers the seat for a rewarded video, but only when
// the player's previous upgrade was bought with gems; otherwise it is greyed
// out. The button pulses while an upgrade is on offer.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace soak {

/// On the start panel's `incrementalPanel`.
class IncrementalController : public Component {
  SOAK_COMPONENT(IncrementalController)

  /// "LastIncrementedButton" after a gem purchase.
  static constexpr const char* kBoughtWithGems = "LevelIncrement";
  /// "LastIncrementedButton" once a video was asked for.
  static constexpr const char* kAskedForVideo = "Free";

  /// Copies the gem key from the game controller and shows the offer.
  void onStart() override;
  /// A routine does not outlive its object's activity, so the pulse's handle goes with it.
  void onDisabled() override;

  /// Shows the offer in one of its three states: for gems, for a video, or disabled.
  void SetScreen();
  /// The button's press: buys with gems, or asks for the video.
  void IncrementTubeCapacity();
  /// The gem purchase: one capacity level more for the level times the price.
  void IncrementTubeCapacityHandler();
  /// Starts the button's pulse unless it runs.
  void StartShakeCapacityLevelButton();
  /// Stops the button's pulse if it runs.
  void StopShakeCapacityLevelButton();

  /// The pulse is running.
  bool pulsing() const { return static_cast<bool>(shakePlayerLevelButtonRoutine); }
  /// The price of the next upgrade at the stored capacity level.
  int price() const;

  static void reflect(TypeBuilder<IncrementalController>& t);

 private:
  /// Forever: a punch of the button's scale, then 3 s of rest.
  Routine ShakeCapacityLevelButton();
  int balance() const;
  /// The top capacity level: no further seat is offered there.
  bool atTopLevel() const;
  /// The colours of the button, its label, the price tag and its label, in that order;
  /// `set` writes them, otherwise they are read into `colors` (missing ones are skipped).
  void lookColors(std::array<Color, 4>& colors, bool set);
  /// An offer shows the look the screen started with, whatever state came before.
  void showOnOffer();

  /// Price per capacity level.
  int tubLevelMultiplier = 200;
  /// Kept for the level end's offers; this screen does not read it.
  int levelEndIncrementalMultiplier = 200;
  /// The look of a disabled offer.
  Color disabledColor{175.0f / 255.0f, 175.0f / 255.0f, 175.0f / 255.0f, 1};
  /// The upgrade button; child 0 is its level label.
  Ref<GameObject> incrementCapacityButton;
  /// The video icon, shown when the seat is offered for a video.
  Ref<GameObject> tubeCapacityRewardedIcon;
  /// The price tag (an image; child 0 is the price label).
  Ref<GameObject> tubePriceIcon;
  /// The gem-balance key, copied from the game controller.
  std::string collectableKeyName;
  /// The running pulse, or none.
  RoutineHandle shakePlayerLevelButtonRoutine;
  /// The colours of the look before anything was greyed.
  std::array<Color, 4> startColors_{};
};

}  // namespace soak
