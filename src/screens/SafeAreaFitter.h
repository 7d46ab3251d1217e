#pragma once
// Keeps a panel inside the part of the screen that notches and rounded corners leave free.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Screen.h"

namespace soak {

/// Sets its panel's anchors to the screen's safe area when created, and again
/// whenever the screen's size or safe area has changed since (a phone turned, a
/// browser window resized), so that the panel's buttons never end under a notch.
class SafeAreaFitter : public Component {
  SOAK_COMPONENT(SafeAreaFitter)

  /// Fits the panel (a screen without a size leaves it as it is).
  void onCreated() override;
  /// Refits a panel that opens on a screen that changed while it was hidden.
  void onEnabled() override;
  /// Refits when the screen changed.
  void onUpdate() override;

  static void reflect(TypeBuilder<SafeAreaFitter>& t);

 private:
  void fit();

  /// The screen the panel was last fitted to.
  Screen fitted_{0, 0, {}};
  bool hasFit_ = false;
};

}  // namespace soak
