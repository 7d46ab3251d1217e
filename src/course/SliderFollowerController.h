#pragma once
// The start of a slide: a rail follower whose child 0 is the arm the tub hangs from.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Marks a slide start (tag "SliderFollower"; it carries a SplineFollower and a
/// box collider). The tub hooks onto it once.
class SliderFollowerController : public Component {
  SOAK_COMPONENT(SliderFollowerController)

  /// The tub has been hooked onto this slide.
  bool sliderStartPassed = false;

  static void reflect(TypeBuilder<SliderFollowerController>& t) {
    t.field("sliderStartPassed", &SliderFollowerController::sliderStartPassed);
  }
};

}  // namespace soak
