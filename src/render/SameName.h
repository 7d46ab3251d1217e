#pragma once
// Name comparisons for the drawing's per-frame passes over the scene.

#include <cstring>
#include <string_view>

namespace soak {

/// Whether two names (a component's type, an object's tag) are the same, written out so that
/// the size-optimised browser build does not call out for each of the many a frame compares.
[[gnu::always_inline]] inline bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace soak
