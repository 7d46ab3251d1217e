#include "platform/core/Value.h"

#include <cmath>

namespace soak {

bool Value::asFloat(float& out) const {
  if (kind == Kind::Float) {
    out = f;
    return true;
  }
  if (kind == Kind::Int) {
    out = static_cast<float>(i);
    return true;
  }
  return false;
}

bool Value::asInt(int& out) const {
  if (kind == Kind::Int) {
    out = i;
    return true;
  }
  if (kind == Kind::Float && std::floor(f) == f) {
    out = static_cast<int>(f);
    return true;
  }
  return false;
}

const char* kindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return "bool";
    case Value::Kind::Int: return "int";
    case Value::Kind::Float: return "float";
    case Value::Kind::String: return "string";
    case Value::Kind::Vector2: return "vector2";
    case Value::Kind::Vector3: return "vector3";
    case Value::Kind::Vector4: return "vector4";
    case Value::Kind::Colour: return "colour";
    case Value::Kind::Reference: return "reference";
    case Value::Kind::List: return "list";
  }
  return "?";
}

}  // namespace soak
