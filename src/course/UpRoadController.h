#pragma once
// The end of a raised road, where the tub drops back onto the road below.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Marks the drop at the end of a raised road (tag "UpRoad"); the tub falls from it once.
class UpRoadController : public Component {
  SOAK_COMPONENT(UpRoadController)

  /// The tub has fallen from this raised road's end.
  bool fallFromRoad = false;

  /// Clears the flag: every raised road starts unused.
  void onStart() override { fallFromRoad = false; }

  static void reflect(TypeBuilder<UpRoadController>& t) {
    t.field("fallFromRoad", &UpRoadController::fallFromRoad);
  }
};

}  // namespace soak
