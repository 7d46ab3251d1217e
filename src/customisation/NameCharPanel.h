#pragma once
// The naming panel: the player types a name for the host and saves it for one
// rewarded video. The typed name waits in "TempPlayerName" until the video's
// result arrives at the game controller, which stores it as "PlayerName" and
// calls back here with the result.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// The panel that names the host.
class NameCharPanel : public Component {
  SOAK_COMPONENT(NameCharPanel)

  /// The result message after a success.
  static constexpr const char* kSavedText = "Saved Succesfully!";
  /// The result message after a skipped video.
  static constexpr const char* kFailText = "Saving Failed";

  /// The name field (a text input).
  Ref<GameObject> inputField;
  /// The panel's buttons; the operations below do not read them.
  Ref<GameObject> saveButton;
  Ref<GameObject> closeButton;
  Ref<GameObject> clearButton;
  /// The result message (a text label).
  Ref<GameObject> savedText;
  /// The start panel to return to.
  Ref<GameObject> startPanel;

  /// Hides the result message.
  void onEnabled() override;
  /// The save button: keeps the typed name as "TempPlayerName" and asks for the video.
  void SavePlayerName();
  /// Empties the name field.
  void ClearNameField();
  /// The close button: back to the start panel.
  void CloseNamingPanel();
  /// A watched video: "Saved Succesfully!", the field emptied, the panel closed.
  void ShowSavedText();
  /// A skipped video: "Saving Failed" fades in and out over 4 s; the field is emptied and
  /// the panel stays open.
  void ShowFailText();

  static void reflect(TypeBuilder<NameCharPanel>& t);
};

}  // namespace soak
