/*
 * Stores polygons as corner rings and answers point, line and path queries on their union. The
 * point tests combine a crossing count with distances to the edges, and segmentWalkable builds on
 * them by testing midpoints between edge crossings. findPath tries the straight line first, then
 * searches a visibility graph of inset corners that buildGraph makes lazily. Const queries write
 * to shared mutable buffers, so two threads must not query one region at the same time.
 */
#include "platform/nav/WalkableRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Format.h"

namespace soak {

namespace {

using Point = WalkableRegion::Point;

// The z component of the 3D cross product: zero for parallel vectors, positive when `b` lies
// counterclockwise of `a`.
double cross(Point a, Point b) {
  return a.x * b.y - a.y * b.x;
}

// Projects `p` onto the line and clamps to its ends. For a = (0, 0), b = (2, 0), p = (3, 1), t is
// 6 / 4 = 1.5, clamped to 1, which gives (2, 0). A zero-length edge yields `a` rather than a
// division by zero.
Point nearestOnSegment(Point p, Point a, Point b) {
  Point e = b - a;
  double ee = glm::dot(e, e);
  double t = ee > 0 ? std::clamp(glm::dot(p - a, e) / ee, 0.0, 1.0) : 0.0;
  return a + e * t;
}

// Shoelace formula, positive for counterclockwise rings. The unit square (0,0), (1,0), (1,1),
// (0,1) sums 0 + 1 + 1 + 0 = 2 and gives 1.
double signedArea(const std::vector<Point>& ring) {
  double sum = 0;
  for (std::size_t i = 0, n = ring.size(); i < n; ++i) sum += cross(ring[i], ring[(i + 1) % n]);
  return 0.5 * sum;
}

bool insidePolygon(const std::vector<Point>& ring, Point p) {
  // Crossing count of a ray towards +x.
  bool inside = false;
  for (std::size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
    Point a = ring[i], b = ring[j];
    // One end counts as above only when strictly higher, so a ray through a shared corner is not
    // counted twice by edges passing through it. Horizontal edges fail the test, which keeps the
    // division below away from zero.
    if ((a.y > p.y) != (b.y > p.y)) {
      double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

}  // namespace

void WalkableRegion::clear() {
  polygons_.clear();
  graphBuilt_ = false;
}

void WalkableRegion::addPolygon(std::vector<Point> corners) {
  if (corners.size() < 3)
    format::throwInvalidArgument(
        {"WalkableRegion::addPolygon: a polygon needs three corners or more"});
  for (const Point& c : corners)
    if (!std::isfinite(c.x) || !std::isfinite(c.y))
      format::throwInvalidArgument({"WalkableRegion::addPolygon: a corner is not finite"});
  if (std::fabs(signedArea(corners)) < 1e-9)
    format::throwInvalidArgument({"WalkableRegion::addPolygon: the polygon has no area"});
  polygons_.push_back(std::move(corners));
  // Any change of polygons makes the corner graph stale; the next findPath that needs it rebuilds
  // it.
  graphBuilt_ = false;
}

bool WalkableRegion::insideAny(Point p) const {
  for (const auto& ring : polygons_)
    if (insidePolygon(ring, p)) return true;
  return false;
}

bool WalkableRegion::contains(Point p) const {
  if (insideAny(p)) return true;
  const double tol2 = kEdgeTolerance * kEdgeTolerance;
  for (const auto& ring : polygons_)
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
      Point q = nearestOnSegment(p, ring[i], ring[(i + 1) % n]) - p;
      if (glm::dot(q, q) <= tol2) return true;
    }
  return false;
}

Point WalkableRegion::nearest(Point p) const {
  if (insideAny(p)) return p;
  Point best = p;
  double bestD2 = std::numeric_limits<double>::infinity();
  for (const auto& ring : polygons_)
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
      Point q = nearestOnSegment(p, ring[i], ring[(i + 1) % n]);
      Point d = q - p;
      double d2 = glm::dot(d, d);
      if (d2 < bestD2) {
        bestD2 = d2;
        best = q;
      }
    }
  return best;
}

bool WalkableRegion::segmentWalkable(Point a, Point b) const {
  if (!contains(a) || !contains(b)) return false;
  // Split the line wherever it meets an edge; between two meetings it is
  // either all inside the union or all outside, so one midpoint tells.
  hits_.clear();
  hits_.push_back(0.0);
  hits_.push_back(1.0);
  const Point d = b - a;
  for (const auto& ring : polygons_)
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
      Point c = ring[i], e = ring[(i + 1) % n] - c;
      double den = cross(d, e);
      if (std::fabs(den) < 1e-15) continue;  // parallel: the midpoints decide
      Point ac = c - a;
      double t = cross(ac, e) / den, u = cross(ac, d) / den;
      // Only crossings strictly inside the line split it, since 0 and 1 are already in the list.
      if (t > 0 && t < 1 && u >= 0 && u <= 1) hits_.push_back(t);
    }
  std::sort(hits_.begin(), hits_.end());
  for (std::size_t i = 1; i < hits_.size(); ++i) {
    // Lines through a shared corner meet several edges at nearly the same t; such slivers are too
    // short to test.
    if (hits_[i] - hits_[i - 1] < 1e-12) continue;
    if (!contains(a + d * (0.5 * (hits_[i] + hits_[i - 1])))) return false;
  }
  return true;
}

void WalkableRegion::buildGraph() const {
  graphBuilt_ = true;
  nodes_.clear();
  for (const auto& ring : polygons_) {
    // Flips the normals for clockwise rings so that they point inwards for either winding. At
    // corner (0,0) of a counterclockwise unit square the edges (0,-1) and (1,0) give normals (1,0)
    // and (0,1), so the node lies along the diagonal at about (0.035, 0.035).
    const double winding = signedArea(ring) > 0 ? 1.0 : -1.0;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
      Point prev = ring[(i + n - 1) % n], at = ring[i], next = ring[(i + 1) % n];
      // Inward normals of both edges; their sum points into the corner's inside.
      Point e1 = at - prev, e2 = next - at;
      if (glm::length(e1) < 1e-12 || glm::length(e2) < 1e-12) continue;
      Point n1 = Point(-e1.y, e1.x) * (winding / glm::length(e1));
      Point n2 = Point(-e2.y, e2.x) * (winding / glm::length(e2));
      Point dir = n1 + n2;
      if (glm::length(dir) < 1e-9) continue;  // a needle point
      Point node = at + glm::normalize(dir) * kCornerInset;
      // In a polygon thinner than the inset, the shifted corner can land outside; it is then left
      // out of the graph.
      if (insideAny(node)) nodes_.push_back(node);
    }
  }
  const std::size_t n = nodes_.size();
  sees_.assign(n * n, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (segmentWalkable(nodes_[i], nodes_[j])) sees_[i * n + j] = sees_[j * n + i] = 1;
}

bool WalkableRegion::findPath(Point from, Point to, std::vector<Point>& corners) const {
  corners.clear();
  if (segmentWalkable(from, to)) {
    corners.push_back(to);
    return true;
  }
  if (!graphBuilt_) buildGraph();
  const std::size_t n = nodes_.size();
  startSees_.assign(n, 0);
  goalSees_.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    startSees_[i] = segmentWalkable(from, nodes_[i]) ? 1 : 0;
    goalSees_[i] = segmentWalkable(nodes_[i], to) ? 1 : 0;
  }
  // Shortest path over the corners (a plain O(n^2) search: islands have few corners).
  const double inf = std::numeric_limits<double>::infinity();
  cost_.assign(n, inf);
  from_.assign(n, -1);
  done_.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i)
    if (startSees_[i]) cost_[i] = glm::length(nodes_[i] - from);
  double bestGoal = inf;
  int last = -1;
  for (;;) {
    std::size_t pick = n;
    for (std::size_t i = 0; i < n; ++i)
      if (!done_[i] && cost_[i] < inf && (pick == n || cost_[i] < cost_[pick])) pick = i;
    // Costs are settled in rising order, so once the cheapest open node costs as much as the best
    // complete path, no later node can improve it.
    if (pick == n || cost_[pick] >= bestGoal) break;
    done_[pick] = 1;
    if (goalSees_[pick]) {
      double total = cost_[pick] + glm::length(to - nodes_[pick]);
      if (total < bestGoal) {
        bestGoal = total;
        last = static_cast<int>(pick);
      }
    }
    for (std::size_t j = 0; j < n; ++j) {
      if (done_[j] || !sees_[pick * n + j]) continue;
      double c = cost_[pick] + glm::length(nodes_[j] - nodes_[pick]);
      if (c < cost_[j]) {
        cost_[j] = c;
        from_[j] = static_cast<int>(pick);
      }
    }
  }
  if (last < 0) return false;
  // Walks back from the last corner to the first, whose predecessor is -1, hence the reversal
  // afterwards.
  for (int i = last; i >= 0; i = from_[static_cast<std::size_t>(i)])
    corners.push_back(nodes_[static_cast<std::size_t>(i)]);
  std::reverse(corners.begin(), corners.end());
  corners.push_back(to);
  return true;
}

}  // namespace soak
