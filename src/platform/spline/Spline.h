#pragma once
// A smooth path through control points, measured by distance along it.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace soak {

template <class C>
class TypeBuilder;

/// How the curve passes through its control points.
enum class SplineCurve {
  Centripetal,  ///< Catmull-Rom with centripetal knots: no loops or cusps where spacing is uneven
  Uniform,      ///< Catmull-Rom with evenly spaced knots
  Linear,       ///< straight lines from point to point
};

/// One point of a path: where it is, which way the path runs, and how far along it lies.
struct SplineSample {
  Vec3 position{0, 0, 0};  ///< world position
  Vec3 tangent{0, 0, 1};   ///< unit direction of travel (the path's forward)
  Vec3 up{0, 1, 0};        ///< unit up, square to the tangent
  double distance = 0;     ///< distance along the path from its start
  double percent = 0;      ///< distance divided by the length, 0..1
};

/// A path through control points kept in the object's local space; it moves,
/// turns and scales with its object. Two points give a straight line. Queries
/// work in world space and in distance along the path; a distance table is
/// rebuilt whenever the points or the object's placement change.
class Spline : public Component {
  SOAK_COMPONENT(Spline)

  Spline() = default;
  /// A path through `localPoints`, optionally closed into a loop.
  explicit Spline(std::vector<Vec3> localPoints, bool closed = false,
                  SplineCurve curve = SplineCurve::Centripetal);

  /// Replaces every control point (local space). Throws std::invalid_argument on a non-finite one.
  void setPoints(std::vector<Vec3> localPoints);
  /// Moves one control point. Throws std::out_of_range for a bad index.
  void setPoint(std::size_t index, const Vec3& localPoint);
  /// Appends a control point at the end of the path.
  void addPoint(const Vec3& localPoint);
  /// The control points in local space.
  const std::vector<Vec3>& points() const { return points_; }
  /// World position of control point `index`. Throws std::out_of_range for a bad index.
  Vec3 worldPoint(std::size_t index) const;

  /// A closed path loops from its last point back to its first (needs three points or more).
  bool closed() const { return closed_; }
  /// Opens or closes the path.
  void setClosed(bool closed);
  /// How the curve passes through the points (centripetal Catmull-Rom by default).
  SplineCurve curve() const { return curve_; }
  /// Changes how the curve passes through the points.
  void setCurve(SplineCurve curve);

  /// Length of the path in world units (0 with fewer than two distinct points).
  double length() const;
  /// True when the path is a real loop: closed and with three or more distinct points.
  bool loops() const;
  /// A distance brought onto the path: clamped to 0..length, or wrapped round a loop.
  double clampDistance(double distance) const;
  /// The point at `distance` along the path (clamped, or wrapped on a loop).
  /// Throws std::invalid_argument for a non-finite distance.
  SplineSample evaluate(double distance) const;
  /// The point at `percent` (0..1) of the length.
  SplineSample evaluatePercent(double percent) const;
  /// The point of the path nearest to `worldPoint`; on equal distances the earlier one.
  SplineSample project(const Vec3& worldPoint) const;

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<Spline>& t);

 private:
  // C(u) = ((a u + b) u + c) u + d for u in 0..1, in world space.
  struct Segment {
    glm::dvec3 a, b, c, d;
  };
  // A short stretch of one segment, the unit of the distance table.
  struct Interval {
    double s0, s1;  // distance along the path at both ends
    double u0, u1;  // curve parameter at both ends
    glm::dvec3 p0, p1;
    std::uint32_t segment;
  };

  void markDirty() { dirty_ = true; }
  void ensureBuilt() const;
  void rebuild(const Mat4& toWorld) const;
  double arcLength(const Segment& s, double u0, double u1) const;
  double parameterAt(const Interval& iv, double along) const;
  double nearestParameter(const Interval& iv, const glm::dvec3& p) const;
  SplineSample sampleAt(std::uint32_t segment, double u, double distance) const;
  SplineSample degenerateSample() const;

  std::vector<Vec3> points_;
  bool closed_ = false;
  SplineCurve curve_ = SplineCurve::Centripetal;

  // Distance table, rebuilt on demand from the world positions of the points.
  mutable bool dirty_ = true;
  mutable Mat4 builtFor_{1.0f};
  mutable std::vector<glm::dvec3> world_;
  mutable std::vector<Segment> segments_;
  mutable std::vector<Interval> intervals_;
  mutable double length_ = 0;
  mutable bool loops_ = false;
  mutable glm::dvec3 up_{0, 1, 0};
  mutable glm::dvec3 right_{1, 0, 0};
  mutable glm::dvec3 forward_{0, 0, 1};
};

}  // namespace soak
