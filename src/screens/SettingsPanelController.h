#pragma once
// The settings panel: sound and vibration switches, each a caption and an icon
// whose pictures swap between on and off. The choices are stored as "Enabled"
// or "Disabled" under "Sound" and "Vibration"; a missing choice counts as on.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// The sound and vibration switches of the settings panel.
class SettingsPanelController : public Component {
  SOAK_COMPONENT(SettingsPanelController)

  /// The stored key of the sound choice.
  static constexpr const char* kSoundKey = "Sound";
  /// The stored key of the vibration choice.
  static constexpr const char* kVibrationKey = "Vibration";
  /// The stored text of a choice that is on.
  static constexpr const char* kEnabled = "Enabled";
  /// The stored text of a choice that is off (the only text that means off).
  static constexpr const char* kDisabled = "Disabled";

  /// Shows the stored choices (rereads them every time the panel opens).
  void onEnabled() override;
  /// Gives each switch the pictures of its stored choice.
  void setToggleButtons();
  /// Flips the sound choice, stores and saves it, and sets the master volume.
  void soundToggle();
  /// Flips the vibration choice and stores and saves it.
  void vibrationToggle();

  static void reflect(TypeBuilder<SettingsPanelController>& t);

 private:
  void showSound(bool on);
  void showVibration(bool on);

  /// The sound switch's caption (an image).
  Ref<GameObject> soundTextImageObject;
  /// The sound switch's icon (an image).
  Ref<GameObject> soundImageObject;
  /// The vibration switch's caption (an image).
  Ref<GameObject> vibrationTextImageObject;
  /// The vibration switch's icon (an image).
  Ref<GameObject> vibrationImageObject;
  /// Picture names of the sound icon and caption, on and off.
  std::string soundOnImage = "SoundOn";
  std::string soundOffImage = "SoundOff";
  std::string soundOnTextImage = "SoundOnText";
  std::string soundOffTextImage = "SoundOffText";
  /// Picture names of the vibration icon and caption, on and off.
  std::string vibrationOnImage = "VibrationOn";
  std::string vibrationOffImage = "VibrationOff";
  std::string vibrationOnTextImage = "VibrationOnText";
  std::string vibrationOffTextImage = "VibrationOffText";
};

}  // namespace soak
