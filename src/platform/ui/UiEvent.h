#pragma once
// Events of interface controls: code listeners plus named bindings kept for
// scene files ("call operation X of component Y on object Z").

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EventBinding.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace soak {

/// One named binding of an event (see EventBinding).
using UiBinding = EventBinding;

/// Replaces the type registry in calling bindings (tests and tools).
using UiBindingInvoker = std::function<void(GameObject&, const UiBinding&)>;

namespace detail {
/// The process-wide replacement invoker (empty: bindings go through the type registry).
UiBindingInvoker& uiBindingInvoker();
/// Runs every binding on its target through the installed invoker.
void invokeUiBindings(GameObject& owner, const std::vector<UiBinding>& bindings);
}  // namespace detail

/// An event of a control: listeners run in the order added, then the bindings.
template <class... Args>
class UiEvent {
 public:
  /// A code listener.
  using Listener = std::function<void(Args...)>;

  /// Adds a listener that runs on every invocation.
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  /// Removes every code listener (bindings stay).
  void removeAllListeners() { listeners_.clear(); }
  /// The code listeners, in order.
  const std::vector<Listener>& listeners() const { return listeners_; }

  /// Adds a named binding (scene files).
  void addBinding(UiBinding binding) { bindings_.push_back(std::move(binding)); }
  /// The named bindings, in order.
  const std::vector<UiBinding>& bindings() const { return bindings_; }
  /// Mutable access for loaders.
  std::vector<UiBinding>& bindings() { return bindings_; }

  /// Runs the listeners, then the bindings. Listeners added while it runs wait
  /// for the next invocation.
  void invoke(GameObject& owner, Args... args) const {
    if (!listeners_.empty()) {
      // A snapshot: a listener may add or remove listeners of this event.
      std::vector<Listener> snapshot = listeners_;
      for (auto& l : snapshot)
        if (l) l(args...);
    }
    if (!bindings_.empty()) detail::invokeUiBindings(owner, bindings_);
  }

 private:
  std::vector<Listener> listeners_;
  std::vector<UiBinding> bindings_;
};

}  // namespace soak
