#pragma once
// The knob of a sliding switch: a drag that starts on it starts a slide.

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "screens/ToggleController.h"

namespace soak {

/// Starts a slide of the parent's switch when a drag begins on the knob.
class ToggleButton : public Component {
  SOAK_COMPONENT(ToggleButton)

  /// The switch on the knob's parent, taken before the first frame.
  Ref<ToggleController> toggle;

  /// Takes the switch from the parent.
  void onStart() override;
  /// Notices a press that goes down on the knob (the start of a drag).
  void onUpdate() override;
  /// A drag began on the knob: the switch starts sliding.
  void OnBeginDrag();
  /// Dragging itself does nothing.
  void OnDrag();

  static void reflect(TypeBuilder<ToggleButton>& t);
};

}  // namespace soak
