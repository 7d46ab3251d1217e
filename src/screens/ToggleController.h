#pragma once
// A sliding switch: a track and a knob that slides from one end to the other.
// Its state flips only when a slide completes. The progress of a slide is one
// value shared by every switch, so two switches moving at once share it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace soak {

/// A sliding on/off switch.
class ToggleController : public Component {
  SOAK_COMPONENT(ToggleController)

  /// The switch's state.
  bool isOn = false;
  /// Track picture when on.
  std::string toggleOnBGImage;
  /// Track picture when off.
  std::string toggleOffBGImage;
  /// The track's image.
  Ref<Image> toggleBgImage;
  /// The track.
  Ref<RectTransform> toggle;
  /// The knob.
  Ref<RectTransform> handle;
  /// Progress of a slide per second (a slide takes 1 / speed s).
  float speed = 5;

  /// Progress of the running slide, 0 to 1; shared by every switch.
  static inline float t = 0;

  /// Starts the set-up (sizes are known only at the end of the frame).
  void SetupToggle();
  /// Starts a slide.
  void Switching();
  /// Moves the knob while a slide is under way.
  void onUpdate() override;
  /// One step of a slide away from the end given by `toggleStatus`.
  void Toggle(bool toggleStatus);
  /// Advances the shared progress and gives the knob's position between the two x values.
  Vec3 SmoothMove(Ref<RectTransform> toggleHandle, float startPosX, float endPosX);
  /// Ends the slide once the progress has passed 1: the state flips.
  void StopSwitching();

  static void reflect(TypeBuilder<ToggleController>& b);

 private:
  Routine Setup();
  void setTrackPicture(bool on);

  /// The knob's width.
  float handleSize = 0;
  /// The knob's local x when on.
  float onPosX = 0;
  /// The knob's local x when off.
  float offPosX = 0;
  /// A slide is under way.
  bool switching = false;
};

}  // namespace soak
