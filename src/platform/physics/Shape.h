#pragma once
// World-space collision shapes and the geometry tests between them.

#include <cstdint>
#include <optional>

#include "platform/core/MathTypes.h"

namespace soak {

/// An axis-aligned box in world space.
struct Bounds {
  Vec3 min{0, 0, 0};  ///< lowest corner
  Vec3 max{0, 0, 0};  ///< highest corner

  /// The middle of the box.
  Vec3 center() const { return (min + max) * 0.5f; }
  /// Edge lengths.
  Vec3 size() const { return max - min; }
  /// Half the edge lengths.
  Vec3 extents() const { return (max - min) * 0.5f; }
  /// True when `p` lies inside or on the surface.
  bool contains(const Vec3& p) const;
  /// True when the boxes share at least a point.
  bool intersects(const Bounds& other) const;
  /// The box grown by `margin` on every side.
  Bounds expanded(float margin) const;
  /// The smallest box holding both.
  Bounds merged(const Bounds& other) const;
};

/// Where two shapes meet, seen from the first of them.
struct ShapeContact {
  Vec3 point{0, 0, 0};  ///< between the two surfaces
  Vec3 normal{0, 1,
              0};   ///< unit, from the second shape towards the first: the way out for the first
  float depth = 0;  ///< overlap along `normal`; negative when apart by less than the margin
};

/// A collider's shape placed in the world: an oriented box, or a capsule (a
/// segment swept by a radius). A sphere is a capsule whose segment has no length.
struct Shape {
  /// The two families every collider reduces to.
  enum class Kind : std::uint8_t { Box, Capsule };

  Kind kind = Kind::Capsule;                         ///< which family
  Vec3 center{0, 0, 0};                              ///< world centre
  Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  ///< box: unit world axes
  Vec3 halfExtents{0, 0, 0};                         ///< box: half the edge lengths along `axes`
  Vec3 halfSegment{0, 0, 0};  ///< capsule: the segment runs from centre - this to centre + this
  float radius = 0;           ///< capsule: distance from the segment to the surface

  /// An oriented box.
  static Shape box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
  /// A capsule around the segment centre ± halfSegment.
  static Shape capsule(const Vec3& center, const Vec3& halfSegment, float radius);
  /// A sphere.
  static Shape sphere(const Vec3& center, float radius);

  /// The world box that holds the shape.
  Bounds bounds() const;
  /// The same shape moved by `offset`.
  Shape translated(const Vec3& offset) const;
  /// The point of the shape nearest to `p` (`p` itself when inside).
  Vec3 closestPoint(const Vec3& p) const;
  /// The smallest distance from the centre to the surface in any direction.
  float thickness() const;

  /// True when the shapes overlap or lie closer than `margin`; then `out`
  /// says how deep and which way the first must go to separate.
  bool contact(const Shape& other, float margin, ShapeContact& out) const;
  /// True when the shapes share interior points.
  bool overlaps(const Shape& other) const;
  /// Distance along the ray (unit `direction`) to the first surface within
  /// `maxDistance`, with the surface normal there. A ray that starts inside hits nothing.
  std::optional<float> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                               Vec3& normal) const;
};

}  // namespace soak
