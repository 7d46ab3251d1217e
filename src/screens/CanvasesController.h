#pragma once
// Keeps one set of canvases alive across scene loads.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Single instance on the canvases' root; later copies remove themselves.
class CanvasesController : public Component {
  SOAK_COMPONENT(CanvasesController)

  /// The registered instance.
  static inline Ref<CanvasesController> canvasesController;

  /// Registers this one and keeps it over scene loads, or destroys this object
  /// when a live one is registered.
  void onCreated() override;

  static void reflect(TypeBuilder<CanvasesController>& t);
};

}  // namespace soak
