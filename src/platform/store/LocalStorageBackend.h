#pragma once
// The store in the browser's local storage: the newest save under one key and
// the save before it under the same key with ".bak", so that a broken newest
// copy does not lose the player's progress. Local storage holds text, and the
// store may hold any bytes, so each byte is kept as one character.

#include <memory>
#include <optional>
#include <string>

#include "platform/store/StoreBackend.h"

namespace soak {

/// Keeps the store's bytes in two items of the browser's local storage.
class LocalStorageBackend : public StoreBackend {
 public:
  /// Items by key, as the browser's local storage keeps them (tests give their own).
  class Storage {
   public:
    virtual ~Storage() = default;
    /// The item under `key`, or nothing; throws StoreError when it cannot be read.
    virtual std::optional<std::string> getItem(const std::string& key) = 0;
    /// Sets the item; throws StoreError when the browser refuses (full, private browsing).
    virtual void setItem(const std::string& key, const std::string& value) = 0;
  };

  /// The key of the newest copy unless another is given.
  static constexpr const char* kKey = "soakaway.progress";

  /// The browser's own local storage, tried by writing and removing a probe item.
  /// Null, with `whyNot` saying why, outside a browser or where the browser gives no
  /// storage (private browsing, storage switched off). Storage that can be read but
  /// refuses the probe (a full quota) is given, so that the saved progress still
  /// loads, with `whyNot` saying why saves will fail.
  static std::unique_ptr<Storage> openBrowserStorage(std::string& whyNot);

  /// Keeps the store in `storage` under `key` (the newest copy) and `key` + ".bak".
  explicit LocalStorageBackend(std::unique_ptr<Storage> storage, std::string key = kKey);

  /// The newest copy, then the one before it.
  std::vector<StoreCopy> load() override;
  /// Moves the newest copy to the backup item, then writes `bytes` as the newest. A
  /// damaged newest copy is never moved to the backup; each damaged item is first
  /// copied (once, where there is room) to its key + ".damaged".
  void save(const std::string& bytes) override;
  void markDamaged(std::size_t index) override;

  /// The item holding the newest copy.
  const std::string& mainKey() const { return key_; }
  /// The item holding the copy before it.
  std::string backupKey() const { return key_ + ".bak"; }
  /// Where the items live.
  Storage& storage() { return *storage_; }

 private:
  StoreCopy read(const std::string& key);
  void keepDamagedAside();

  std::unique_ptr<Storage> storage_;
  std::string key_;
  /// The newest copy and the backup as the last load found them, and whether a
  /// damaged one has been copied aside yet.
  bool damaged_[2] = {false, false};
  bool keptAside_[2] = {false, false};
};

}  // namespace soak
