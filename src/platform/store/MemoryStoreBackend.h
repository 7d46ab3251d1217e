#pragma once
// A backend that keeps the bytes in memory: tests, and browsers that give no
// lasting storage (private browsing).

#include <optional>
#include <string>

#include "platform/store/StoreBackend.h"

namespace soak {

/// Keeps one copy of the store's bytes in memory.
class MemoryStoreBackend : public StoreBackend {
 public:
  /// Starts as if never saved.
  MemoryStoreBackend() = default;
  /// Starts with `contents` already stored.
  explicit MemoryStoreBackend(std::string contents) : contents_(std::move(contents)) {}

  std::vector<StoreCopy> load() override;
  void save(const std::string& bytes) override;

  /// The bytes saved last, or nothing before the first save.
  const std::optional<std::string>& contents() const { return contents_; }
  /// Replaces the stored bytes (nothing: as if never saved).
  void setContents(std::optional<std::string> contents) { contents_ = std::move(contents); }
  /// While set, every save throws StoreError, as a full disk would.
  void setFailSaves(bool fail) { failSaves_ = fail; }
  /// How many saves succeeded.
  int saveCount() const { return saveCount_; }

 private:
  std::optional<std::string> contents_;
  bool failSaves_ = false;
  int saveCount_ = 0;
};

}  // namespace soak
