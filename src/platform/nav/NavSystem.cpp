/*
 * Holds a list of references to active areas and answers nearest-ground queries by scanning it
 * from front to back. nearestArea does the search, and nearestWalkable wraps it with argument
 * checks and a distance limit. References whose area is gone may stay in the list until the next
 * remove, so the readers skip null entries.
 */
#include "platform/nav/NavSystem.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/nav/NavArea.h"

namespace soak {

void NavSystem::add(NavArea& area) {
  for (const auto& a : areas_)
    if (a.get() == &area) return;
  areas_.emplace_back(area);
}

void NavSystem::remove(NavArea& area) {
  std::erase_if(areas_, [&](const Ref<NavArea>& a) { return !a || a.get() == &area; });
}

std::vector<NavArea*> NavSystem::areas() const {
  std::vector<NavArea*> out;
  for (const auto& a : areas_)
    if (a) out.push_back(a.get());
  return out;
}

NavArea* NavSystem::nearestArea(const Vec3& point, std::uint32_t areaMask, Vec3* nearest) const {
  NavArea* best = nullptr;
  double bestD2 = std::numeric_limits<double>::infinity();
  // Starts as the query point, so when no area matches, `nearest` receives `point` unchanged
  // beside the null result.
  Vec3 bestPoint = point;
  for (const auto& ref : areas_) {
    NavArea* area = ref.get();
    if (!area || !(area->kindBit() & areaMask)) continue;
    const WalkableRegion& region = area->region();
    if (region.empty()) continue;
    WalkableRegion::Point q = region.nearest({point.x, point.z});
    glm::dvec3 d(q.x - point.x, region.height() - point.y, q.y - point.z);
    double d2 = glm::dot(d, d);
    // The strict comparison is what lets the earlier area win a tie.
    if (d2 < bestD2) {
      bestD2 = d2;
      best = area;
      bestPoint = {static_cast<float>(q.x), static_cast<float>(region.height()),
                   static_cast<float>(q.y)};
    }
  }
  if (nearest) *nearest = bestPoint;
  return best;
}

std::optional<Vec3> NavSystem::nearestWalkable(const Vec3& point, float maxDistance,
                                               std::uint32_t areaMask) const {
  if (!(std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z)))
    format::throwInvalidArgument({"NavSystem::nearestWalkable: point is not finite"});
  // NaN needs its own test: it would pass `< 0` and then the distance check below, which would
  // accept a point at any distance.
  if (std::isnan(maxDistance) || maxDistance < 0)
    format::throwInvalidArgument({"NavSystem::nearestWalkable: maxDistance must be 0 or more"});
  Vec3 q;
  if (!nearestArea(point, areaMask, &q)) return std::nullopt;
  if (glm::length(q - point) > maxDistance) return std::nullopt;
  return q;
}

}  // namespace soak
