#include "platform/store/StoreFormat.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Utf8.h"
#include "platform/store/Base64.h"

namespace soak {
namespace {

// The game's one JSON type (the scene files need theirs in file order). Stored
// files list their fields alphabetically, as they always have: encode() adds them
// in that order.
using json = nlohmann::ordered_json;

/// A text field: plain when it is valid UTF-8, else as Base64 under `base64Field`.
/// JSON strings must be valid UTF-8, and no stored byte may be lost.
std::pair<const char*, json> textField(const char* plainField, const char* base64Field,
                                       const std::string& s) {
  if (utf8::isValid(s)) return {plainField, s};
  return {base64Field, Base64::encode(s)};
}

json floatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Widening is exact, and the JSON writer prints doubles so that they read back
  // to the same double; narrowing that double again gives back the same float.
  return static_cast<double>(f);
}

struct DecodeError {
  std::string message;
};

[[noreturn]] void fail(std::string message) {
  throw DecodeError{std::move(message)};
}

float floatFromJson(const json& v, const std::string& key) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    fail("entry \"" + key + "\" has a float that is not a number");
  }
  if (!v.is_number()) fail("entry \"" + key + "\" has a float that is not a number");
  const double d = v.get<double>();
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
    fail("entry \"" + key + "\" has a float out of range");
  return static_cast<float>(d);
}

std::string textFrom(const json& entry, const char* plainField, const char* base64Field,
                     const std::string& what) {
  if (auto it = entry.find(plainField); it != entry.end()) {
    if (!it->is_string()) fail(what + " is not a string");
    return it->get<std::string>();
  }
  auto it = entry.find(base64Field);
  if (it == entry.end() || !it->is_string()) fail(what + " is missing");
  auto bytes = Base64::decode(it->get_ref<const std::string&>());
  if (!bytes) fail(what + " is not valid Base64");
  return *bytes;
}

}  // namespace

std::string StoreFormat::encode(const StoreEntries& entries) {
  json list = json::array();
  for (const auto& [key, value] : entries) {
    auto k = textField("key", "keyBase64", key);
    std::pair<const char*, json> v;
    if (const auto* i = std::get_if<std::int32_t>(&value))
      v = {"int", *i};
    else if (const auto* f = std::get_if<float>(&value))
      v = {"float", floatToJson(*f)};
    else
      v = textField("string", "stringBase64", std::get<std::string>(value));
    // "float" and "int" sort before "key", "string" after it.
    if (std::strcmp(v.first, k.first) < 0) std::swap(k, v);
    json entry = json::object();
    entry[k.first] = std::move(k.second);  // whichever sorts first
    entry[v.first] = std::move(v.second);
    list.push_back(std::move(entry));
  }
  json root = json::object();
  root["entries"] = std::move(list);
  root["version"] = kVersion;
  return root.dump(2) + "\n";
}

std::optional<StoreEntries> StoreFormat::decode(std::string_view text, std::string& error) {
  try {
    const json root = json::parse(text);
    if (!root.is_object()) fail("the top level is not an object");
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer()) fail("it has no version");
    if (version->get<std::int64_t>() != kVersion)
      fail("its version " + version->dump() + " is not " + std::to_string(kVersion));
    const auto list = root.find("entries");
    if (list == root.end() || !list->is_array()) fail("it has no entry list");

    StoreEntries entries;
    for (const json& entry : *list) {
      if (!entry.is_object() || entry.size() != 2) fail("an entry is not a key and one value");
      std::string key = textFrom(entry, "key", "keyBase64", "an entry's key");
      StoreValue value;
      if (auto it = entry.find("int"); it != entry.end()) {
        if (!it->is_number_integer()) fail("entry \"" + key + "\" has an int that is not whole");
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        const bool inRange =
            it->is_number_unsigned()
                ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                : it->get<std::int64_t>() >= kMin && it->get<std::int64_t>() <= kMax;
        if (!inRange) fail("entry \"" + key + "\" has an int out of range");
        value = static_cast<std::int32_t>(it->get<std::int64_t>());
      } else if (auto f = entry.find("float"); f != entry.end()) {
        value = floatFromJson(*f, key);
      } else {
        value = textFrom(entry, "string", "stringBase64", "entry \"" + key + "\"'s value");
      }
      if (!entries.emplace(std::move(key), std::move(value)).second) fail("a key appears twice");
    }
    return entries;
  } catch (const DecodeError& e) {
    error = e.message;
  } catch (const json::exception& e) {
    error = e.what();
  }
  return std::nullopt;
}

}  // namespace soak
