/*
 * Turns control points into a curve that can be asked for a position by distance, or for the
 * distance nearest to a position. Setters only store local data and mark it dirty; the first query
 * afterwards, or after the object has moved, rebuilds world points, then cubic segments, then a
 * table of short stretches with running lengths. Queries pick a stretch from that table and refine
 * inside it with Newton steps on the exact cubic. The cached state is changed from const methods,
 * so a query must call ensureBuilt() before it reads the table. The work is done in doubles, and
 * only the returned samples are floats.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace soak {

namespace {

// The distance table keeps stretches about this long: short enough for the
// nearest-point search to start next to the answer, long enough to stay small.
constexpr double kIntervalLength = 2.0;
// Limits on stretches per segment. A segment 3 units long asks for ceil(3 / 2) = 2 and gets 4, so
// that even a short, sharply bent one is divided; the upper limit takes effect beyond 4096 units.
constexpr std::uint32_t kMinIntervals = 4;
constexpr std::uint32_t kMaxIntervals = 2048;
// Points closer than this (a tenth of a millimetre) count as one point.
constexpr double kSamePoint = 1e-4;

// Five-point Gauss-Legendre rule on [-1, 1]: exact for polynomials up to degree 9,
// so the arc length of a short cubic stretch comes out to far below a millimetre.
constexpr double kGaussX[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                               0.9061798459386640};
// The weights add up to 2, the width of [-1, 1], which is why arcLength() scales its sum by half
// the width of the range.
constexpr double kGaussW[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                               0.2369268850561891, 0.2369268850561891};

// Points pass this test before they are stored, since a single NaN would spread through the
// running length into every later stretch.
bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Evaluates a cubic by Horner's scheme: d is the position at u = 0 and a + b + c + d the position
// at u = 1.
glm::dvec3 position(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c,
                    const glm::dvec3& d, double u) {
  return ((a * u + b) * u + c) * u + d;
}

Vec3 toFloat(const glm::dvec3& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

glm::dvec3 toDouble(const Vec3& v) {
  return {v.x, v.y, v.z};
}

}  // namespace

Spline::Spline(std::vector<Vec3> localPoints, bool closed, SplineCurve curve)
    : closed_(closed), curve_(curve) {
  setPoints(std::move(localPoints));
}

// All points are checked before any is stored, so a throw leaves the old path in place.
void Spline::setPoints(std::vector<Vec3> localPoints) {
  for (std::size_t i = 0; i < localPoints.size(); ++i)
    if (!finite(localPoints[i]))
      format::throwInvalidArgument(
          {"Spline::setPoints: point ", std::to_string(i), " is not finite"});
  points_ = std::move(localPoints);
  markDirty();
}

void Spline::setPoint(std::size_t index, const Vec3& localPoint) {
  if (index >= points_.size())
    format::throwOutOfRange({"Spline::setPoint: index ", std::to_string(index),
                             " is out of range for ", std::to_string(points_.size()), " points"});
  if (!finite(localPoint)) format::throwInvalidArgument({"Spline::setPoint: point is not finite"});
  points_[index] = localPoint;
  markDirty();
}

void Spline::addPoint(const Vec3& localPoint) {
  if (!finite(localPoint)) format::throwInvalidArgument({"Spline::addPoint: point is not finite"});
  points_.push_back(localPoint);
  markDirty();
}

Vec3 Spline::worldPoint(std::size_t index) const {
  if (index >= points_.size())
    format::throwOutOfRange({"Spline::worldPoint: index ", std::to_string(index),
                             " is out of range for ", std::to_string(points_.size()), " points"});
  return transform().transformPoint(points_[index]);
}

void Spline::setClosed(bool closed) {
  if (closed_ == closed) return;
  closed_ = closed;
  markDirty();
}

void Spline::setCurve(SplineCurve curve) {
  if (curve_ == curve) return;
  curve_ = curve;
  markDirty();
}

double Spline::length() const {
  ensureBuilt();
  return length_;
}

bool Spline::loops() const {
  ensureBuilt();
  return loops_;
}

// With a length of 10, a loop maps 12 to 2, -3 to 7 and 10 to 0, while an open path maps 12 to 10
// and -3 to 0.
double Spline::clampDistance(double distance) const {
  ensureBuilt();
  if (length_ <= 0) return 0;
  if (loops_) {
    double d = std::fmod(distance, length_);
    if (d < 0) d += length_;
    // Adding the length to a tiny negative remainder can round to the length itself, which on a
    // loop is the start.
    return d >= length_ ? 0 : d;
  }
  return std::clamp(distance, 0.0, length_);
}

// ------------------------------------------------------------------ building

void Spline::ensureBuilt() const {
  // Comparing the whole matrix catches any move, turn or scaling of the object or its parents
  // without being told of it. The table is in world space, so scaling changes the length too.
  Mat4 toWorld = transform().localToWorld();
  if (!dirty_ && toWorld == builtFor_) return;
  rebuild(toWorld);
}

void Spline::rebuild(const Mat4& toWorld) const {
  dirty_ = false;
  builtFor_ = toWorld;
  // Containers are cleared, not freed, so that a path on a moving object
  // rebuilds without allocating once it has reached its size.
  world_.clear();
  segments_.clear();
  intervals_.clear();
  length_ = 0;

  // A w of 0 leaves out the translation, so these are directions. An axis scaled to nothing cannot
  // be normalized and falls back to the world axis.
  glm::dvec3 up = toDouble(Vec3(toWorld * Vec4(0, 1, 0, 0)));
  glm::dvec3 right = toDouble(Vec3(toWorld * Vec4(1, 0, 0, 0)));
  glm::dvec3 forward = toDouble(Vec3(toWorld * Vec4(0, 0, 1, 0)));
  up_ = glm::length(up) > 1e-12 ? glm::normalize(up) : glm::dvec3(0, 1, 0);
  right_ = glm::length(right) > 1e-12 ? glm::normalize(right) : glm::dvec3(1, 0, 0);
  forward_ = glm::length(forward) > 1e-12 ? glm::normalize(forward) : glm::dvec3(0, 0, 1);

  // Neighbouring points that coincide are merged because the tangent formulas divide by the knot
  // spacing between them. Each point is compared with the last one kept, so repeats further apart
  // on the path survive.
  for (const Vec3& p : points_) {
    glm::dvec3 w = toDouble(Vec3(toWorld * Vec4(p, 1)));
    if (world_.empty() || glm::length(w - world_.back()) > kSamePoint) world_.push_back(w);
  }
  // A loop whose last point repeats its first is the same loop without it.
  if (closed_ && world_.size() >= 3 && glm::length(world_.back() - world_.front()) <= kSamePoint)
    world_.pop_back();
  const std::size_t n = world_.size();
  // A loop needs three distinct points. Closing A, B, A leaves only A and B once the repeat is
  // dropped, and that path is treated as open.
  loops_ = closed_ && n >= 3;
  // Leaves the table empty and the length 0; evaluate() and project() take that as the sign to use
  // degenerateSample().
  if (n < 2) return;

  // A loop has one more segment, from the last point back to the first: four points give 4
  // segments closed and 3 open.
  const std::size_t count = loops_ ? n : n - 1;
  const bool straight = curve_ == SplineCurve::Linear || n == 2;
  auto at = [&](std::ptrdiff_t i) -> glm::dvec3 {
    const auto sn = static_cast<std::ptrdiff_t>(n);
    // The remainder of a negative index is negative in C++, hence the second step: with 4 points,
    // -1 becomes 3.
    if (loops_) return world_[static_cast<std::size_t>(((i % sn) + sn) % sn)];
    // Past either end the path carries straight on, so the ends have no kink.
    if (i < 0) return 2.0 * world_[0] - world_[1];
    if (i >= sn) return 2.0 * world_[n - 1] - world_[n - 2];
    return world_[static_cast<std::size_t>(i)];
  };
  // Centripetal spacing is the square root of the distance, so points 4 units apart are 2 knots
  // apart; uniform spacing ignores distance.
  auto knot = [&](const glm::dvec3& a, const glm::dvec3& b) {
    return curve_ == SplineCurve::Uniform ? 1.0 : std::sqrt(glm::length(b - a));
  };

  for (std::size_t i = 0; i < count; ++i) {
    const auto si = static_cast<std::ptrdiff_t>(i);
    glm::dvec3 p1 = at(si), p2 = at(si + 1);
    Segment s;
    if (straight) {
      s = {glm::dvec3(0), glm::dvec3(0), p2 - p1, p1};
    } else {
      glm::dvec3 p0 = at(si - 1), p3 = at(si + 2);
      double d01 = knot(p0, p1), d12 = knot(p1, p2), d23 = knot(p2, p3);
      // Catmull-Rom tangents for these knots, in Hermite form over u = 0..1.
      glm::dvec3 m1 = d12 * ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12);
      // The factor d12 converts a slope per knot into a slope per u. With uniform knots the start
      // tangent reduces to (p2 - p0) / 2 and this one to (p3 - p1) / 2.
      glm::dvec3 m2 = d12 * ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23);
      // The coefficients make the cubic pass p1 with slope m1 at u = 0 and p2 with slope m2 at u =
      // 1. The next segment starts with the same knots around p2, so the direction carries over.
      s = {2.0 * p1 - 2.0 * p2 + m1 + m2, -3.0 * p1 + 3.0 * p2 - 2.0 * m1 - m2, m1, p1};
    }
    segments_.push_back(s);

    // This first measurement only decides how many stretches to make: 9 units give ceil(4.5) = 5.
    // They are equal in u, not in length.
    double approx = arcLength(s, 0, 1);
    auto k = static_cast<std::uint32_t>(std::ceil(approx / kIntervalLength));
    k = std::clamp(k, kMinIntervals, kMaxIntervals);
    const auto seg = static_cast<std::uint32_t>(i);
    double u0 = 0;
    glm::dvec3 q0 = s.d;
    for (std::uint32_t j = 1; j <= k; ++j) {
      double u1 = j == k ? 1.0 : static_cast<double>(j) / k;
      glm::dvec3 q1 = position(s.a, s.b, s.c, s.d, u1);
      double len = arcLength(s, u0, u1);
      // Each stretch starts at exactly the running length where the one before ended, across
      // segments as well. The search in evaluate() relies on these ends being in ascending order.
      intervals_.push_back({length_, length_ + len, u0, u1, q0, q1, seg});
      length_ += len;
      u0 = u1;
      q0 = q1;
    }
  }
}

// Integrates speed over u. On a straight segment 10 long, from 0 to 0.5, the weighted speeds sum
// to 20 and half the width is 0.25, giving 5.
double Spline::arcLength(const Segment& s, double u0, double u1) const {
  const double half = 0.5 * (u1 - u0), mid = 0.5 * (u1 + u0);
  double sum = 0;
  for (int i = 0; i < 5; ++i) {
    double u = mid + half * kGaussX[i];
    glm::dvec3 v = (3.0 * s.a * u + 2.0 * s.b) * u + s.c;
    sum += kGaussW[i] * glm::length(v);
  }
  return sum * half;
}

// ------------------------------------------------------------------ queries

double Spline::parameterAt(const Interval& iv, double along) const {
  const double span = iv.s1 - iv.s0;
  if (span <= 0) return iv.u0;
  const Segment& s = segments_[iv.segment];
  // The first guess assumes constant speed across the stretch.
  double u = iv.u0 + (iv.u1 - iv.u0) * std::clamp(along / span, 0.0, 1.0);
  // Newton steps on arc length: the linear guess is already close on a short stretch.
  for (int i = 0; i < 6; ++i) {
    // f is how far u overshoots the wanted length, and its derivative is the speed: 0.5 too far at
    // speed 10 moves u back by 0.05.
    double f = arcLength(s, iv.u0, u) - along;
    glm::dvec3 v = (3.0 * s.a * u + 2.0 * s.b) * u + s.c;
    double speed = glm::length(v);
    // Where the curve all but stops, the division would throw u far off, so the current value is
    // kept.
    if (speed < 1e-12) break;
    double next = std::clamp(u - f / speed, iv.u0, iv.u1);
    bool done = std::fabs(next - u) < 1e-14;
    u = next;
    if (done) break;
  }
  return u;
}

double Spline::nearestParameter(const Interval& iv, const glm::dvec3& p) const {
  const Segment& s = segments_[iv.segment];
  // g(u) is half the slope of the squared distance; its root in the stretch is the nearest point.
  auto g = [&](double u, double* slope) {
    glm::dvec3 c = position(s.a, s.b, s.c, s.d, u) - p;
    glm::dvec3 d1 = (3.0 * s.a * u + 2.0 * s.b) * u + s.c;
    glm::dvec3 d2 = 6.0 * s.a * u + 2.0 * s.b;
    // The derivative of g, needed only for Newton steps; the checks at the two ends pass null to
    // skip it.
    if (slope) *slope = glm::dot(d2, c) + glm::dot(d1, d1);
    return glm::dot(d1, c);
  };
  double lo = iv.u0, hi = iv.u1;
  double glo = g(lo, nullptr), ghi = g(hi, nullptr);
  if (!(glo < 0 && ghi > 0)) {
    // No minimum inside: the nearer end wins.
    double dlo = glm::length(position(s.a, s.b, s.c, s.d, lo) - p);
    double dhi = glm::length(position(s.a, s.b, s.c, s.d, hi) - p);
    return dlo <= dhi ? lo : hi;
  }
  // Newton's method kept inside a shrinking bracket, halving when a step leaves it.
  double u = 0.5 * (lo + hi);
  // If every step only halved, a stretch 0.25 wide would be below 1e-14 after 45 passes, so sixty
  // leave room to spare.
  for (int i = 0; i < 60; ++i) {
    double slope = 0;
    double gu = g(u, &slope);
    if (gu < 0)
      lo = u;
    else
      hi = u;
    // A slope of zero or less means the squared distance is not curving upwards here, and a Newton
    // step could head for a maximum; the middle of the bracket is taken instead.
    double next = slope > 0 ? u - gu / slope : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    bool done = std::fabs(next - u) < 1e-14 || hi - lo < 1e-14;
    u = next;
    if (done) break;
  }
  return u;
}

SplineSample Spline::sampleAt(std::uint32_t segment, double u, double distance) const {
  const Segment& s = segments_[segment];
  glm::dvec3 pos = position(s.a, s.b, s.c, s.d, u);
  glm::dvec3 d1 = (3.0 * s.a * u + 2.0 * s.b) * u + s.c;
  // With no speed at u, the direction from the segment's start to its end stands in, and failing
  // that the object's forward.
  if (glm::length(d1) < 1e-12) d1 = position(s.a, s.b, s.c, s.d, 1) - s.d;
  glm::dvec3 t = glm::length(d1) > 1e-12 ? glm::normalize(d1) : forward_;
  // Up leans as little as possible from the object's up; a path running
  // straight up or down takes the object's right instead.
  glm::dvec3 right = glm::cross(up_, t);
  if (glm::length(right) < 1e-9) right = right_;
  // Crossing back makes up exactly perpendicular to the tangent. With the object's up at (0, 1,
  // 0), a tangent of (0, 0.6, 0.8) gives right (1, 0, 0) and up (0, 0.8, -0.6).
  glm::dvec3 up = glm::normalize(glm::cross(t, glm::normalize(right)));

  SplineSample out;
  out.position = toFloat(pos);
  out.tangent = toFloat(t);
  out.up = toFloat(up);
  out.distance = distance;
  // Despite its name this runs from 0 to 1, the same range evaluatePercent() takes.
  out.percent = length_ > 0 ? std::clamp(distance / length_, 0.0, 1.0) : 0.0;
  return out;
}

// Answers for a path with fewer than two distinct points: its single point, or the object's own
// position when there is none, facing along the object's axes.
SplineSample Spline::degenerateSample() const {
  SplineSample out;
  out.position = world_.empty() ? transform().position() : toFloat(world_.front());
  out.tangent = toFloat(forward_);
  glm::dvec3 up = glm::cross(forward_, right_);
  out.up = toFloat(glm::length(up) > 1e-12 ? glm::normalize(up) : up_);
  return out;
}

SplineSample Spline::evaluate(double distance) const {
  if (!std::isfinite(distance))
    format::throwInvalidArgument({"Spline::evaluate: distance is not finite"});
  ensureBuilt();
  if (intervals_.empty()) return degenerateSample();
  double d = clampDistance(distance);
  // Finds the first stretch ending at or after d. With ends at 2, 4 and 6, a distance of 3 lands 1
  // unit into the second, and 4 is the end of the second, not the start of the third.
  auto it = std::lower_bound(intervals_.begin(), intervals_.end(), d,
                             [](const Interval& iv, double v) { return iv.s1 < v; });
  if (it == intervals_.end()) it = intervals_.end() - 1;
  double u = parameterAt(*it, d - it->s0);
  return sampleAt(it->segment, u, d);
}

SplineSample Spline::evaluatePercent(double percent) const {
  if (!std::isfinite(percent))
    format::throwInvalidArgument({"Spline::evaluatePercent: percent is not finite"});
  // On a loop, 1 becomes the full length, which evaluate() wraps to the start, so the sample comes
  // back with percent 0.
  return evaluate(std::clamp(percent, 0.0, 1.0) * length());
}

SplineSample Spline::project(const Vec3& worldPoint) const {
  if (!finite(worldPoint)) format::throwInvalidArgument({"Spline::project: point is not finite"});
  ensureBuilt();
  if (intervals_.empty()) return degenerateSample();
  const glm::dvec3 p = toDouble(worldPoint);

  // The nearest stretch of the table's polyline, then the exact curve around it.
  std::size_t best = 0;
  double bestD2 = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < intervals_.size(); ++i) {
    const Interval& iv = intervals_[i];
    glm::dvec3 e = iv.p1 - iv.p0;
    double ee = glm::dot(e, e);
    // The point's foot on the chord as a fraction, held to 0..1 so that it stays between the ends;
    // a chord of no length uses its start.
    double t = ee > 0 ? std::clamp(glm::dot(p - iv.p0, e) / ee, 0.0, 1.0) : 0.0;
    glm::dvec3 q = iv.p0 + e * t - p;
    double d2 = glm::dot(q, q);
    if (d2 < bestD2) {
      bestD2 = d2;
      best = i;
    }
  }

  // The chords only approximate the curve, so a neighbouring stretch may really be nearer than the
  // winner; all three are refined and compared.
  std::size_t first = best > 0 ? best - 1 : 0;
  std::size_t last = std::min(best + 1, intervals_.size() - 1);
  if (loops_ && intervals_.size() > 2) {
    // On a loop the stretches either side of the join are neighbours too.
    if (best == 0) first = intervals_.size() - 1;
    if (best == intervals_.size() - 1) last = 0;
  }
  std::size_t pick = best;
  double pickU = 0, pickD = std::numeric_limits<double>::infinity();
  auto consider = [&](std::size_t i) {
    const Interval& iv = intervals_[i];
    const Segment& s = segments_[iv.segment];
    double u = nearestParameter(iv, p);
    double d = glm::length(position(s.a, s.b, s.c, s.d, u) - p);
    // Where two stretches meet, both can give the same distance. The lower index then wins,
    // whatever the order of the calls below.
    if (d < pickD || (d == pickD && i < pick)) {
      pickD = d;
      pick = i;
      pickU = u;
    }
  };
  consider(first);
  consider(best);
  consider(last);

  const Interval& iv = intervals_[pick];
  double along = iv.s0 + arcLength(segments_[iv.segment], iv.u0, pickU);
  // Rounding in the measured part must not push the distance outside its own stretch.
  along = std::clamp(along, iv.s0, iv.s1);
  // The join of a loop is reported as distance 0, as clampDistance() does.
  if (loops_ && along >= length_) along = 0;
  return sampleAt(iv.segment, pickU, along);
}

void Spline::reflect(TypeBuilder<Spline>& t) {
  t.property<std::vector<Vec3>>("points", &Spline::points, &Spline::setPoints)
      .property<bool>("closed", &Spline::closed, &Spline::setClosed)
      .property<SplineCurve>(
          "curve", &Spline::curve,
          [](Spline& s, const SplineCurve& c) {
            // Curves arrive as plain numbers.
            const int i = static_cast<int>(c);
            // An enum can hold a number that names none of its values, so the range is tested
            // before the setter sees it.
            if (i < 0 || i > 2)
              format::throwInvalidArgument(
                  {"expected 0..2 (0 Centripetal, 1 Uniform, 2 Linear), got ", std::to_string(i)});
            s.setCurve(c);
          })
      .property<double>("length", &Spline::length)
      .property<bool>("loops", &Spline::loops)
      .op("AddPoint", &Spline::addPoint);
}

}  // namespace soak
