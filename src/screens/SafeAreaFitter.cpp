#include "screens/SafeAreaFitter.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace soak {

void SafeAreaFitter::onCreated() {
  const Screen& screen = world().screen();
  if (screen.width <= 0 || screen.height <= 0) return;  // nothing to fit against
  fitToSafeArea(RectTransform::ensureOn(gameObject()), screen);
}

void SafeAreaFitter::reflect(TypeBuilder<SafeAreaFitter>& t) {
  (void)t;
}

}  // namespace soak
