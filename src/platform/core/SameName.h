#pragma once
// Name comparisons for the per-frame passes over the scene (tags, component types).

#include <cstring>
#include <string_view>

namespace soak {

/// Whether two names (a component's type, an object's tag) are the same, the lengths compared
/// first and written out, so that the size-optimised browser build does not call out for each
/// of the many a frame compares.
[[gnu::always_inline]] inline bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace soak
