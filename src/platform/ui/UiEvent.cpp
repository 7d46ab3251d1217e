#include "platform/ui/UiEvent.h"

#include "platform/core/Log.h"

namespace soak::detail {

UiBindingInvoker& uiBindingInvoker() {
  static UiBindingInvoker invoker;
  return invoker;
}

void invokeUiBindings(GameObject& owner, const std::vector<UiBinding>& bindings) {
  // A copy: an operation may change the bindings of the control that called it.
  const std::vector<UiBinding> snapshot = bindings;
  for (const UiBinding& b : snapshot) {
    // An unset target means the control's own object; a set one may have been destroyed.
    GameObject* target = b.target.anchor ? b.target.get() : &owner;
    if (!target) {
      log::write("ui: " + owner.path() + " binds " + b.component + "." + b.operation +
                 " on an object that no longer exists");
      continue;
    }
    if (UiBindingInvoker& invoker = uiBindingInvoker()) {
      invoker(*target, b);
    } else {
      invokeBinding(owner, b);
    }
  }
}

}  // namespace soak::detail
