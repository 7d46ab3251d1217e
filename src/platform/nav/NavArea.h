#pragma once
// A walkable area (one island's ground) for navigation agents.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/nav/WalkableRegion.h"

namespace soak {

template <class C>
class TypeBuilder;

/// Walkable ground made of polygons in the object's local ground plane (x, z)
/// at a local height; it moves with its object (which should lie flat: a tilt
/// is not followed). While active and enabled it is known to the world's
/// `NavSystem`, so agents walk on it and queries find it.
class NavArea : public Component {
  SOAK_COMPONENT(NavArea)

  /// Number of area kinds a query mask can tell apart.
  static constexpr int kAreaKinds = 32;

  NavArea() = default;
  /// An area made of one polygon (corners as local (x, z)) at local `height`.
  explicit NavArea(std::vector<Vec2> corners, float height = 0);

  /// Adds a polygon of local (x, z) corners; overlapping polygons join.
  /// Throws std::invalid_argument for fewer than three corners, a non-finite
  /// corner or a polygon without area.
  void addPolygon(std::vector<Vec2> corners);
  /// Removes every polygon.
  void clearPolygons();
  /// The polygons as given, in local (x, z).
  const std::vector<std::vector<Vec2>>& polygons() const { return polygons_; }
  /// Replaces every polygon. Throws like addPolygon, before changing anything.
  void setPolygons(std::vector<std::vector<Vec2>> polygons);

  /// Local height of the ground.
  float height() const { return height_; }
  /// Throws std::invalid_argument for a non-finite height.
  void setHeight(float height);

  /// The area kind, 0..31, matched against query masks (0 by default).
  int kind() const { return kind_; }
  /// Throws std::out_of_range outside 0..31.
  void setKind(int kind);
  /// The bit of this area's kind in a query mask.
  std::uint32_t kindBit() const { return 1u << kind_; }

  /// The ground in world space, brought up to date with the object's placement.
  const WalkableRegion& region() const;

  /// Joins the world's `NavSystem`.
  void onEnabled() override;
  /// Leaves the world's `NavSystem`.
  void onDisabled() override;

  /// Registers what scene files and the driver reach by name: the ground as
  /// `polygons` (a list of corner lists) or, for the common one-polygon area, as
  /// `points` (reading gives the first polygon, writing replaces them all).
  static void reflect(TypeBuilder<NavArea>& t);

 private:
  /// Throws std::invalid_argument for a polygon that cannot be walkable ground.
  static void checkPolygon(const std::vector<Vec2>& corners);

  std::vector<std::vector<Vec2>> polygons_;
  float height_ = 0;
  int kind_ = 0;

  mutable bool dirty_ = true;
  mutable Mat4 builtFor_{1.0f};
  mutable WalkableRegion region_;
};

}  // namespace soak
