#pragma once
// The signboard of the player's mansion on the island (tagged "Signboard"): a
// 3D text label in child 0 reads "Your Mansion" until the host has a name,
// then the name followed by "'s Mansion". A long name is drawn smaller, so
// that it stays on the board; the stored name itself is never cut.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

class TextLabel3D;

/// Writes the host's name on the mansion's signboard.
class SignboardController : public Component {
  SOAK_COMPONENT(SignboardController)

  /// The text without a stored name.
  static constexpr std::string_view kNoName = "Your Mansion";
  /// What follows the name.
  static constexpr std::string_view kSuffix = "'s Mansion";
  /// The most characters the board shows at the label's own size; longer texts shrink.
  static constexpr int kCharactersAtFullSize = 16;

  /// Writes the text.
  void onStart() override;
  /// Writes the text from the stored name (also after a name is stored).
  void SetName();
  /// The board's text for a stored name.
  static std::string textFor(std::string_view storedName);
  /// The letter size that keeps `text` on the board, for a label of `fullSize`.
  static float fittedSize(std::string_view text, float fullSize);

  static void reflect(TypeBuilder<SignboardController>& t);

 private:
  TextLabel3D* label() const;
  /// The label's size as the scene set it, read once.
  float fullSize_ = 0;
};

}  // namespace soak
