#pragma once
// Bools and arrays over the key-value store. A bool is the int 1 or 0. An array
// is one string value: the Base64 text of a type byte and the elements' bytes.
//
//   int array:    1, then each element as four bytes, least significant first
//   bool array:   2, the element count as four bytes (least significant first),
//                 then the bools packed eight to a byte, element 0 in bit 0
//   string array: 3, then one length byte per string; after the Base64 text
//                 comes "|" and the strings one after the other
//
// A read of a missing key or of a value that is not such an array gives an
// empty array.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace soak {

/// Bools and int, bool and string arrays stored as single values.
class ArrayPrefs {
 public:
  static constexpr std::uint8_t kIntArray = 1;     ///< type byte of an int array
  static constexpr std::uint8_t kBoolArray = 2;    ///< type byte of a bool array
  static constexpr std::uint8_t kStringArray = 3;  ///< type byte of a string array
  /// The longest string (in bytes) a string array can hold.
  static constexpr std::size_t kMaxStringLength = 255;

  /// Stores 1 for true, 0 for false.
  static void setBool(KeyValueStore& store, std::string_view key, bool value);
  /// True exactly when the key holds the int 1; `def` when it holds no int.
  static bool getBool(const KeyValueStore& store, std::string_view key, bool def = false);

  /// Stores the ints as one string value.
  static void setIntArray(KeyValueStore& store, std::string_view key,
                          const std::vector<std::int32_t>& values);
  /// A new array of the stored length.
  static std::vector<std::int32_t> getIntArray(const KeyValueStore& store, std::string_view key);

  /// Stores the bools as one string value.
  static void setBoolArray(KeyValueStore& store, std::string_view key,
                           const std::vector<bool>& values);
  /// A new array of the stored length.
  static std::vector<bool> getBoolArray(const KeyValueStore& store, std::string_view key);

  /// Stores the strings; a string longer than kMaxStringLength stores nothing,
  /// logs why and gives false.
  static bool setStringArray(KeyValueStore& store, std::string_view key,
                             const std::vector<std::string>& values);
  /// As above, where an entry may be missing; a missing entry also stores
  /// nothing, logs why and gives false.
  static bool setStringArray(KeyValueStore& store, std::string_view key,
                             std::span<const std::optional<std::string>> values);
  /// A new array of the stored strings.
  static std::vector<std::string> getStringArray(const KeyValueStore& store, std::string_view key);
};

}  // namespace soak
