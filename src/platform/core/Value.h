#pragma once
// A reflected value: what scene files, the headless driver and bindings pass
// around when they read, write or call members by name.

#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace soak {

struct Value {
  enum class Kind { Null, Bool, Int, Float, String, Vector2, Vector3, Vector4, Colour, Reference, List };

  Kind kind = Kind::Null;
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
  Vec4 v{0, 0, 0, 0};  ///< Vec2, Vec3 and Vec4 use the leading components
  Color c;
  Ref<Object> ref;  ///< a scene object or a component
  std::vector<Value> list;

  static Value null() { return {}; }
  static Value of(bool x) {
    Value r;
    r.kind = Kind::Bool;
    r.b = x;
    return r;
  }
  static Value of(int x) {
    Value r;
    r.kind = Kind::Int;
    r.i = x;
    return r;
  }
  static Value of(float x) {
    Value r;
    r.kind = Kind::Float;
    r.f = x;
    return r;
  }
  static Value of(std::string x) {
    Value r;
    r.kind = Kind::String;
    r.s = std::move(x);
    return r;
  }
  static Value of(const char* x) { return of(std::string(x)); }
  static Value of(Vec2 x) {
    Value r;
    r.kind = Kind::Vector2;
    r.v = Vec4(x, 0, 0);
    return r;
  }
  static Value of(Vec3 x) {
    Value r;
    r.kind = Kind::Vector3;
    r.v = Vec4(x, 0);
    return r;
  }
  static Value of(Vec4 x) {
    Value r;
    r.kind = Kind::Vector4;
    r.v = x;
    return r;
  }
  static Value of(Color x) {
    Value r;
    r.kind = Kind::Colour;
    r.c = x;
    return r;
  }
  static Value ofRef(Ref<Object> x) {
    Value r;
    r.kind = Kind::Reference;
    r.ref = std::move(x);
    return r;
  }
  static Value ofList(std::vector<Value> x) {
    Value r;
    r.kind = Kind::List;
    r.list = std::move(x);
    return r;
  }

  bool isNull() const { return kind == Kind::Null; }
  /// Numbers convert between int and float; everything else must match.
  bool asFloat(float& out) const;
  bool asInt(int& out) const;
};

const char* kindName(Value::Kind kind);

/// A value as short text for messages and tests: 3, 0.5, "text", (1,2,3), rgba(...), ref Path, [a,b].
std::string describe(const Value& v);

}  // namespace soak
