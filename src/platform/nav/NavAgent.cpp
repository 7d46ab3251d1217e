/*
 * Walks an object over the ground of the nearest walkable area, one step a frame. setDestination
 * plans a path through the area's region; onUpdate then drops the turning points already passed,
 * steers the velocity towards the next one, moves, and lets the region pull the result back onto
 * the ground. Planning and steering share path_, next_ and remaining_: while there is a
 * destination, next_ must index a point of path_, since onUpdate reads it unchecked. onUpdate
 * plans again when the area changes, after enabling, or when no straight walkable line leads to
 * the next point.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavArea.h"

namespace soak {

namespace {

using Point = WalkableRegion::Point;

// Closer than this to a turning point counts as having reached it.
constexpr double kReach = 0.1;

// The isfinite test is what refuses NaN, since NaN < 0 is false.
void checkSetting(float value, const char* what) {
  if (!std::isfinite(value) || value < 0)
    format::throwInvalidArgument({"NavAgent::", what, ": the value must be finite and 0 or more"});
}

bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// World z becomes the y of a Point, so code going back to a Vec3 must put y into z.
Point flat(const Vec3& v) {
  return {v.x, v.z};
}

}  // namespace

void NavAgent::setSpeed(float speed) {
  checkSetting(speed, "setSpeed");
  speed_ = speed;
}

void NavAgent::setAcceleration(float acceleration) {
  checkSetting(acceleration, "setAcceleration");
  acceleration_ = acceleration;
}

void NavAgent::setAngularSpeed(float degreesPerSecond) {
  checkSetting(degreesPerSecond, "setAngularSpeed");
  angularSpeed_ = degreesPerSecond;
}

void NavAgent::setStoppingDistance(float distance) {
  checkSetting(distance, "setStoppingDistance");
  stoppingDistance_ = distance;
}

void NavAgent::setVelocity(const Vec3& velocity) {
  if (!finite(velocity))
    format::throwInvalidArgument({"NavAgent::setVelocity: velocity is not finite"});
  velocity_ = {velocity.x, 0, velocity.z};
}

NavArea* NavAgent::ground(const Vec3& at, Vec3* onGround) const {
  auto* nav = world().findSystem<NavSystem>();
  return nav ? nav->nearestArea(at, areaMask, onGround) : nullptr;
}

// Measures to the next turning point, then along the legs after it: from (0, 0) with (3, 0) and
// (3, 4) ahead it gives 3 + 4 = 7.
double NavAgent::pathLength(Point from) const {
  if (path_.empty()) return 0;
  double sum = glm::length(path_[next_] - from);
  for (std::size_t i = next_ + 1; i < path_.size(); ++i)
    sum += glm::length(path_[i] - path_[i - 1]);
  return sum;
}

// Both ends are first moved onto the region. requested_ keeps the raw target, so a later plan on
// another area starts from what the caller asked for, not from a point already fitted to the old
// area.
void NavAgent::plan(NavArea& area, const Vec3& from) {
  const WalkableRegion& region = area.region();
  Point goal = region.nearest(flat(requested_));
  Point start = region.nearest(flat(from));
  destination_ = {static_cast<float>(goal.x), static_cast<float>(region.height()),
                  static_cast<float>(goal.y)};
  // Ground in pieces that no path joins: head straight for the goal and slide along the edge.
  if (!region.findPath(start, goal, path_)) path_.assign(1, goal);
  next_ = 0;
  needsPlan_ = false;
  plannedOn_ = Ref<NavArea>(area);
  remaining_ = static_cast<float>(pathLength(start));
}

bool NavAgent::setDestination(const Vec3& target) {
  if (!finite(target))
    format::throwInvalidArgument({"NavAgent::setDestination: target is not finite"});
  Vec3 onGround;
  NavArea* area = ground(transform().position(), &onGround);
  if (!area) return false;
  // The same target again (callers often set it every frame) keeps the path.
  if (hasDestination_ && target == requested_ && !needsPlan_ && plannedOn_.get() == area)
    return true;
  requested_ = target;
  hasDestination_ = true;
  plan(*area, onGround);
  return true;
}

// velocity_ is left alone: with no destination onUpdate steers towards zero, so the agent brakes
// rather than halting at once.
void NavAgent::resetPath() {
  hasDestination_ = false;
  path_.clear();
  next_ = 0;
  remaining_ = 0;
}

bool NavAgent::warp(const Vec3& point) {
  if (!finite(point)) format::throwInvalidArgument({"NavAgent::warp: point is not finite"});
  Vec3 onGround;
  NavArea* area = ground(point, &onGround);
  if (!area) return false;
  transform().setPosition(onGround);
  velocity_ = vec::zero;
  if (hasDestination_) plan(*area, onGround);
  return true;
}

std::vector<Vec3> NavAgent::corners() const {
  std::vector<Vec3> out;
  const float y = destination_.y;
  for (std::size_t i = next_; i < path_.size(); ++i)
    out.push_back({static_cast<float>(path_[i].x), y, static_cast<float>(path_[i].y)});
  return out;
}

void NavAgent::onEnabled() {
  // It may have been carried elsewhere while it was off.
  needsPlan_ = true;
}

void NavAgent::onDisabled() {
  velocity_ = vec::zero;
}

void NavAgent::onUpdate() {
  const float dt = world().time().deltaTime;
  Vec3 onGround;
  NavArea* area = ground(transform().position(), &onGround);
  if (!area) {
    velocity_ = vec::zero;
    return;
  }
  const WalkableRegion& region = area->region();
  Point here = flat(onGround);

  bool arriving = false, arrived = false;
  Point desired(0, 0);
  if (hasDestination_) {
    if (needsPlan_ || plannedOn_.get() != area) plan(*area, onGround);
    // Pass turning points once reached, or as soon as the one after is in sight.
    const double reach = std::max(kReach, static_cast<double>(glm::length(velocity_) * dt));
    // At speed 3.5 and dt 0.1 the reach is 0.35, one frame's walk, so a fast agent does not step
    // over a turning point and turn back for it. The last point is never passed, which keeps next_
    // valid.
    while (next_ + 1 < path_.size() && (glm::length(path_[next_] - here) <= reach ||
                                        region.segmentWalkable(here, path_[next_ + 1])))
      ++next_;
    // Pushed out of sight of the next turning point: find a new way.
    if (!region.segmentWalkable(here, path_[next_])) plan(*area, onGround);
    remaining_ = static_cast<float>(pathLength(here));

    if (remaining_ <= stoppingDistance_ + kArriveTolerance) {
      arrived = true;
    } else if (!stopped_) {
      Point to = path_[next_] - here;
      double len = glm::length(to);
      // Stopping from speed v takes v * v / (2 * acceleration). With acceleration 8 and 0.25 units
      // of room the cap becomes sqrt(4) = 2; with 1 unit it would be 4, so a top speed of 3.5
      // holds. The room is positive here because the arrival test failed.
      double cap = speed_;
      arriving = next_ + 1 == path_.size();
      // Brake so as to come to rest at the stopping distance.
      if (arriving)
        cap = std::min(cap, std::sqrt(2.0 * acceleration_ * (remaining_ - stoppingDistance_)));
      if (len > 1e-9) desired = to * (cap / len);
    }
  }

  Point v(velocity_.x, velocity_.z);
  if (arrived) {
    v = {0, 0};
  } else {
    // Velocity moves towards the desired one by at most acceleration * dt.
    Point dv = desired - v;
    double dvLen = glm::length(dv), maxDv = static_cast<double>(acceleration_) * dt;
    // With acceleration 8 and dt 0.05 the change is at most 0.4, so a start from rest towards 3.5
    // reaches 0.4. Equal velocities take the first branch, which avoids dividing by a zero length.
    v = dvLen <= maxDv ? desired : v + dv * (maxDv / dvLen);
  }
  Point step = v * static_cast<double>(dt);
  if (arriving) {
    // The braking cap is worked out once a frame, so a long frame could still overrun; the step is
    // cut to the room left.
    double room = remaining_ - stoppingDistance_, len = glm::length(step);
    if (len > room && len > 0) step *= room / len;
  }
  Point target = here + step;
  Point kept = region.nearest(target);
  // Held back by an edge: the velocity is what was actually moved (a slide along it).
  if (kept != target && dt > 0) v = (kept - here) / static_cast<double>(dt);
  velocity_ = {static_cast<float>(v.x), 0, static_cast<float>(v.y)};
  // Written even without a destination, so an agent off the ground is brought back to it in an
  // update that finds an area.
  transform().setPosition({static_cast<float>(kept.x), static_cast<float>(region.height()),
                           static_cast<float>(kept.y)});
  // Measured again from the new position, so arrived() and remainingDistance() agree with where
  // the object now stands.
  if (hasDestination_) remaining_ = static_cast<float>(pathLength(kept));

  if (updateRotation && dt > 0 && glm::length(velocity_) > 1e-3f) {
    float yaw = transform().eulerAngles().y;
    float want = std::atan2(velocity_.x, velocity_.z) * mathf::kRad2Deg;
    float turn = angularSpeed_ * dt;
    // At 120 degrees per second and dt 0.1 the turn is limited to 12 degrees, so yaw 0 with a
    // wanted 90 becomes 12.
    yaw += std::clamp(mathf::deltaAngle(yaw, want), -turn, turn);
    transform().setRotation(mathf::fromEuler({0, yaw, 0}));
  }
}

void NavAgent::reflect(TypeBuilder<NavAgent>& t) {
  // The area mask goes by name as an int with the same bits: -1 takes every kind.
  t.property<float>("speed", &NavAgent::speed, &NavAgent::setSpeed)
      .property<float>("acceleration", &NavAgent::acceleration, &NavAgent::setAcceleration)
      .property<float>("angularSpeed", &NavAgent::angularSpeed, &NavAgent::setAngularSpeed)
      .property<float>("stoppingDistance", &NavAgent::stoppingDistance,
                       &NavAgent::setStoppingDistance)
      .field("updateRotation", &NavAgent::updateRotation)
      .property<int>(
          "areaMask", [](const NavAgent& a) { return static_cast<int>(a.areaMask); },
          [](NavAgent& a, const int& mask) { a.areaMask = static_cast<std::uint32_t>(mask); })
      .property<bool>("isStopped", &NavAgent::isStopped, &NavAgent::setStopped)
      .property<Vec3>("velocity", &NavAgent::velocity, &NavAgent::setVelocity)
      .property<Vec3>("destination", &NavAgent::destination)
      .property<bool>("hasDestination", &NavAgent::hasDestination)
      .property<float>("remainingDistance", &NavAgent::remainingDistance)
      .property<bool>("arrived", &NavAgent::arrived)
      .op("SetDestination", &NavAgent::setDestination)
      .op("ResetPath", &NavAgent::resetPath)
      .op("Warp", &NavAgent::warp);
}

}  // namespace soak
