#pragma once
// Reflected values to and from JSON, guided by a field's type label.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Reflection.h"

namespace soak {

/// Finds the object a JSON reference names: {"ref": "Root/child"} or {"prefab": "Name"}.
using RefResolver = std::function<Status(const nlohmann::ordered_json& ref, Ref<Object>& out)>;

/// Converts JSON to a value of the type a label names ("float", "list of int", "GameObject"…).
Status valueFromJson(const nlohmann::ordered_json& j, std::string_view label,
                     const RefResolver& resolve, Value& out);

/// A value as JSON: vectors and colours as arrays, references as the object's path (or null).
nlohmann::ordered_json valueToJson(const Value& v);

/// The shortest decimal that reads back as the same float (0.6f prints as 0.6).
double floatForJson(float f);

/// The path of an object, or of a component's object.
std::string objectPath(const Object* o);

}  // namespace soak
