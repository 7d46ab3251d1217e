#pragma once
// Fitting a panel to the part of the screen that notches and rounded corners leave free.

#include "platform/core/MathTypes.h"
#include "platform/core/Screen.h"

namespace soak {

class RectTransform;

/// A pair of anchors, in fractions (0..1) of the parent rectangle.
struct AnchorRange {
  Vec2 min{0, 0};  ///< lower-left anchor
  Vec2 max{1, 1};  ///< upper-right anchor
  friend bool operator==(const AnchorRange&, const AnchorRange&) = default;
};

/// The anchors that cover the screen's safe area: lower (x / W, y / H), upper
/// ((x + width) / W, (y + height) / H). Throws std::invalid_argument for a
/// screen without a positive size.
AnchorRange safeAreaAnchors(const Screen& screen);

/// Sets a full-screen panel's anchors to the screen's safe area.
void fitToSafeArea(RectTransform& panel, const Screen& screen);

}  // namespace soak
