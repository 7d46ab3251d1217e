/*
 * Converts reflected values between the two number kinds and turns them into short text. The kind
 * field decides which member is read, so the other members are ignored. The conversions report
 * failure through their result, while the text functions answer for each kind, with lists
 * described by recursion.
 */
#include "platform/core/Value.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"

namespace soak {

bool Value::asFloat(float& out) const {
  if (kind == Kind::Float) {
    out = f;
    return true;
  }
  if (kind == Kind::Int) {
    // Integers beyond 2^24 may be rounded, as a float cannot hold each of them.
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
  // Only whole floats convert: 3.0 gives 3, while 3.5 fails and leaves the output untouched. NaN
  // fails too, because it does not equal itself.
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
  // Reached only by a number outside the enumeration. With no default case in the switch,
  // compilers can warn when a new kind lacks a name.
  return "?";
}

std::string describe(const Value& v) {
  auto num = [](float f) { return format::general(f); };
  switch (v.kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return v.b ? "true" : "false";
    case Value::Kind::Int: return std::to_string(v.i);
    case Value::Kind::Float: return num(v.f);
    case Value::Kind::String: return "\"" + v.s + "\"";
    case Value::Kind::Vector2: return "(" + num(v.v.x) + "," + num(v.v.y) + ")";
    case Value::Kind::Vector3:
      return "(" + num(v.v.x) + "," + num(v.v.y) + "," + num(v.v.z) + ")";
    case Value::Kind::Vector4:
      return "(" + num(v.v.x) + "," + num(v.v.y) + "," + num(v.v.z) + "," + num(v.v.w) + ")";
    case Value::Kind::Colour:
      return "rgba(" + num(v.c.r) + "," + num(v.c.g) + "," + num(v.c.b) + "," + num(v.c.a) + ")";
    case Value::Kind::Reference: {
      auto* g = dynamic_cast<GameObject*>(v.ref.get());
      // The cast gives null both for a component and for a target that is gone, so the handle
      // itself is tested next to tell these apart.
      return g ? "ref " + g->path() : v.ref ? "ref component" : "ref gone";
    }
    case Value::Kind::List: {
      std::string out = "[";
      // The comma goes before each element but the first, so an empty list gives [] and a nested
      // one [1,[2,3]].
      for (std::size_t i = 0; i < v.list.size(); ++i) out += (i ? "," : "") + describe(v.list[i]);
      return out + "]";
    }
  }
  return "?";
}

}  // namespace soak
