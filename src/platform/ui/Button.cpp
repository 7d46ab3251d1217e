/*
 * Decides whether a button may be pressed, and runs the press: the same test guards the action and
 * the pressed look, so both follow the interactable flag, the active state and the canvas groups
 * above.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace soak {

bool Button::canPress() const {
  return interactable_ && isActiveAndEnabled() && !destroyRequested() &&
         CanvasGroup::allowsInteraction(gameObject());
}

bool Button::press() {
  if (!canPress()) return false;
  GameObject& owner = gameObject();
  // Selection comes before the listeners, so they already find this button selected.
  UiSystem::of(world()).setSelected(&owner);
  onClick.invoke(owner);
  return true;
}

bool Button::isPressedVisual() const {
  const UiSystem* ui = world().findSystem<UiSystem>();
  // Testing canPress again drops the pressed look when the button is switched off while held.
  return ui && ui->heldButton() == this && ui->pressInside() && canPress();
}

void Button::setBindingInvoker(UiBindingInvoker invoker) {
  // The invoker is kept outside the buttons, so installing one replaces the previous one.
  detail::uiBindingInvoker() = std::move(invoker);
}

void Button::reflect(TypeBuilder<Button>& t) {
  t.property<bool>("interactable", &Button::interactable, &Button::setInteractable);
  detail::bindingList(t, "onClick", &Button::onClick);
  t.property<bool>("canPress", &Button::canPress)
      .property<bool>("isPressedVisual", &Button::isPressedVisual)
      .op("Press", &Button::press);
}

}  // namespace soak
