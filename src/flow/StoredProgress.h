#pragma once
// Sane readings of the stored progress. A damaged or hand-edited save must give
// sane play: a level below 1 counts as 1, the capacity level stays within the
// seats a tub has, a negative gem balance counts as 0, and counters stop at the
// int limits instead of wrapping. At start-up the stored kinds are repaired
// where a value can still be read (a level saved as a float or as text).

#include <cstdint>
#include <string_view>

namespace soak {

class KeyValueStore;

/// Reads and repairs the progress keys that play depends on.
class StoredProgress {
 public:
  /// The highest capacity level: capacity (level + 5) fills the 44 seat flags.
  static constexpr int kMaxStartCapacityLevel = 39;

  /// The stored "Level", at least 1 (1 when missing or unreadable).
  static int level(const KeyValueStore& store);
  /// The stored "StartCapacityLevel", from 1 to kMaxStartCapacityLevel.
  static int startCapacityLevel(const KeyValueStore& store);
  /// The gem balance under `key`, at least 0.
  static int gems(const KeyValueStore& store, std::string_view key);

  /// a + b, held at the int limits instead of wrapping.
  static int saturatingAdd(int a, int b);
  /// A shown count (negative counts as 0) raised by `add`, held at the int limit.
  static int addToCount(int count, int add);

  /// Start-up repair of the fixed keys and the gem balance `gemKey`: a number
  /// stored as the other numeric kind, or as decimal text, is stored again as
  /// its own kind; a value of the wrong kind that cannot be read stays as it is
  /// (its readers give their default); each with one log line. A "Version" of
  /// another kind next to other keys keeps the stored progress: unless it reads as
  /// the current layout's version or later, it becomes that version instead of
  /// starting the migration over. True when something was rewritten.
  static bool repairKinds(KeyValueStore& store, std::string_view gemKey);

  /// The version of the layout the migration leaves (1.09).
  static constexpr float kCurrentVersion = 1.09f;
};

}  // namespace soak
