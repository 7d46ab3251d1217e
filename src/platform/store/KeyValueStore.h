#pragma once
// The engine's persistent key-value store: string keys with 32-bit int, 32-bit
// float or string values. Writes stay in memory until the next save. Reached
// as `world.system<KeyValueStore>()`; until a backend is opened it lives in
// memory only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/store/StoreBackend.h"
#include "platform/store/StoreFormat.h"

namespace soak {

/// The kind of value a key holds.
enum class StoreValueType { None, Int, Float, String };

/// String keys with int, float and string values, saved through a backend.
class KeyValueStore : public EngineSystem {
 public:
  /// An empty store in memory (nothing lasts past the process).
  KeyValueStore();
  /// A store that loads from `backend` at once.
  explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);

  /// Switches to `backend` and loads from it; unsaved writes are dropped.
  void open(std::unique_ptr<StoreBackend> backend);
  /// Loads again from the backend; unsaved writes are dropped. A missing store
  /// gives an empty one; a broken newest copy falls back to the older copy, then
  /// to an empty store, with one log line saying what happened.
  void reload();

  /// The int under `key`; a float is read as the nearest int (held at the int
  /// limits); `def` when the key is missing, holds text or a float that is no number.
  std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
  /// The float under `key`; an int is read as that number; `def` when the key is
  /// missing or holds text.
  float getFloat(std::string_view key, float def = 0) const;
  /// The string under `key`, or `def` when the key is missing or holds another kind.
  std::string getString(std::string_view key, std::string_view def = {}) const;

  /// Creates or replaces the value under `key`.
  void setInt(std::string_view key, std::int32_t value);
  /// Creates or replaces the value under `key`.
  void setFloat(std::string_view key, float value);
  /// Creates or replaces the value under `key`.
  void setString(std::string_view key, std::string value);

  /// The key holds a value of any kind.
  bool hasKey(std::string_view key) const;
  /// What `key` holds; None when missing.
  StoreValueType typeOf(std::string_view key) const;
  /// Removes `key`; nothing happens when it is missing.
  void deleteKey(std::string_view key);
  /// Removes every key.
  void deleteAll();

  /// Writes every pending change through the backend. False (with one log
  /// line) when the backend could not keep it; the changes then stay pending.
  bool save();
  /// Something was written since the last load or save.
  bool hasUnsavedChanges() const { return dirty_; }
  /// How many saves have failed since the store was made: front ends tell the
  /// player once that progress cannot be saved.
  int failedSaves() const { return failedSaves_; }

  /// Every key with its value, in sorted key order.
  const StoreEntries& entries() const { return entries_; }
  /// Where the store loads from and saves to.
  StoreBackend& backend() { return *backend_; }

 private:
  template <class T>
  void put(std::string_view key, T value);

  std::unique_ptr<StoreBackend> backend_;
  StoreEntries entries_;
  bool dirty_ = false;
  int failedSaves_ = 0;
};

}  // namespace soak
