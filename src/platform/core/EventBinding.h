#pragma once
// A named binding of an event (a button press, the end of a path, a marked
// moment of an animation): "call operation X of component Y on object Z".
// Scene files write them; the type registry carries them out.

#include <optional>
#include <string>

#include "platform/core/GameObject.h"

namespace soak {

struct EventBinding {
  /// The object whose component is called; unset means the owner of the event.
  Ref<GameObject> target;
  /// Registered type name of the component to call; empty means the first that has the operation.
  std::string component;
  /// Name of the operation to call.
  std::string operation;
  /// Fixed argument written in the scene, if the operation takes one (read by its type).
  std::optional<std::string> argument;
};

/// Calls a binding on its target (or on `owner`). A binding that cannot run
/// (a destroyed target, an unknown operation, a bad argument) is logged and skipped.
/// Returns whether the operation ran.
bool invokeBinding(GameObject& owner, const EventBinding& binding);

}  // namespace soak
