#pragma once
// The text form of the progress store on disk: JSON with a format version and
// one typed entry per key, keys in sorted order so that equal stores give equal
// files. Floats keep their exact 32-bit value.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace soak {

/// One stored value: a 32-bit int, a 32-bit float or a string.
using StoreValue = std::variant<std::int32_t, float, std::string>;
/// Every key of a store with its value, in sorted key order.
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

/// Encodes and decodes the store's file contents.
class StoreFormat {
 public:
  /// The format version this build writes and reads.
  static constexpr int kVersion = 1;

  /// The file text for `entries` (ends with a newline).
  static std::string encode(const StoreEntries& entries);

  /// Entries decoded from `text`, or nothing when the text is not a store this
  /// build can read; `error` then says why.
  static std::optional<StoreEntries> decode(std::string_view text, std::string& error);
};

}  // namespace soak
