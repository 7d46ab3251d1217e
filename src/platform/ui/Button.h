#pragma once
// A control that runs its bound operations when tapped.

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace soak {

template <class C>
class TypeBuilder;

/// A tappable control. A tap (pointer pressed and released inside it, see
/// UiSystem) or a call to `press` runs `onClick`: its listeners, then its named
/// bindings through the binding invoker.
class Button : public Component {
  SOAK_COMPONENT(Button)

  /// Listeners and scene bindings run by a tap.
  UiEvent<> onClick;

  /// The button's own interactable flag.
  bool interactable() const { return interactable_; }
  /// Sets the button's own interactable flag.
  void setInteractable(bool interactable) { interactable_ = interactable; }
  /// Active, enabled, interactable and not switched off by a canvas group above it.
  bool canPress() const;
  /// What a finger tap does: when the button can be pressed, it becomes the
  /// selected control and `onClick` runs. Returns whether it ran.
  bool press();
  /// True while a finger that went down on this button is held inside it.
  bool isPressedVisual() const;

  /// Installs the function that calls named bindings (the reflection layer does this).
  static void setBindingInvoker(UiBindingInvoker invoker);

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<Button>& t);

 private:
  bool interactable_ = true;
};

}  // namespace soak
