#pragma once
// The start ramp of a continuous raised road (child 0 of the road's root).

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Marks a continuous raised road's start ramp (tag "UpRoadContinuousStart"). The
/// tub sets the flag when it drives onto the road, or when it touches a side piece
/// first and so removes the road.
class UpRoadContinuosController : public Component {
  SOAK_COMPONENT(UpRoadContinuosController)

  /// The tub has entered this road, or has been turned away by its side.
  bool upRoadStarted = false;

  /// Clears the flag: every raised road starts unused.
  void onStart() override { upRoadStarted = false; }

  static void reflect(TypeBuilder<UpRoadContinuosController>& t) {
    t.field("upRoadStarted", &UpRoadContinuosController::upRoadStarted);
  }
};

}  // namespace soak
