/*
 * Converts JSON to reflected values and back. On the way in, the text of a type label picks the
 * branch; lists, a material's colour and a binding's target go through the same function again,
 * and each level puts its place before an error, as in "item 2: color: ...". Finding the object
 * behind a reference is left to the caller's resolver. On the way out the value's own kind decides
 * and no label is needed, so a reference becomes a bare path string rather than the {"ref": ...}
 * object that reading expects.
 */
#include "platform/scenefile/ValueJson.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace soak {

// File order matters: fields are applied in the order a designer wrote them.
using json = nlohmann::ordered_json;

namespace {

// Writes only as many floats as the array holds, so slots past its end keep the caller's defaults.
// `out` needs room for `hi` floats and may be partly filled when an item is refused.
Status numbers(const json& j, std::size_t lo, std::size_t hi, float* out, const char* what) {
  if (!j.is_array() || j.size() < lo || j.size() > hi)
    return Status::fail(std::string("expected ") + what);
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return Status::fail(std::string("expected ") + what);
    out[i] = j[i].get<float>();
  }
  return {};
}

// Reads two hex digits per channel, starting at positions 1, 3, 5 and, in the nine-character form,
// 7. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha staying 1.
Status colourFromHex(const std::string& s, Color& c) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
    return Status::fail("expected a colour [r,g,b,a] or \"#rrggbb\"");
  auto byte = [&](std::size_t at, float& out) {
    char buf[3] = {s[at], s[at + 1], 0};
    char* end = nullptr;
    long v = std::strtol(buf, &end, 16);
    // Parsing stops at a character it cannot use: "1g" leaves `end` at buf + 1, so the pair is
    // refused instead of being read as 1.
    if (end != buf + 2) return false;
    out = static_cast<float>(v) / 255.0f;
    return true;
  };
  c.a = 1;
  if (!byte(1, c.r) || !byte(3, c.g) || !byte(5, c.b) || (s.size() == 9 && !byte(7, c.a)))
    return Status::fail("bad colour '" + s + "'");
  return {};
}

}  // namespace

double floatForJson(float f) {
  // The shortest decimal that reads back as the same float, so 0.6f prints as 0.6.
  char buf[32];
  // Nine significant digits are enough to identify any finite float, so the last try is exact even
  // when the shorter ones were not.
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  // The short text is read as a double because widening the float itself would carry its rounding
  // error along: 0.6f would print as 0.6000000238418579.
  return std::strtod(buf, nullptr);
}

// Labels are matched by their exact text, apart from the two list prefixes, and one that matches
// nothing is taken as a reference type. `out` is assigned only once a branch has succeeded, so a
// failure leaves the caller's value as it was.
Status valueFromJson(const json& j, std::string_view label, const RefResolver& resolve,
                     Value& out) {
  if (label == "bool") {
    if (!j.is_boolean()) return Status::fail("expected true or false");
    out = Value::of(j.get<bool>());
  } else if (label == "int") {
    if (!j.is_number_integer()) return Status::fail("expected an integer");
    // A number past the int range would wrap silently into another value.
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    // Unsigned numbers are compared as unsigned, since one above the 64-bit signed range could
    // turn negative and slip past the upper limit. 2147483647 is accepted and 2147483648 refused.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)
                               : j.get<std::int64_t>() < kMin || j.get<std::int64_t>() > kMax)
      return Status::fail("expected an integer from " + std::to_string(kMin) + " to " +
                          std::to_string(kMax) + ", got " + j.dump());
    out = Value::of(j.get<int>());
  } else if (label == "float") {
    if (!j.is_number()) return Status::fail("expected a number");
    out = Value::of(j.get<float>());
  } else if (label == "string") {
    if (!j.is_string()) return Status::fail("expected a string");
    out = Value::of(j.get<std::string>());
  } else if (label == "vector2") {
    float f[2] = {0, 0};
    if (auto s = numbers(j, 2, 2, f, "[x, y]"); !s) return s;
    out = Value::of(Vec2(f[0], f[1]));
  } else if (label == "vector3" || label == "rotation (Euler degrees)") {
    float f[3] = {0, 0, 0};
    if (auto s = numbers(j, 3, 3, f, "[x, y, z]"); !s) return s;
    out = Value::of(Vec3(f[0], f[1], f[2]));
  } else if (label == "vector4") {
    float f[4] = {0, 0, 0, 0};
    if (auto s = numbers(j, 4, 4, f, "[x, y, z, w]"); !s) return s;
    out = Value::of(Vec4(f[0], f[1], f[2], f[3]));
  } else if (label == "colour") {
    Color c;
    if (j.is_string()) {
      if (auto s = colourFromHex(j.get<std::string>(), c); !s) return s;
    } else {
      // Starting from ones makes a three-number colour opaque, as the missing fourth number leaves
      // alpha at 1.
      float f[4] = {1, 1, 1, 1};
      if (auto s = numbers(j, 3, 4, f, "a colour [r, g, b, a]"); !s) return s;
      c = Color{f[0], f[1], f[2], f[3]};
    }
    out = Value::of(c);
  } else if (label == "material") {
    // {"color": ..., "shader": "Name", "transparent": bool}, each key optional: the same
    // settings a renderer takes for its first material, carried as [colour, shader, bool].
    if (!j.is_object()) return Status::fail("a material must be an object");
    // An unknown key is an error, so a misspelling such as "colour" is reported rather than
    // leaving the default in place unnoticed.
    for (auto& [key, value] : j.items())
      if (key != "color" && key != "shader" && key != "transparent")
        return Status::fail("a material has no key \"" + key + "\"");
    // A key left out still fills its slot with a default, here opaque white, so the list has three
    // items in a fixed order whatever the file gives.
    Value colour = Value::of(Color{1, 1, 1, 1});
    if (j.contains("color"))
      if (auto s = valueFromJson(j["color"], "colour", resolve, colour); !s)
        return Status::fail("color: " + s.message);
    Value shader = Value::of(std::string());
    if (j.contains("shader")) {
      if (!j["shader"].is_string() || j["shader"].get<std::string>().empty())
        return Status::fail("shader: expected a shader name");
      shader = Value::of(j["shader"].get<std::string>());
    }
    Value transparent = Value::of(false);
    if (j.contains("transparent")) {
      if (!j["transparent"].is_boolean())
        return Status::fail("transparent: expected true or false");
      transparent = Value::of(j["transparent"].get<bool>());
    }
    out = Value::ofList({colour, shader, transparent});
  } else if (label == "binding") {
    // {"target": {"ref": ...}, "component": "Type", "operation": "Name", "argument": "text"}
    if (!j.is_object() || !j.contains("operation") || !j["operation"].is_string())
      return Status::fail("a binding needs an \"operation\"");
    for (auto& [key, value] : j.items())
      if (key != "target" && key != "component" && key != "operation" && key != "argument")
        return Status::fail("a binding has no key \"" + key + "\"");
    // A target that is missing or null stays a null value, and the resolver is not asked.
    Value target = Value::null();
    if (j.contains("target") && !j["target"].is_null()) {
      if (auto s = valueFromJson(j["target"], "GameObject", resolve, target); !s)
        return Status::fail("target: " + s.message);
    }
    std::string component = j.value("component", std::string());
    Value argument = Value::null();
    if (j.contains("argument")) {
      const json& a = j["argument"];
      if (a.is_string()) {
        argument = Value::of(a.get<std::string>());
      } else if (a.is_number() || a.is_boolean()) {
        // Numbers and flags are carried as their JSON text, 3 as "3" and true as "true", so an
        // argument is either text or, when the key is absent, null.
        argument = Value::of(a.dump());
      } else {
        return Status::fail("a binding's argument must be a string, number or bool");
      }
    }
    out = Value::ofList(
        {target, Value::of(component), Value::of(j["operation"].get<std::string>()), argument});
  } else if (label.starts_with("list of ") || label.starts_with("array of ")) {
    std::string_view element;
    std::size_t count = 0;
    bool fixed = label.starts_with("array of ");
    if (fixed) {
      // The label has the form "array of 3 float": past the nine-character prefix, the digits
      // before the space give the count 3 and the rest gives the element label "float".
      std::string_view rest = label.substr(9);
      std::size_t space = rest.find(' ');
      count = std::strtoul(std::string(rest.substr(0, space)).c_str(), nullptr, 10);
      element = rest.substr(space + 1);
    } else {
      // What follows the prefix is a full label of its own, so "list of list of int" works by
      // recursion.
      element = label.substr(8);
    }
    if (!j.is_array()) return Status::fail("expected a list");
    if (fixed && j.size() != count)
      return Status::fail("expected a list of " + std::to_string(count) + ", got " +
                          std::to_string(j.size()));
    // Items are built in a local vector and moved out at the end, so one bad item discards the
    // whole list.
    std::vector<Value> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      if (auto s = valueFromJson(j[i], element, resolve, items[i]); !s)
        return Status::fail("item " + std::to_string(i) + ": " + s.message);
    out = Value::ofList(std::move(items));
  } else {
    // A reference to a scene object or a component of the named type.
    if (j.is_null()) {
      // Null is a valid, empty reference and never reaches the resolver, which gets only objects
      // with a "ref" or "prefab" key.
      out = Value::null();
      return {};
    }
    if (!j.is_object() || (!j.contains("ref") && !j.contains("prefab")))
      return Status::fail("expected a reference {\"ref\": \"path\"} or {\"prefab\": \"name\"}");
    Ref<Object> target;
    if (auto s = resolve(j, target); !s) return s;
    out = Value::ofRef(target);
  }
  return {};
}

// A null pointer fails both casts and gives an empty path, as does an object that is neither a
// GameObject nor a Component.
std::string objectPath(const Object* o) {
  if (auto* g = dynamic_cast<const GameObject*>(o)) return g->path();
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().path();
  return "";
}

// Materials and bindings are carried as lists, so they come out as plain arrays without their key
// names.
nlohmann::ordered_json valueToJson(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Bool:
      return v.b;
    case Value::Kind::Int:
      return v.i;
    case Value::Kind::Float:
      return floatForJson(v.f);
    case Value::Kind::String:
      return v.s;
    case Value::Kind::Vector2:
      return json::array({floatForJson(v.v.x), floatForJson(v.v.y)});
    case Value::Kind::Vector3:
      return json::array({floatForJson(v.v.x), floatForJson(v.v.y), floatForJson(v.v.z)});
    case Value::Kind::Vector4:
      return json::array(
          {floatForJson(v.v.x), floatForJson(v.v.y), floatForJson(v.v.z), floatForJson(v.v.w)});
    case Value::Kind::Colour:
      return json::array(
          {floatForJson(v.c.r), floatForJson(v.c.g), floatForJson(v.c.b), floatForJson(v.c.a)});
    case Value::Kind::Reference:
      // A component is written as its GameObject's path, so the text does not tell which component
      // was meant.
      return v.ref ? json(objectPath(v.ref.get())) : json(nullptr);
    case Value::Kind::List: {
      json a = json::array();
      for (auto& item : v.list) a.push_back(valueToJson(item));
      return a;
    }
  }
  return nullptr;
}

}  // namespace soak
