/*
 * Carries out a named call described in scene data. The target is resolved first, then the
 * argument text is converted to the type the operation declares, and finally the type registry
 * makes the call. Each failure is logged with the owner's path and returned as false, so a bad
 * binding does not stop the caller.
 */
#include "platform/core/EventBinding.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace soak {

namespace {

// Converts the text according to the type label and leaves `out` untouched on failure. A default
// Status means success.
Status argumentValue(const std::string& text, const std::string& label, Value& out) {
  char* end = nullptr;
  if (label == "string") {
    out = Value::of(text);
  } else if (label == "int") {
    long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up: "12x" leaves `end` at the "x" and fails. Empty text needs
    // its own test, because there `end` already points at the terminator.
    if (text.empty() || *end) return Status::fail("'" + text + "' is not an integer");
    out = Value::of(static_cast<int>(v));
  } else if (label == "float") {
    float v = std::strtof(text.c_str(), &end);
    if (text.empty() || *end) return Status::fail("'" + text + "' is not a number");
    out = Value::of(v);
  } else if (label == "bool") {
    if (text != "true" && text != "false") return Status::fail("'" + text + "' is not a bool");
    out = Value::of(text == "true");
  } else {
    return Status::fail("an argument of type " + label + " cannot be written in a binding");
  }
  return {};
}

}  // namespace

bool invokeBinding(GameObject& owner, const EventBinding& b) {
  // An unset target means the owner; a set one may have been destroyed since.
  GameObject* target = b.target.anchor ? b.target.get() : &owner;
  std::string what = (b.component.empty() ? std::string("?") : b.component) + "." + b.operation;
  if (!target) {
    log::write(owner.path() + ": binding " + what + " targets an object that no longer exists");
    return false;
  }
  const TypeRegistry& types = TypeRegistry::global();
  std::vector<Value> args;
  if (b.argument) {
    // The argument is read as the type the operation takes.
    const OperationInfo* op = nullptr;
    for (auto& c : target->components()) {
      if (!b.component.empty() && c->typeName() != b.component) continue;
      // The search ends at the first component whose type has the operation; `op` stays null if
      // none does.
      if (const TypeInfo* t = types.find(c->typeName()); t && (op = t->operation(b.operation)))
        break;
    }
    if (op && op->argLabels.size() == 1) {
      Value v;
      if (Status s = argumentValue(*b.argument, op->argLabels[0], v); !s) {
        log::write(owner.path() + ": binding " + what + ": " + s.message);
        return false;
      }
      args.push_back(std::move(v));
    } else {
      // With no matching operation, or one that does not take exactly one argument, the text is
      // passed as a string and `callOn` decides the outcome.
      args.push_back(Value::of(*b.argument));
    }
  }
  Value result;
  if (Status s = types.callOn(*target, b.component, b.operation, args, result); !s) {
    log::write(owner.path() + ": binding " + what + ": " + s.message);
    return false;
  }
  return true;
}

}  // namespace soak
