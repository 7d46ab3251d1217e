/*
 * Fits the panel on creation, then compares the screen with the last fitted one on enabling and at
 * each update, so an unchanged screen costs a comparison and no new layout.
 */
#include "screens/SafeAreaFitter.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace soak {

namespace {
bool sameScreen(const Screen& a, const Screen& b) {
  return a.width == b.width && a.height == b.height && a.safeArea == b.safeArea;
}
}  // namespace

void SafeAreaFitter::onCreated() {
  fit();
}

void SafeAreaFitter::onEnabled() {
  if (!hasFit_ || !sameScreen(fitted_, world().screen())) fit();
}

void SafeAreaFitter::onUpdate() {
  if (!hasFit_ || !sameScreen(fitted_, world().screen())) fit();
}

void SafeAreaFitter::fit() {
  const Screen& screen = world().screen();
  // Leaves fitted_ and hasFit_ as they were, so the next update tries again until the screen has a
  // size.
  if (screen.width <= 0 || screen.height <= 0) return;  // nothing to fit against
  fitToSafeArea(RectTransform::ensureOn(gameObject()), screen);
  fitted_ = screen;
  hasFit_ = true;
}

void SafeAreaFitter::reflect(TypeBuilder<SafeAreaFitter>& t) {
  (void)t;
}

}  // namespace soak
