/*
 * Holds the entries in memory and moves them to and from a backend as one encoded block of bytes.
 * Loading walks the backend's copies in order and keeps the first that decodes; the getters then
 * answer from the map alone, converting between int and float where needed. Each change sets
 * dirty_, which decides whether save() has anything to write, and loading sets it too when a copy
 * had to be passed over.
 */
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/store/MemoryStoreBackend.h"

namespace soak {
namespace {

// decodeError matters only for a copy that was read; the other states explain themselves.
std::string problemOf(const StoreCopy& copy, const std::string& decodeError) {
  switch (copy.state) {
    case StoreCopy::State::Missing:
      return copy.name + " is missing";
    case StoreCopy::State::Unreadable:
      return copy.name + " cannot be read (" + copy.detail + ")";
    case StoreCopy::State::Read:
      break;
  }
  return copy.name + " is corrupt (" + decodeError + ")";
}

}  // namespace

KeyValueStore::KeyValueStore() : backend_(std::make_unique<MemoryStoreBackend>()) {}

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend) {
  open(std::move(backend));
}

void KeyValueStore::open(std::unique_ptr<StoreBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<MemoryStoreBackend>();
  reload();
}

void KeyValueStore::reload() {
  entries_.clear();
  dirty_ = false;
  const std::vector<StoreCopy> copies = backend_->load();

  // A fresh install has no copy at all; that is not worth a log line.
  bool anyPresent = false;
  for (const auto& c : copies) anyPresent |= c.state != StoreCopy::State::Missing;
  if (!anyPresent) return;

  std::string problems;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const StoreCopy& copy = copies[i];
    std::string error;
    if (copy.state == StoreCopy::State::Read) {
      if (auto decoded = StoreFormat::decode(copy.bytes, error)) {
        entries_ = std::move(*decoded);
        if (!problems.empty()) {
          log::write("progress store: " + problems + "; loaded " + copy.name);
          dirty_ = true;  // the next save repairs the newest copy
        }
        return;
      }
    }
    // A missing copy has nothing to mark damaged but still counts as a problem, so a good backup
    // behind a lost main copy also leads to a rewrite.
    if (copy.state != StoreCopy::State::Missing) backend_->markDamaged(i);
    if (!problems.empty()) problems += ", ";
    problems += problemOf(copy, error);
  }
  log::write("progress store: " + problems + "; starting with an empty store");
  // Dirty though empty, so the next save() writes a valid empty store even when no key was set.
  dirty_ = true;
}

std::int32_t KeyValueStore::getInt(std::string_view key, std::int32_t def) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return def;
  if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
  // A hand-edited or older save may hold a whole number as a float.
  if (const auto* f = std::get_if<float>(&it->second); f && std::isfinite(*f)) {
    // The limits are doubles because a float cannot hold 2147483647 exactly. Clamping comes before
    // the cast, which is undefined out of range: 2.5 gives 3, and 3e9 gives 2147483647.
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::round(static_cast<double>(*f)), kMin, kMax));
  }
  return def;
}

float KeyValueStore::getFloat(std::string_view key, float def) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return def;
  if (const auto* v = std::get_if<float>(&it->second)) return *v;
  // Ints beyond 2^24 may lose their last digits here: 16777217 reads as 16777216.
  if (const auto* i = std::get_if<std::int32_t>(&it->second)) return static_cast<float>(*i);
  return def;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view def) const {
  const auto it = entries_.find(key);
  if (it != entries_.end())
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(def);
}

// Looks up by view first, so a key string is built only for a new entry. Replacing may change the
// value's type, and an equal value still marks the store dirty.
template <class T>
void KeyValueStore::put(std::string_view key, T value) {
  const auto it = entries_.find(key);
  if (it == entries_.end())
    entries_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  dirty_ = true;
}

void KeyValueStore::setInt(std::string_view key, std::int32_t value) {
  put(key, value);
}
void KeyValueStore::setFloat(std::string_view key, float value) {
  put(key, value);
}
void KeyValueStore::setString(std::string_view key, std::string value) {
  put(key, std::move(value));
}

bool KeyValueStore::hasKey(std::string_view key) const {
  return entries_.contains(key);
}

StoreValueType KeyValueStore::typeOf(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return StoreValueType::None;
  // The numbers follow the order of the variant's alternatives and must change with it.
  switch (it->second.index()) {
    case 0:
      return StoreValueType::Int;
    case 1:
      return StoreValueType::Float;
    default:
      return StoreValueType::String;
  }
}

void KeyValueStore::deleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void KeyValueStore::deleteAll() {
  // Must be checked before clearing; emptying an already empty store leaves nothing to save.
  if (!entries_.empty()) dirty_ = true;
  entries_.clear();
}

bool KeyValueStore::save() {
  if (!dirty_) return true;
  try {
    // When this throws, dirty_ stays set and the next save() tries again.
    backend_->save(StoreFormat::encode(entries_));
  } catch (const std::exception& e) {
    log::write(std::string("progress store: save failed: ") + e.what());
    ++failedSaves_;
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace soak
