/*
 * Turns a pointer press on the knob into a call to Switching on the parent's switch, which then
 * does the sliding by itself.
 */
#include "screens/ToggleButton.h"

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace soak {

void ToggleButton::onStart() {
  GameObject* parent = gameObject().parent();
  toggle = parent ? parent->getComponent<ToggleController>() : nullptr;
}

void ToggleButton::onUpdate() {
  const Input& input = world().input();
  if (!input.pointerPressed()) return;
  GameObject* hit = UiSystem::of(world()).hitTest(input.pointerPosition()).element;
  // A press on something nested inside the knob, such as its picture, counts as a press on the
  // knob.
  if (hit && (hit == &gameObject() || hit->isChildOf(gameObject()))) OnBeginDrag();
}

void ToggleButton::OnBeginDrag() {
  // Null when the parent has no switch; the press then has no effect.
  if (toggle) toggle->Switching();
}

void ToggleButton::OnDrag() {}

void ToggleButton::reflect(TypeBuilder<ToggleButton>& t) {
  t.field("toggle", &ToggleButton::toggle)
      .op("OnBeginDrag", &ToggleButton::OnBeginDrag)
      .op("OnDrag", &ToggleButton::OnDrag);
}

}  // namespace soak
