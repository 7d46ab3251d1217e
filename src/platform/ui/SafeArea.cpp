/*
 * Divides the screen's safe rectangle by the screen size and puts the result on a panel as
 * anchors; nothing is remembered, so a changed screen needs another call.
 */
#include "platform/ui/SafeArea.h"

#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/ui/RectTransform.h"

namespace soak {

AnchorRange safeAreaAnchors(const Screen& screen) {
  if (screen.width <= 0 || screen.height <= 0)
    format::throwInvalidArgument({"safe area: the screen size must be positive, not ",
                                  std::to_string(screen.width), " x ",
                                  std::to_string(screen.height)});
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  const Rect& a = screen.safeArea;
  // On a 1000 x 2000 screen, a safe area at (0, 100) sized 1000 x 1800 gives (0, 0.05) and (1,
  // 0.95).
  return AnchorRange{Vec2{a.x / w, a.y / h}, Vec2{(a.x + a.width) / w, (a.y + a.height) / h}};
}

void fitToSafeArea(RectTransform& panel, const Screen& screen) {
  const AnchorRange r = safeAreaAnchors(screen);
  panel.setAnchors(r.min, r.max);
}

}  // namespace soak
