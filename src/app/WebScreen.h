#pragma once
// The canvas's size in pixels and its safe area, from what the page measures:
// the canvas's box in CSS pixels, the device's pixel ratio, and the safe-area
// insets of the viewport (the notch, the rounded corners, the home bar).

#include "platform/core/Screen.h"

namespace soak {

/// What the page measured, in CSS pixels.
struct WebPageMetrics {
  double viewportWidth = 0;   ///< the layout viewport
  double viewportHeight = 0;  ///< the layout viewport
  double canvasLeft = 0;      ///< the canvas's box within the viewport
  double canvasTop = 0;       ///< the canvas's box within the viewport
  double canvasWidth = 0;     ///< the canvas's box within the viewport
  double canvasHeight = 0;    ///< the canvas's box within the viewport
  double pixelRatio = 1;      ///< device pixels per CSS pixel
  double insetTop = 0;        ///< the viewport's safe-area insets
  double insetRight = 0;      ///< the viewport's safe-area insets
  double insetBottom = 0;     ///< the viewport's safe-area insets
  double insetLeft = 0;       ///< the viewport's safe-area insets
};

/// The canvas as the game sees it.
struct WebScreen {
  /// The longest side a canvas is drawn at; denser screens draw fewer pixels than they have.
  static constexpr int kMaxSide = 2560;

  int width = 1;    ///< pixels
  int height = 1;   ///< pixels
  Rect safeArea{};  ///< pixels from the bottom left, within the canvas

  /// The canvas's pixel size (its CSS size times the pixel ratio) and the part of it
  /// that the viewport's insets leave clear.
  static WebScreen from(const WebPageMetrics& page);

  friend bool operator==(const WebScreen&, const WebScreen&) = default;
};

}  // namespace soak
