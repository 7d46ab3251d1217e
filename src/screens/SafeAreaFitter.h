#pragma once
// Keeps a panel inside the part of the screen that notches and rounded corners leave free.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Sets its panel's anchors to the screen's safe area when created.
class SafeAreaFitter : public Component {
  SOAK_COMPONENT(SafeAreaFitter)

  /// Fits the panel (a screen without a size leaves it as it is).
  void onCreated() override;

  static void reflect(TypeBuilder<SafeAreaFitter>& t);
};

}  // namespace soak
