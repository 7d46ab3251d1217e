#pragma once
// Base64 text (the standard alphabet with "=" padding), used for values that
// pack several items into one stored string.

#include <optional>
#include <string>
#include <string_view>

namespace soak {

/// Standard Base64 with padding.
class Base64 {
 public:
  /// The Base64 text of `bytes`.
  static std::string encode(std::string_view bytes);
  /// The bytes of a padded Base64 text, or nothing when the text is not valid Base64.
  static std::optional<std::string> decode(std::string_view text);
};

}  // namespace soak
