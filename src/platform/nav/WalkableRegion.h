#pragma once
// Walkable ground: polygons in the ground plane at one height, with the
// queries that agents need (inside, nearest point, line of sight, paths).

#include <cstdint>
#include <vector>

#include "platform/core/MathTypes.h"

namespace soak {

/// The union of simple polygons (convex or not, either winding) in the ground
/// plane, at one height. Points are (x, z) in world units. The edges count as
/// walkable, within a millimetre, so that a point clamped onto an edge and
/// stored in single precision is still on the ground.
class WalkableRegion {
 public:
  using Point = glm::dvec2;  ///< (x, z)

  /// How far outside an edge a point may lie and still count as walkable.
  static constexpr double kEdgeTolerance = 1e-3;
  /// How far inside the corners a path turns.
  static constexpr double kCornerInset = 0.05;

  /// Removes every polygon.
  void clear();
  /// Adds a polygon. Throws std::invalid_argument for fewer than three corners,
  /// a non-finite corner or a polygon without area.
  void addPolygon(std::vector<Point> corners);
  const std::vector<std::vector<Point>>& polygons() const { return polygons_; }
  bool empty() const { return polygons_.empty(); }
  /// Height of the ground (world y).
  double height() const { return height_; }
  void setHeight(double height) { height_ = height; }

  /// Inside a polygon or on (within the tolerance of) an edge.
  bool contains(Point p) const;
  /// `p` itself when walkable, otherwise the nearest point of an edge. Needs a polygon.
  Point nearest(Point p) const;
  /// Whether the straight line from `a` to `b` runs over walkable ground all the way.
  bool segmentWalkable(Point a, Point b) const;
  /// The turning points of a short path from `from` to `to` (both walkable),
  /// ending with `to`: just `to` when the line between them is walkable, else
  /// corners of the polygons. Returns false when no path joins them.
  bool findPath(Point from, Point to, std::vector<Point>& corners) const;

 private:
  void buildGraph() const;
  bool insideAny(Point p) const;

  std::vector<std::vector<Point>> polygons_;
  double height_ = 0;

  // Corners set slightly inside the region and which of them see each other,
  // built on first need after a change.
  mutable bool graphBuilt_ = false;
  mutable std::vector<Point> nodes_;
  mutable std::vector<std::uint8_t> sees_;  // nodes_.size() squared
  // Reused by every query, so that steady-state queries do not allocate.
  mutable std::vector<double> hits_;
  mutable std::vector<double> cost_;
  mutable std::vector<int> from_;
  mutable std::vector<std::uint8_t> done_;
  mutable std::vector<std::uint8_t> startSees_, goalSees_;
};

}  // namespace soak
