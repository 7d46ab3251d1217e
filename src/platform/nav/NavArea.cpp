/*
 * Keeps walkable polygons in the object's local plane and turns them into a world-space region on
 * demand. The methods that shape the ground check new input, store it and mark the cached region
 * as out of date; region() rebuilds it when that mark is set or the object's placement has
 * changed. Enabling and disabling add the area to the world's NavSystem and take it out again.
 */
#include "platform/nav/NavArea.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavSystem.h"

namespace soak {

NavArea::NavArea(std::vector<Vec2> corners, float height) {
  setHeight(height);
  addPolygon(std::move(corners));
}

// Adds the polygon to a throwaway region, whose own checks throw for bad input, so nothing of the
// area is touched.
void NavArea::checkPolygon(const std::vector<Vec2>& corners) {
  // Checked in local space, so that a bad polygon is refused at once.
  WalkableRegion check;
  std::vector<WalkableRegion::Point> points;
  points.reserve(corners.size());
  for (const Vec2& c : corners) points.emplace_back(c.x, c.y);
  check.addPolygon(std::move(points));
}

void NavArea::addPolygon(std::vector<Vec2> corners) {
  checkPolygon(corners);
  polygons_.push_back(std::move(corners));
  dirty_ = true;
}

void NavArea::setPolygons(std::vector<std::vector<Vec2>> polygons) {
  // Checks the whole list first, so one bad polygon leaves the old ones in place.
  for (const auto& p : polygons) checkPolygon(p);
  polygons_ = std::move(polygons);
  dirty_ = true;
}

void NavArea::clearPolygons() {
  polygons_.clear();
  dirty_ = true;
}

void NavArea::setHeight(float height) {
  if (!std::isfinite(height))
    format::throwInvalidArgument({"NavArea::setHeight: height is not finite"});
  height_ = height;
  dirty_ = true;
}

void NavArea::setKind(int kind) {
  if (kind < 0 || kind >= kAreaKinds)
    format::throwOutOfRange({"NavArea::setKind: kind ", std::to_string(kind), " is outside 0..",
                             std::to_string(kAreaKinds - 1)});
  kind_ = kind;
}

const WalkableRegion& NavArea::region() const {
  Mat4 toWorld = transform().localToWorld();
  // The returned reference is to the cache itself, so a later rebuild changes what its holder
  // sees.
  if (!dirty_ && toWorld == builtFor_) return region_;
  dirty_ = false;
  builtFor_ = toWorld;
  region_.clear();
  region_.setHeight((toWorld * Vec4(0, height_, 0, 1)).y);
  for (const auto& ring : polygons_) {
    std::vector<WalkableRegion::Point> world;
    world.reserve(ring.size());
    for (const Vec2& c : ring) {
      // A corner (2, 3) at height 1 under an object moved to (10, 5, 0), neither turned nor
      // scaled, becomes the point (12, 3), and the region's height is 6.
      Vec4 w = toWorld * Vec4(c.x, height_, c.y, 1);
      world.emplace_back(w.x, w.z);
    }
    // A placement that squashes a polygon flat leaves it out rather than failing.
    try {
      region_.addPolygon(std::move(world));
    } catch (const std::invalid_argument&) {
    }
  }
  return region_;
}

void NavArea::onEnabled() {
  world().system<NavSystem>().add(*this);
}

void NavArea::onDisabled() {
  if (auto* nav = world().findSystem<NavSystem>()) nav->remove(*this);
}

void NavArea::reflect(TypeBuilder<NavArea>& t) {
  t.property<std::vector<Vec2>>(
       "points",
       [](const NavArea& a) {
         return a.polygons().empty() ? std::vector<Vec2>{} : a.polygons().front();
       },
       [](NavArea& a, const std::vector<Vec2>& corners) {
         // An empty list would be refused as a polygon, so it clears the area instead.
         if (corners.empty()) {
           a.clearPolygons();
         } else {
           a.setPolygons({corners});
         }
       })
      .property<std::vector<std::vector<Vec2>>>("polygons", &NavArea::polygons,
                                                &NavArea::setPolygons)
      .property<float>("height", &NavArea::height, &NavArea::setHeight)
      .property<int>("kind", &NavArea::kind, &NavArea::setKind)
      .property<int>("polygonCount",
                     [](const NavArea& a) { return static_cast<int>(a.polygons().size()); })
      .op("AddPolygon", &NavArea::addPolygon)
      .op("ClearPolygons", &NavArea::clearPolygons);
}

}  // namespace soak
