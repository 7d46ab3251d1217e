/*
 * Turns script text into arguments and typed values, and turns JSON results back into printable
 * lines. splitLine cuts a line into words; parseTyped then reads a word by the label of the field
 * it is meant for, while parseArgument has only the look of the text to go by. Both use findByPath
 * to turn a path into an object reference. On the way out, jsonLine falls back on an escaped copy
 * when a text cannot be printed as it stands.
 */
#include "tools/ScriptLine.h"

#include "platform/core/Utf8.h"
#include "tools/Arguments.h"

#include <cstdlib>
#include <sstream>

namespace soak::tools {

Status splitLine(const std::string& line, std::vector<std::string>& out) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string arg;
    // A quote opens a quoted argument only at its start; inside a bare word it is an ordinary
    // character. The closing quote ends the argument, so "a"b gives the two arguments a and b, and
    // "" gives an empty one.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          arg += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          arg += c;
        }
      }
      if (!closed) return Status::fail("unterminated quote");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        arg += line[i++];
    }
    out.push_back(std::move(arg));
  }
  return {};
}

namespace {

// Rebuilds the value recursively, because keys and strings at any depth may hold the bad bytes.
// Numbers, booleans and null come back unchanged.
nlohmann::ordered_json escaped(const nlohmann::ordered_json& j) {
  using json = nlohmann::ordered_json;
  if (j.is_string()) return escapeInvalidUtf8(j.get_ref<const std::string&>());
  if (j.is_array()) {
    json out = json::array();
    for (const auto& item : j) out.push_back(escaped(item));
    return out;
  }
  if (j.is_object()) {
    json out = json::object();
    for (const auto& [key, value] : j.items()) out[escapeInvalidUtf8(key)] = escaped(value);
    return out;
  }
  return j;
}

GameObject* childBySegment(const GameObject& g, std::string_view seg) {
  // "#2" asks for the child at index 2, and "#2x" finds nothing. A lone "#" is looked up as a
  // name.
  if (seg.size() > 1 && seg[0] == '#') {
    char* end = nullptr;
    std::string digits(seg.substr(1));
    unsigned long i = std::strtoul(digits.c_str(), &end, 10);
    if (*end != '\0') return nullptr;
    return g.child(i);
  }
  return g.findChild(seg);
}

bool parseVector(const std::string& s, std::vector<float>& out) {
  // Without a comma the text is no vector, which leaves single numbers and plain names to the
  // other readers.
  if (s.find(',') == std::string::npos) return false;
  out.clear();
  std::stringstream ss(s);
  std::string part;
  while (std::getline(ss, part, ',')) {
    float f;
    if (!parseFloat(part, f)) return false;
    out.push_back(f);
  }
  // vectorValue indexes by these sizes and treats whatever is not 2 or 3 as 4, so the bounds must
  // hold before it is called.
  return out.size() >= 2 && out.size() <= 4;
}

Value vectorValue(const std::vector<float>& v) {
  if (v.size() == 2) return Value::of(Vec2(v[0], v[1]));
  if (v.size() == 3) return Value::of(Vec3(v[0], v[1], v[2]));
  return Value::of(Vec4(v[0], v[1], v[2], v[3]));
}

}  // namespace

std::string escapeInvalidUtf8(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t n = utf8::sequenceLength(text, i)) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    // The unsigned cast matters where char is signed: a negative value would index outside kHex.
    // Byte 0xE9 gives the digits 14 and 9, written as \xe9.
    const auto c = static_cast<unsigned char>(text[i++]);
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

std::string jsonLine(const nlohmann::ordered_json& j) {
  try {
    return j.dump();
  } catch (const nlohmann::json::type_error&) {
    // Only texts that are not UTF-8 make dumping fail; this is the rare path.
    return escaped(j).dump();
  }
}

GameObject* findByPath(const World& world, std::string_view path) {
  if (path.empty()) return nullptr;
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  GameObject* g = nullptr;
  if (first.size() > 1 && first[0] == '@') {
    g = world.findWithTag(first.substr(1));
  } else {
    g = world.findRoot(first);
  }
  // A path without a slash, or with nothing after it, leaves the rest empty and ends at the first
  // object.
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  while (g && !rest.empty()) {
    slash = rest.find('/');
    g = childBySegment(*g, rest.substr(0, slash));
    rest = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
  }
  return g;
}

Value parseArgument(const World& world, const std::string& text) {
  int i;
  float f;
  std::vector<float> v;
  // The order decides the type: "3" is an int, "3.5" a float and "3,4" a vector, and an object
  // whose name reads like one of these is not looked up. Text that matches nothing becomes a
  // string, so this reader does not fail.
  if (text == "true") return Value::of(true);
  if (text == "false") return Value::of(false);
  if (text == "null") return Value::null();
  if (parseInt(text, i)) return Value::of(i);
  if (parseFloat(text, f)) return Value::of(f);
  if (parseVector(text, v)) return vectorValue(v);
  if (GameObject* g = findByPath(world, text))
    return Value::ofRef(Ref<Object>(static_cast<Object*>(g)));
  return Value::of(text);
}

Status parseTyped(const World& world, const std::string& text, std::string_view label, Value& out) {
  if (label == "string") {
    out = Value::of(text);
    return {};
  }
  if (label == "bool") {
    if (text != "true" && text != "false") return Status::fail("expected true or false");
    out = Value::of(text == "true");
    return {};
  }
  if (label == "int") {
    int i;
    if (!parseInt(text, i)) return Status::fail(intProblem(text));
    out = Value::of(i);
    return {};
  }
  if (label == "float") {
    float f;
    if (!parseFloat(text, f)) return Status::fail("expected a number, got '" + text + "'");
    out = Value::of(f);
    return {};
  }
  if (label == "vector2" || label == "vector3" || label == "vector4" || label == "colour" ||
      label == "rotation (Euler degrees)") {
    std::vector<float> v;
    if (!parseVector(text, v)) return Status::fail("expected a vector x,y,z, got '" + text + "'");
    out = vectorValue(v);
    // Missing parts get defaults, blue 0 and alpha 1: "0.5,1" becomes (0.5, 1, 0, 1).
    if (label == "colour")
      out = Value::of(Color{v[0], v[1], v.size() > 2 ? v[2] : 0, v.size() > 3 ? v[3] : 1});
    return {};
  }
  if (label.starts_with("list of ") || label.starts_with("array of ")) {
    // A comma-separated list of plain values ("1,0,1"), or "[]" for empty. Whole
    // numbers are read as ints, so that one outside the int range is refused
    // instead of wrapping on its way into the field.
    const bool ints = label.ends_with(" int");
    std::vector<Value> items;
    if (text != "[]") {
      std::stringstream ss(text);
      std::string part;
      while (std::getline(ss, part, ',')) {
        int i;
        // Only a whole number out of range is refused here. Other items go on to parseArgument, so
        // "1.5" arrives as a float. The item number in the message counts from 0.
        if (ints && !parseInt(part, i) && !intProblem(part).ends_with("is not an integer"))
          return Status::fail("item " + std::to_string(items.size()) + ": " + intProblem(part));
        items.push_back(parseArgument(world, part));
      }
    }
    out = Value::ofList(std::move(items));
    return {};
  }
  // A reference.
  if (text == "null") {
    out = Value::null();
    return {};
  }
  // The reference is to the game object itself; no component is picked from it here.
  GameObject* g = findByPath(world, text);
  if (!g) return Status::fail("no object at '" + text + "'");
  out = Value::ofRef(Ref<Object>(static_cast<Object*>(g)));
  return {};
}

}  // namespace soak::tools
