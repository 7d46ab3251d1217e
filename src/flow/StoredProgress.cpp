#include "flow/StoredProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "flow/ProgressKeys.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace soak {

namespace {

constexpr auto kIntMin = std::numeric_limits<int>::min();
constexpr auto kIntMax = std::numeric_limits<int>::max();

StoreValueType storedTypeOf(KeyKind kind) {
  switch (kind) {
    case KeyKind::Int:
    case KeyKind::Bool:
      return StoreValueType::Int;
    case KeyKind::Float:
      return StoreValueType::Float;
    default:
      return StoreValueType::String;  // strings, and arrays held as one string
  }
}

const char* nameOf(StoreValueType type) {
  switch (type) {
    case StoreValueType::Int:
      return "an int";
    case StoreValueType::Float:
      return "a float";
    case StoreValueType::String:
      return "text";
    case StoreValueType::None:
      break;
  }
  return "nothing";
}

/// The whole of `text` as a finite decimal number, blanks around it allowed.
std::optional<double> numberIn(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double d = std::strtod(begin, &end);
  if (end == begin) return std::nullopt;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' || !std::isfinite(d)) return std::nullopt;
  return d;
}

/// The stored value of `key` as a finite number, whatever its numeric kind or text.
std::optional<double> numberOf(const KeyValueStore& store, std::string_view key) {
  switch (store.typeOf(key)) {
    case StoreValueType::Int:
      return store.getInt(key);
    case StoreValueType::Float: {
      const float f = store.getFloat(key);
      if (std::isfinite(f)) return f;
      return std::nullopt;
    }
    case StoreValueType::String:
      return numberIn(store.getString(key));
    case StoreValueType::None:
      break;
  }
  return std::nullopt;
}

/// `number` rounded to a whole number and held at the int limits.
int wholeFrom(double number) {
  return static_cast<int>(
      std::clamp(std::round(number), static_cast<double>(kIntMin), static_cast<double>(kIntMax)));
}

/// The stored value of `key` as a whole number, or `def` when it holds none.
int wholeOf(const KeyValueStore& store, std::string_view key, int def) {
  const std::optional<double> number = numberOf(store, key);
  return number ? wholeFrom(*number) : def;
}

/// The value as the log line quotes it.
std::string shown(const KeyValueStore& store, std::string_view key) {
  switch (store.typeOf(key)) {
    case StoreValueType::Int:
      return std::to_string(store.getInt(key));
    case StoreValueType::Float:
      return format::general(store.getFloat(key));
    case StoreValueType::String: {
      std::string text = store.getString(key);
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return "\"" + text + "\"";
    }
    case StoreValueType::None:
      break;
  }
  return {};
}

/// Repairs one key; true when it was rewritten.
bool repairKey(KeyValueStore& store, std::string_view key, KeyKind kind) {
  const StoreValueType want = storedTypeOf(kind);
  const StoreValueType have = store.typeOf(key);
  if (have == StoreValueType::None || have == want) return false;
  std::optional<double> number;
  if (want != StoreValueType::String) number = numberOf(store, key);
  const std::string quoted = "\"" + std::string(key) + "\"";
  const std::string was = std::string(nameOf(have)) + " " + shown(store, key);
  if (key == keys::Version.name && store.entries().size() > 1 &&
      !(number && *number >= StoredProgress::kCurrentVersion)) {
    // This game only ever wrote the version as a float: one of another kind says
    // little, and starting the migration over would wipe every other key. The
    // stored progress is worth more than the layout's number.
    log::write("progress store: " + quoted + " holds " + was +
               ", not a float; keeping the stored progress as it is");
    store.setFloat(key, StoredProgress::kCurrentVersion);
    return true;
  }
  if (number && want == StoreValueType::Int) {
    store.setInt(key, wholeFrom(*number));
    log::write("progress store: " + quoted + " holds " + was + ", not " + nameOf(want) +
               "; it reads as " + std::to_string(store.getInt(key)));
    return true;
  }
  if (number && want == StoreValueType::Float &&
      std::fabs(*number) <= std::numeric_limits<float>::max()) {
    store.setFloat(key, static_cast<float>(*number));
    log::write("progress store: " + quoted + " holds " + was + ", not " + nameOf(want) +
               "; it reads as " + shown(store, key));
    return true;
  }
  log::write("progress store: " + quoted + " holds " + nameOf(have) + " " + shown(store, key) +
             ", not " + nameOf(want) + "; it reads as its default");
  return false;
}

}  // namespace

int StoredProgress::level(const KeyValueStore& store) {
  return std::max(1, wholeOf(store, keys::Level, 1));
}

int StoredProgress::startCapacityLevel(const KeyValueStore& store) {
  return std::clamp(wholeOf(store, keys::StartCapacityLevel, 1), 1, kMaxStartCapacityLevel);
}

int StoredProgress::gems(const KeyValueStore& store, std::string_view key) {
  return std::max(0, wholeOf(store, key, 0));
}

int StoredProgress::saturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, kIntMin, kIntMax));
}

int StoredProgress::addToCount(int count, int add) {
  return std::max(0, saturatingAdd(std::max(0, count), add));
}

bool StoredProgress::repairKinds(KeyValueStore& store, std::string_view gemKey) {
  bool changed = false;
  for (const ProgressKey& key : keys::kAll) changed |= repairKey(store, key.name, key.kind);
  if (!gemKey.empty()) changed |= repairKey(store, gemKey, KeyKind::Int);
  return changed;
}

}  // namespace soak
