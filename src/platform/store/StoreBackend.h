#pragma once
// Where the progress store keeps its bytes: a file on the device, the browser's
// local storage, or memory. A backend may keep an older copy next to the newest
// one, so that a broken newest copy does not lose the player's progress.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace soak {

/// A backend could not keep the bytes it was given.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One saved copy of the store, as a backend found it.
struct StoreCopy {
  /// What a backend found in one place.
  enum class State { Missing, Unreadable, Read };
  std::string name;              ///< where the copy lives, for log lines ("progress.json")
  State state = State::Missing;  ///< what was found
  std::string bytes;             ///< the contents when read
  std::string detail;            ///< why the copy could not be read
};

/// Loads and saves the store's bytes.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  /// Every copy the backend keeps, newest first.
  virtual std::vector<StoreCopy> load() = 0;
  /// Makes `bytes` the newest copy (the previous newest becomes the older one
  /// where the backend keeps two); throws StoreError when it cannot.
  virtual void save(const std::string& bytes) = 0;
  /// The copy at `index` of the last load() could not be read or decoded. A
  /// backend that keeps two copies moves it aside at the next save (once), so
  /// that it never becomes the backup and is still there to recover by hand.
  virtual void markDamaged(std::size_t index) { (void)index; }
};

}  // namespace soak
