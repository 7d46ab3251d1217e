#pragma once
// The end of a slide, where the tub is set back onto the road.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace soak {

/// A slide end (tag "SliderEnd"). Two seconds after the tub has left the slide
/// here, the slide camera turns to the next slide's rail, if there is one.
class SliderEndController : public Component {
  SOAK_COMPONENT(SliderEndController)

 private:
  /// Kept for scene files; nothing reads it.
  bool isCameraTargetChange = false;

 public:
  /// The tub has left the slide here.
  bool sliderEndPassed = false;
  /// The tub's local height on the road after the slide.
  float targetY = 0;
  /// The rail follower of the next slide, or none.
  Ref<GameObject> nextSlider;
  /// The camera set-up used on slides (its VirtualCamera is turned to `nextSlider`).
  Ref<GameObject> SliderCamera;

  /// Starts the camera routine (the tub calls it when it leaves the slide).
  void CheckCameraTargetChange();

  static void reflect(TypeBuilder<SliderEndController>& t);

 private:
  /// Waits 2 s, then points the slide camera at the next slide.
  Routine CheckCameraTargetChangeRoutine();
};

}  // namespace soak
