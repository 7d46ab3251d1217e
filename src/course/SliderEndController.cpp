/*
 * Turns the slide camera to the next slide's rail after a delay, using a routine so that the
 * caller does not wait.
 */
#include "course/SliderEndController.h"

#include "platform/core/World.h"
#include "platform/graphics/VirtualCamera.h"

namespace soak {

void SliderEndController::CheckCameraTargetChange() {
  startRoutine(CheckCameraTargetChangeRoutine());
}

Routine SliderEndController::CheckCameraTargetChangeRoutine() {
  co_await waitSeconds(2);
  // After the last slide there is no next one: the camera keeps its target.
  if (!nextSlider || !SliderCamera) co_return;
  // The references are read after the wait, so a nextSlider assigned during those two seconds
  // still counts. A camera object without a VirtualCamera is left alone.
  if (auto* rig = SliderCamera->getComponent<VirtualCamera>()) {
    rig->setFollow(nextSlider);
    rig->setLookAt(nextSlider);
  }
}

void SliderEndController::reflect(TypeBuilder<SliderEndController>& t) {
  using C = SliderEndController;
  // Both op names lead to the plain starter, so calling either one by name goes through
  // startRoutine.
  t.field("isCameraTargetChange", &C::isCameraTargetChange, Access::SceneSet)
      .field("sliderEndPassed", &C::sliderEndPassed)
      .field("targetY", &C::targetY)
      .field("nextSlider", &C::nextSlider)
      .field("SliderCamera", &C::SliderCamera)
      .op("CheckCameraTargetChange", &C::CheckCameraTargetChange)
      .op("CheckCameraTargetChangeRoutine", &C::CheckCameraTargetChange);
}

}  // namespace soak
