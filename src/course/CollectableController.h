#pragma once
// A gem on the road.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// A gem (tag "Collectable"); the tub collects it once and switches it off.
class CollectableController : public Component {
  SOAK_COMPONENT(CollectableController)

  /// The gem has been collected.
  bool colletableTaken = false;

  static void reflect(TypeBuilder<CollectableController>& t) {
    t.field("colletableTaken", &CollectableController::colletableTaken);
  }
};

}  // namespace soak
