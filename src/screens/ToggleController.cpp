/*
 * Slides a knob between two x positions worked out from the track and knob widths. Switching only
 * raises a flag; each update then takes one step through Toggle and SmoothMove until StopSwitching
 * lowers the flag and flips isOn. Setup has to run before the first slide, as both end positions
 * are 0 until then.
 */
#include "screens/ToggleController.h"

#include <algorithm>

#include "platform/core/World.h"

namespace soak {

void ToggleController::SetupToggle() {
  startRoutine(Setup());
}

Routine ToggleController::Setup() {
  co_await endOfFrame();  // the layout has its sizes only now
  if (!toggle || !handle) co_return;
  handleSize = handle->size().x;
  // Half the track less half the knob, less a margin of a tenth of the knob. A track of 100 and a
  // knob of 40 give 50 - 20 - 4 = 26, so the knob rests at 26 or -26.
  onPosX = toggle->size().x / 2 - handleSize / 2 - 0.1f * handleSize;
  offPosX = -onPosX;
  setTrackPicture(isOn);
  handle->transform().setLocalPosition(Vec3{isOn ? onPosX : offPosX, 0, 0});
}

void ToggleController::Switching() {
  switching = true;
}

void ToggleController::onUpdate() {
  // isOn is passed by value, so the flip inside the last step does not turn that step's direction
  // round.
  if (switching) Toggle(isOn);
}

void ToggleController::Toggle(bool toggleStatus) {
  // The track shows the state being moved to from the first step, while isOn keeps the old one
  // until the slide ends.
  setTrackPicture(!toggleStatus);
  const Vec3 position =
      toggleStatus ? SmoothMove(handle, onPosX, offPosX) : SmoothMove(handle, offPosX, onPosX);
  if (handle) handle->transform().setLocalPosition(position);
}

Vec3 ToggleController::SmoothMove(Ref<RectTransform> toggleHandle, float startPosX, float endPosX) {
  (void)toggleHandle;  // the caller places the knob
  t += speed * world().time().deltaTime;
  const float x = startPosX + (endPosX - startPosX) * std::clamp(t, 0.0f, 1.0f);
  // Must follow the line that computes x: it may set t back to 0, and the last step would then put
  // the knob at its starting end.
  StopSwitching();
  return Vec3{x, 0, 0};
}

void ToggleController::StopSwitching() {
  // A progress of exactly 1 does not end the slide yet; it takes one more step, with the knob
  // already at its end.
  if (t > 1) {
    switching = false;
    t = 0;
    isOn = !isOn;
  }
}

void ToggleController::setTrackPicture(bool on) {
  if (toggleBgImage) toggleBgImage->setSprite(on ? toggleOnBGImage : toggleOffBGImage);
}

void ToggleController::reflect(TypeBuilder<ToggleController>& b) {
  // The parameter is not called t: the shared progress has that name.
  using C = ToggleController;
  b.field("isOn", &C::isOn)
      .field("toggleOnBGImage", &C::toggleOnBGImage)
      .field("toggleOffBGImage", &C::toggleOffBGImage)
      .field("toggleBgImage", &C::toggleBgImage)
      .field("toggle", &C::toggle)
      .field("handle", &C::handle)
      .field("handleSize", &C::handleSize, Access::Private)
      .field("onPosX", &C::onPosX, Access::Private)
      .field("offPosX", &C::offPosX, Access::Private)
      .field("speed", &C::speed)
      .staticField("t", &C::t)
      .field("switching", &C::switching, Access::Private)
      .op("SetupToggle", &C::SetupToggle)
      .op("Switching", &C::Switching)
      .op("Toggle", &C::Toggle)
      .op("SmoothMove", &C::SmoothMove)
      .op("StopSwitching", &C::StopSwitching);
}

}  // namespace soak
