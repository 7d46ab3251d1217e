#pragma once
// The world's walkable areas and the queries over all of them.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace soak {

class NavArea;

/// Keeps the walkable areas in play (in the order they became active) and
/// answers nearest-walkable-point queries. Reached with `world.system<NavSystem>()`.
class NavSystem : public EngineSystem {
 public:
  /// A query mask that takes every area kind.
  static constexpr std::uint32_t kAllAreas = 0xffffffffu;

  /// The nearest walkable point to `point` no further than `maxDistance` (straight-line,
  /// height included) in areas whose kind is in `areaMask`; none when there is no such point.
  /// Throws std::invalid_argument for a non-finite point, or a negative or NaN distance
  /// (an infinite distance is allowed).
  std::optional<Vec3> nearestWalkable(const Vec3& point, float maxDistance,
                                      std::uint32_t areaMask = kAllAreas) const;
  /// The area whose ground is nearest to `point` (the earlier one on a tie), or null;
  /// with `nearest`, the point of that ground nearest to `point`.
  NavArea* nearestArea(const Vec3& point, std::uint32_t areaMask = kAllAreas,
                       Vec3* nearest = nullptr) const;
  /// The areas in play, in the order they became active.
  std::vector<NavArea*> areas() const;

  /// Called by areas as they become active and inactive.
  void add(NavArea& area);
  /// Forgets an area (and any area destroyed meanwhile).
  void remove(NavArea& area);

 private:
  std::vector<Ref<NavArea>> areas_;
};

}  // namespace soak
