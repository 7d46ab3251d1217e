/*
 * Answers the geometric questions of collision for oriented boxes and capsules: world bounds,
 * nearest points, contact between two shapes, and ray hits. Shape::contact picks a pair test by
 * the two kinds and keeps one convention, a normal from the second shape towards the first. Box
 * against capsule and ray against box are solved in the box's own frame through toLocal and
 * toWorld, while capsules reduce to distances from a core segment. Spheres take the capsule path
 * with a segment of no length, so the segment helpers must cope with that.
 */
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace soak {

// ---------------------------------------------------------------- bounds

bool Bounds::contains(const Vec3& p) const {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
         p.z <= max.z;
}

bool Bounds::intersects(const Bounds& o) const {
  return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
         min.z <= o.max.z && max.z >= o.min.z;
}

// A negative margin shrinks the box; beyond half an edge length it turns min and max around, and
// contains then fails for every point.
Bounds Bounds::expanded(float margin) const {
  Vec3 m{margin, margin, margin};
  return {min - m, max + m};
}

// A default Bounds is the point at the origin, not an empty box, so merging into one pulls the
// origin in.
Bounds Bounds::merged(const Bounds& o) const {
  return {glm::min(min, o.min), glm::max(max, o.max)};
}

// ---------------------------------------------------------------- helpers

namespace {

// Mostly compared with squared lengths, where it stands for a length of 1e-6; the ray and segment
// tests also compare it with single direction components.
constexpr float kTiny = 1e-12f;

// Projects onto the axes, which undoes toWorld only while they are unit and at right angles. It
// turns directions only; for a point, the caller subtracts the box centre first.
Vec3 toLocal(const Shape& box, const Vec3& v) {
  return {glm::dot(v, box.axes[0]), glm::dot(v, box.axes[1]), glm::dot(v, box.axes[2])};
}

Vec3 toWorld(const Shape& box, const Vec3& v) {
  return box.axes[0] * v.x + box.axes[1] * v.y + box.axes[2] * v.z;
}

// Needs h to be non-negative. A point inside comes back unchanged, so its offset from the result
// is exactly zero.
Vec3 clampToBox(const Vec3& p, const Vec3& h) {
  return glm::clamp(p, -h, h);
}

/// Any unit vector at right angles to `v` (which need not be unit).
Vec3 perpendicular(const Vec3& v) {
  // The cross product vanishes for parallel vectors, so X is used unless v lies within about 26
  // degrees of it, and Y otherwise. A zero v has no answer; callers check its length first.
  Vec3 other = std::fabs(v.x) < 0.9f * glm::length(v) ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  return glm::normalize(glm::cross(v, other));
}

/// Closest points c1 on p1..q1 and c2 on p2..q2.
void closestOnSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1,
                       Vec3& c2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) {
    // Two points.
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    // Finds the best s on the endless lines, then the t that goes with it; if t has to be clamped,
    // s is solved again for that end. Example: (0,0,0)-(4,0,0) and (1,3,0)-(1,1,0) give s = 16/64
    // = 0.25 and t = 6/4 = 1.5, clamped to 1, so s = 4/16 = 0.25 and the points are (1,0,0) and
    // (1,1,0).
    float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = glm::dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments: any s works; start from 0 and let t correct it.
      s = denom > 1e-7f * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

/// The closest point on the segment p0..p1 to p.
Vec3 closestOnSegment(const Vec3& p0, const Vec3& p1, const Vec3& p) {
  Vec3 d = p1 - p0;
  float len2 = glm::dot(d, d);
  // Spheres come through here with no length; returning early avoids dividing by zero.
  if (len2 <= kTiny) return p0;
  return p0 + d * std::clamp(glm::dot(p - p0, d) / len2, 0.0f, 1.0f);
}

/// The parameter t in [0, 1] of the point of p0..p1 nearest to the box |x_i| <= h_i,
/// and that squared distance. The distance is a convex piecewise quadratic in t whose
/// pieces change where the segment crosses a face plane; each piece is minimised exactly.
float closestOnSegmentToBox(const Vec3& p0, const Vec3& p1, const Vec3& h, float& distSq) {
  Vec3 d = p1 - p0;
  // Room for both ends plus two face crossings on each of three axes.
  float ts[8];
  int n = 0;
  ts[n++] = 0;
  ts[n++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) <= kTiny) continue;
    for (float side : {-h[i], h[i]}) {
      float t = (side - p0[i]) / d[i];
      if (t > 0 && t < 1) ts[n++] = t;
    }
  }
  for (int i = 1; i < n; ++i)  // at most eight values
    for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
  auto eval = [&](float t) {
    Vec3 q = p0 + d * t;
    Vec3 off = q - clampToBox(q, h);
    return glm::dot(off, off);
  };
  float bestT = 0;
  float best = eval(0);
  for (int k = 0; k + 1 < n; ++k) {
    float ta = ts[k], tb = ts[k + 1];
    if (tb <= ta) continue;
    // No face plane is crossed inside a piece, so its midpoint tells which faces the whole piece
    // lies beyond.
    Vec3 q = p0 + d * (0.5f * (ta + tb));
    float num = 0, den = 0;
    for (int i = 0; i < 3; ++i) {
      float a;
      if (q[i] > h[i]) {
        a = p0[i] - h[i];
      } else if (q[i] < -h[i]) {
        a = p0[i] + h[i];
      } else {
        continue;
      }
      // Beyond a face the offset is a + t * d[i], and the sum of squares is least at t = -num /
      // den. Example: h = (1,1,1) with (0,3,0)-(3,0,0) has a middle piece from 1/3 to 2/3, where
      // num = -3 - 6 = -9 and den = 18, so t = 0.5 and the squared distance is 0.5.
      num += a * d[i];
      den += d[i] * d[i];
    }
    // den stays 0 when the piece is inside the box or runs parallel to the faces it is beyond; the
    // distance is then constant, so the start will do.
    float t = den > kTiny ? std::clamp(-num / den, ta, tb) : ta;
    for (float cand : {t, tb}) {
      float f = eval(cand);
      if (f < best) {
        best = f;
        bestT = cand;
      }
    }
  }
  distSq = best;
  return bestT;
}

bool capsuleCapsule(const Shape& a, const Shape& b, float margin, ShapeContact& out) {
  Vec3 c1, c2;
  closestOnSegments(a.center - a.halfSegment, a.center + a.halfSegment, b.center - b.halfSegment,
                    b.center + b.halfSegment, c1, c2);
  Vec3 d = c1 - c2;
  float dist = glm::length(d);
  // Radii 0.5 and 0.3 with cores 0.7 apart give depth 0.1; at 0.9 apart the depth is -0.1, which
  // still counts as contact with a margin of 0.2.
  float depth = a.radius + b.radius - dist;
  if (depth < -margin) return false;
  Vec3 n;
  if (dist > 1e-6f) {
    n = d / dist;
  } else {
    // The cores cross: any direction across them will do.
    Vec3 across = glm::cross(a.halfSegment, b.halfSegment);
    // A zero cross product means parallel cores or a core without length, so the next choices use
    // whichever core has a direction.
    if (glm::dot(across, across) > kTiny) {
      n = glm::normalize(across);
    } else if (glm::dot(a.halfSegment, a.halfSegment) > kTiny) {
      n = perpendicular(a.halfSegment);
    } else if (glm::dot(b.halfSegment, b.halfSegment) > kTiny) {
      n = perpendicular(b.halfSegment);
    } else {
      n = {0, 1, 0};
    }
  }
  out.normal = n;
  out.depth = depth;
  // Halfway between the two surface points along the normal, whether they overlap or leave a gap.
  out.point = ((c1 - n * a.radius) + (c2 + n * b.radius)) * 0.5f;
  return true;
}

/// Box against capsule; the normal points from the box towards the capsule.
bool boxCapsule(const Shape& box, const Shape& cap, float margin, ShapeContact& out) {
  const Vec3& h = box.halfExtents;
  // In this frame the box is centred on the origin with its faces along the axes, as
  // closestOnSegmentToBox expects.
  Vec3 lc = toLocal(box, cap.center - box.center);
  Vec3 ls = toLocal(box, cap.halfSegment);
  Vec3 p0 = lc - ls, p1 = lc + ls;
  float distSq = 0;
  float t = closestOnSegmentToBox(p0, p1, h, distSq);
  // A squared limit, so a distance of 1e-5; below it, dividing by dist would give no dependable
  // normal.
  if (distSq > 1e-10f) {
    // The core is outside the box: the nearest points give the exact answer.
    float dist = std::sqrt(distSq);
    float depth = cap.radius - dist;
    if (depth < -margin) return false;
    Vec3 q = p0 + (p1 - p0) * t;
    Vec3 p = clampToBox(q, h);
    Vec3 n = (q - p) / dist;
    out.normal = toWorld(box, n);
    out.depth = depth;
    out.point = box.center + toWorld(box, (p + (q - n * cap.radius)) * 0.5f);
    return true;
  }
  // The core runs through the box: separate along the axis of least overlap.
  Vec3 axes[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  int count = 3;
  float segLen = glm::length(ls);
  if (segLen > 1e-6f) {
    Vec3 u = ls / segLen;
    for (int i = 0; i < 3; ++i) {
      Vec3 c = glm::cross(u, axes[i]);
      float len = glm::length(c);
      // A core nearly parallel to a box axis gives a cross product too short to have a reliable
      // direction, so it is left out.
      if (len > 1e-4f) axes[count++] = c / len;
    }
  }
  float best = std::numeric_limits<float>::infinity();
  Vec3 bestN{0, 1, 0};
  for (int i = 0; i < count; ++i) {
    const Vec3& L = axes[i];
    float boxR = h.x * std::fabs(L.x) + h.y * std::fabs(L.y) + h.z * std::fabs(L.z);
    float capR = cap.radius + std::fabs(glm::dot(ls, L));
    float dist = glm::dot(lc, L);
    // Example: h.x = 1, radius 0.5, centre at x = 0.8 and a core along y. On the x axis the
    // overlap is 1 + 0.5 - 0.8 = 0.7, and the capsule leaves along +x.
    float overlap = boxR + capR - std::fabs(dist);
    if (overlap < best) {
      best = overlap;
      bestN = dist >= 0 ? L : -L;
    }
  }
  out.normal = toWorld(box, bestN);
  out.depth = best;
  out.point = box.center + toWorld(box, clampToBox(closestOnSegment(p0, p1, Vec3{0, 0, 0}), h));
  return true;
}

/// Separating-axis test of two boxes; the normal points from b towards a.
bool boxBox(const Shape& a, const Shape& b, float margin, ShapeContact& out) {
  Vec3 between = b.center - a.center;
  float best = std::numeric_limits<float>::infinity();
  Vec3 bestN{0, 1, 0};
  // Returns false as soon as an axis shows a gap wider than the margin, which settles the whole
  // test. Otherwise it keeps the axis of least overlap, turned to point from b to a.
  auto test = [&](Vec3 L, float bias) {
    float len = glm::length(L);
    if (len < 1e-5f) return true;  // parallel edges: covered by the face axes
    L /= len;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.halfExtents[i] * std::fabs(glm::dot(a.axes[i], L));
      rb += b.halfExtents[i] * std::fabs(glm::dot(b.axes[i], L));
    }
    float dist = glm::dot(between, L);
    float overlap = ra + rb - std::fabs(dist);
    if (overlap < -margin) return false;
    // The bias only handicaps the comparison; the stored depth is the true overlap.
    if (overlap + bias < best) {
      best = overlap;
      bestN = dist >= 0 ? -L : L;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axes[i], 0) || !test(b.axes[i], 0)) return false;
  // Edge axes win only when clearly shallower, so that resting boxes push out along faces.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(a.axes[i], b.axes[j]), 1e-4f)) return false;
  out.normal = bestN;
  out.depth = best;
  // A single point stands for the whole contact, even when two faces lie flat on each other.
  out.point = (a.closestPoint(b.center) + b.closestPoint(a.center)) * 0.5f;
  return true;
}

// Needs a unit d, which makes the leading factor of the quadratic 1. Only the nearer root counts,
// so a start inside the sphere gives a negative t and no hit. From (0,0,-5) along +z to a unit
// sphere at the origin, b = -5 and disc = 25 - 24 = 1, so t = 4.
std::optional<float> raySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, Vec3& n) {
  Vec3 oc = o - c;
  float b = glm::dot(oc, d);
  float disc = b * b - (glm::dot(oc, oc) - r * r);
  if (disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t < 0) return std::nullopt;
  // With radius 0 there is no surface direction, so the normal faces back along the ray.
  n = r > 0 ? (o + d * t - c) / r : -d;
  return t;
}

}  // namespace

// ---------------------------------------------------------------- shapes

Shape Shape::box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
  Shape s;
  s.kind = Kind::Box;
  s.center = center;
  // The rotation must be a unit quaternion, since the other methods take the axes as unit length.
  s.axes[0] = rotation * Vec3{1, 0, 0};
  s.axes[1] = rotation * Vec3{0, 1, 0};
  s.axes[2] = rotation * Vec3{0, 0, 1};
  s.halfExtents = halfExtents;
  return s;
}

Shape Shape::capsule(const Vec3& center, const Vec3& halfSegment, float radius) {
  Shape s;
  s.kind = Kind::Capsule;
  s.center = center;
  s.halfSegment = halfSegment;
  s.radius = radius;
  return s;
}

Shape Shape::sphere(const Vec3& center, float radius) {
  return capsule(center, Vec3{0, 0, 0}, radius);
}

Bounds Shape::bounds() const {
  Vec3 ext;
  if (kind == Kind::Box) {
    // Taking absolute values adds up each axis's furthest reach, so no corners need visiting. A
    // box of half extents 1 turned 45 degrees about z reaches about 1.414 in x and y.
    ext = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
          glm::abs(axes[2]) * halfExtents.z;
  } else {
    ext = glm::abs(halfSegment) + Vec3{radius, radius, radius};
  }
  return {center - ext, center + ext};
}

Shape Shape::translated(const Vec3& offset) const {
  Shape s = *this;
  s.center += offset;
  return s;
}

Vec3 Shape::closestPoint(const Vec3& p) const {
  if (kind == Kind::Box)
    return center + toWorld(*this, clampToBox(toLocal(*this, p - center), halfExtents));
  Vec3 c = closestOnSegment(center - halfSegment, center + halfSegment, p);
  Vec3 d = p - c;
  float dist = glm::length(d);
  // The division is reached only when dist exceeds the radius, so dist is not zero.
  return dist <= radius ? p : c + d * (radius / dist);
}

float Shape::thickness() const {
  if (kind == Kind::Capsule) return radius;
  return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
}

bool Shape::contact(const Shape& other, float margin, ShapeContact& out) const {
  if (kind == Kind::Capsule && other.kind == Kind::Capsule)
    return capsuleCapsule(*this, other, margin, out);
  if (kind == Kind::Box && other.kind == Kind::Box) return boxBox(*this, other, margin, out);
  // boxCapsule gives a normal from box to capsule. With the box first that is the wrong way round
  // for this method's convention, hence the flip; with the capsule first it already fits.
  if (kind == Kind::Box) {
    if (!boxCapsule(*this, other, margin, out)) return false;
    out.normal = -out.normal;
    return true;
  }
  return boxCapsule(other, *this, margin, out);
}

bool Shape::overlaps(const Shape& other) const {
  ShapeContact c;
  // With margin 0, contact still accepts shapes that just touch at depth 0; the second test leaves
  // those out.
  return contact(other, 0, c) && c.depth > 0;
}

std::optional<float> Shape::raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                                    Vec3& normal) const {
  if (kind == Kind::Box) {
    Vec3 o = toLocal(*this, origin - center);
    Vec3 d = toLocal(*this, dir);
    const Vec3& h = halfExtents;
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z)
      return std::nullopt;
    // Each pair of faces limits the ray to an interval. The ray enters the box at the latest entry
    // and leaves at the earliest exit, and the face entered last gives the normal. From (-3,0.5,0)
    // along +x with half extents 1, x gives 2 to 4, so the hit is at 2 with normal (-1,0,0).
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    Vec3 n{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(d[i]) <= kTiny) {
        // A ray parallel to these faces misses if it starts outside them; otherwise they set no
        // limit.
        if (std::fabs(o[i]) > h[i]) return std::nullopt;
        continue;
      }
      float t1 = (-h[i] - o[i]) / d[i];
      float t2 = (h[i] - o[i]) / d[i];
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > tNear) {
        tNear = t1;
        n = Vec3{0, 0, 0};
        n[i] = d[i] > 0 ? -1.0f : 1.0f;
      }
      tFar = std::min(tFar, t2);
    }
    if (tNear > tFar || tNear < 0 || tNear > maxDistance) return std::nullopt;
    normal = toWorld(*this, n);
    return tNear;
  }

  Vec3 a = center - halfSegment, b = center + halfSegment;
  if (glm::length(origin - closestOnSegment(a, b, origin)) <= radius) return std::nullopt;
  float best = std::numeric_limits<float>::infinity();
  float len = 2 * glm::length(halfSegment);
  if (len > 1e-6f) {
    // The round side: an infinite cylinder cut to the segment's length.
    Vec3 u = halfSegment * (2 / len);
    Vec3 oa = origin - a;
    // Removing the part along the core leaves the flat problem of a line against a circle.
    Vec3 dPerp = dir - u * glm::dot(dir, u);
    Vec3 oPerp = oa - u * glm::dot(oa, u);
    float A = glm::dot(dPerp, dPerp);
    // A ray along the core cannot enter through the side, so only the ends are tried.
    if (A > kTiny) {
      float B = 2 * glm::dot(oPerp, dPerp);
      float C = glm::dot(oPerp, oPerp) - radius * radius;
      float disc = B * B - 4 * A * C;
      if (disc >= 0) {
        float t = (-B - std::sqrt(disc)) / (2 * A);
        float s = glm::dot(oa + dir * t, u);
        // A hit past either end of the segment is not on the capsule's side; the end spheres
        // decide there.
        if (t >= 0 && s >= 0 && s <= len) {
          best = t;
          normal = glm::normalize(oPerp + dPerp * t);
        }
      }
    }
  }
  // Both spheres are tested whole. Parts of them lie inside the cylinder, but the ray starts
  // outside the capsule, so the smallest distance is its outer surface.
  for (const Vec3& end : {a, b}) {
    Vec3 n;
    if (auto t = raySphere(origin, dir, end, radius, n); t && *t < best) {
      best = *t;
      normal = n;
    }
  }
  // The normal may already be written when this fails, so it means something only when a distance
  // is returned.
  if (std::isinf(best) || best > maxDistance) return std::nullopt;
  return best;
}

}  // namespace soak
