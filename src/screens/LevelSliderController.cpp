/*
 * Turns two shared statics, value and maxValue, into the fill of a progress bar at every update,
 * and writes the two level labels each time the component is enabled. The fill image is looked up
 * once on creation and may stay null, and the bar code then does nothing.
 */
#include "screens/LevelSliderController.h"

#include <cmath>
#include <string>

#include "flow/StoredProgress.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextLabel.h"

namespace soak {

namespace {
void showNumber(const Ref<GameObject>& object, int number) {
  if (!object) return;
  if (auto* label = object->getComponent<TextLabel>()) label->setText(std::to_string(number));
}
}  // namespace

float LevelSliderController::fillFor(float v, float max) {
  // Tested before the division, because 0 / 0 is NaN and would come out as a full bar. A v of 30
  // with a max of 120 gives 0.25, 130 gives 1, and 5 with a max of 0 divides to infinity, which
  // also gives 1.
  if (v == 0) return 0;
  const float q = v / max;
  if (std::isnan(q) || q > 1) return 1;  // a zero road length counts as done
  return q;
}

void LevelSliderController::onCreated() {
  GameObject* bar = gameObject().child(0);
  slideFiller = bar ? bar->getComponent<Image>() : nullptr;
}

void LevelSliderController::onEnabled() {
  const int level = StoredProgress::level(world().system<KeyValueStore>());
  showNumber(currentLevelText, level);
  showNumber(nextLevelText, StoredProgress::saturatingAdd(level, 1));
}

void LevelSliderController::onUpdate() {
  if (slideFiller) slideFiller->setFillAmount(fillFor(value, maxValue));
}

void LevelSliderController::onDisabled() {
  // No update runs once the bar is disabled, so a value that has just been zeroed would leave the
  // old fill in place for the next opening.
  if (value == 0 && slideFiller) slideFiller->setFillAmount(0);
}

void LevelSliderController::reflect(TypeBuilder<LevelSliderController>& t) {
  // The labels are private to the bar but set in the scene, so scenes may write them.
  t.field("currentLevelText", &LevelSliderController::currentLevelText, Access::SceneSet)
      .field("nextLevelText", &LevelSliderController::nextLevelText, Access::SceneSet)
      .staticField("maxValue", &LevelSliderController::maxValue)
      .staticField("value", &LevelSliderController::value)
      .field("slideFiller", &LevelSliderController::slideFiller, Access::Private);
}

}  // namespace soak
