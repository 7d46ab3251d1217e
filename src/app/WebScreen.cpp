/*
 * Turns the page's measurements into a pixel size and a safe area. Sizes and ratio are first made
 * finite and positive, then the insets are cut to the canvas in CSS pixels, and last everything is
 * scaled.
 */
#include "app/WebScreen.h"

#include <algorithm>
#include <cmath>

namespace soak {

namespace {

double clamp0(double v, double hi) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  return std::isfinite(v) ? std::clamp(v, 0.0, std::max(0.0, hi)) : 0.0;
}

}  // namespace

WebScreen WebScreen::from(const WebPageMetrics& page) {
  const double cssW = std::isfinite(page.canvasWidth) ? std::max(1.0, page.canvasWidth) : 1.0;
  const double cssH = std::isfinite(page.canvasHeight) ? std::max(1.0, page.canvasHeight) : 1.0;
  double ratio = std::isfinite(page.pixelRatio) && page.pixelRatio > 0 ? page.pixelRatio : 1.0;
  // A 2000 x 1000 canvas at ratio 2 drops to 1.28 and is drawn at 2560 x 1280.
  ratio = std::min(ratio, kMaxSide / std::max(cssW, cssH));

  WebScreen s;
  s.width = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  s.height = std::max(1, static_cast<int>(std::lround(cssH * ratio)));

  // How far each inset reaches into the canvas (a canvas in the middle of a wide
  // window is clear of insets at the window's sides).
  const double right = page.viewportWidth - (page.canvasLeft + cssW);
  const double bottom = page.viewportHeight - (page.canvasTop + cssH);
  const double l = clamp0(page.insetLeft - page.canvasLeft, cssW);
  // Limited to what the left inset leaves, so the safe width can't go negative.
  const double r = clamp0(page.insetRight - right, cssW - l);
  const double t = clamp0(page.insetTop - page.canvasTop, cssH);
  const double b = clamp0(page.insetBottom - bottom, cssH - t);

  // Taken from the rounded size, not from the ratio, so the safe area matches the real pixels.
  const double sx = s.width / cssW, sy = s.height / cssH;
  s.safeArea =
      Rect{static_cast<float>(l * sx), static_cast<float>(b * sy),
           static_cast<float>((cssW - l - r) * sx), static_cast<float>((cssH - t - b) * sy)};
  return s;
}

}  // namespace soak
