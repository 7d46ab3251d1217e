/*
 * Keeps one distance along a spline and turns it into a transform: the placing calls and the
 * per-frame update set the distance, then place() samples the path there and moves the object. A
 * stored end flag remembers whether the follower already stood at the end of an open path, so that
 * the update raises the end event only on arrival. The placing calls refresh that flag themselves,
 * so a jump straight to the end raises nothing.
 */
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace soak {

SplineFollower::SplineFollower(Ref<Spline> spline, float followSpeed) : spline_(std::move(spline)) {
  setFollowSpeed(followSpeed);
}

SplineFollower::BindingInvoker& SplineFollower::invoker() {
  // Built on first use and shared by all followers.
  static BindingInvoker hook;
  return hook;
}

void SplineFollower::setBindingInvoker(BindingInvoker hook) {
  invoker() = std::move(hook);
}

bool SplineFollower::standsAtEnd() const {
  // The length test keeps an empty path, where 0 >= 0 would hold, from counting as an end.
  return spline_ && !spline_->loops() && spline_->length() > 0 && distance_ >= spline_->length();
}

void SplineFollower::setSpline(Ref<Spline> spline) {
  spline_ = std::move(spline);
  if (spline_) {
    distance_ = spline_->clampDistance(distance_);
  }
  // A distance of 12 brought onto an open path of length 10 becomes 10 with the flag set, so the
  // next update does not report an arrival.
  atEnd_ = standsAtEnd();
}

void SplineFollower::setFollowSpeed(float speed) {
  if (!std::isfinite(speed))
    format::throwInvalidArgument({"SplineFollower::setFollowSpeed: speed is not finite"});
  followSpeed_ = speed;
}

void SplineFollower::setFollow(bool on) {
  if (on == following_) return;
  following_ = on;
  if (!reproject_ || !spline_) return;
  if (on) {
    placeNearest(transform().position());
  } else {
    // Only the distance: the object stays where it is while it is not followed.
    distance_ = spline_->project(transform().position()).distance;
    atEnd_ = standsAtEnd();
  }
}

double SplineFollower::percent() const {
  if (!spline_) return 0;
  double len = spline_->length();
  return len > 0 ? std::clamp(distance_ / len, 0.0, 1.0) : 0.0;
}

void SplineFollower::setDistance(double distance) {
  if (!std::isfinite(distance))
    format::throwInvalidArgument({"SplineFollower::setDistance: distance is not finite"});
  // Without a path the raw value is kept and setSpline() clamps it later, so distance and path may
  // be set in either order.
  if (!spline_) {
    distance_ = distance;
    return;
  }
  distance_ = spline_->clampDistance(distance);
  atEnd_ = standsAtEnd();
  place();
}

void SplineFollower::setPercent(double percent) {
  if (!std::isfinite(percent))
    format::throwInvalidArgument({"SplineFollower::setPercent: percent is not finite"});
  double len = spline_ ? spline_->length() : 0.0;
  // Clamped on loops too: 1.25 means the full length, not a quarter of a second lap.
  setDistance(std::clamp(percent, 0.0, 1.0) * len);
}

bool SplineFollower::placeNearest(const Vec3& worldPoint) {
  if (!spline_) return false;
  distance_ = spline_->project(worldPoint).distance;
  atEnd_ = standsAtEnd();
  place();
  return true;
}

void SplineFollower::place() {
  sample_ = spline_->evaluate(distance_);
  // Up (0,1,0) and tangent (0,0,1) give right (1,0,0). Callers must have checked that there is a
  // path.
  Vec3 right = glm::cross(sample_.up, sample_.tangent);
  Transform& t = transform();
  t.setPosition(sample_.position + right * offset_.x + sample_.up * offset_.y);
  if (applyRotation_) t.setRotation(mathf::lookRotation(sample_.tangent, sample_.up));
}

void SplineFollower::onUpdate() {
  if (!following_ || !spline_) return;
  const Spline& s = *spline_;
  const double len = s.length();
  const double step = static_cast<double>(followSpeed_) * world().time().deltaTime;
  bool reached = false;
  if (len <= 0) {
    distance_ = 0;
  } else if (s.loops()) {
    double next = distance_ + step;
    // With length 10, going from 9.5 by 1 gives 10.5, which counts as reached and wraps to 0.5. A
    // step of several laps still raises one event, and a backward step over the join raises none.
    reached = next >= len;
    distance_ = s.clampDistance(next);
  } else {
    distance_ = std::clamp(distance_ + step, 0.0, len);
    bool at = distance_ >= len;
    // Only the change from not at the end to at the end counts; resting there stays silent.
    reached = at && !atEnd_;
    atEnd_ = at;
  }
  place();
  // Comes last, since callbacks should find the object already moved and may swap the path that s
  // refers to.
  if (reached) raiseEnd();
}

void SplineFollower::raiseEnd() {
  // Copies, so that a callback may change the lists (or swap this follower's
  // path) without pulling them from under the loop. The event is rare.
  auto callbacks = onEndReached;
  for (auto& fn : callbacks)
    if (fn) fn();
  if (endBindings.empty()) return;
  // Copied after the callbacks have run, so bindings they add or remove already count for this
  // event.
  auto bindings = endBindings;
  for (const Binding& b : bindings) {
    if (invoker()) {
      GameObject& target = b.target ? *b.target : gameObject();
      invoker()(target, b);
    } else {
      invokeBinding(gameObject(), b);
    }
  }
}

// Properties with setters get the same checks and clamping as calls from code, while endBindings
// is registered as a plain field.
void SplineFollower::reflect(TypeBuilder<SplineFollower>& t) {
  using F = SplineFollower;
  // The percent is read only: it depends on the path, which a file may set after it.
  t.property<Ref<Spline>>("spline", &F::spline, &F::setSpline)
      .property<float>("followSpeed", &F::followSpeed, &F::setFollowSpeed)
      .property<bool>("follow", &F::following, &F::setFollow)
      .property<bool>("reprojectOnFollowChange", &F::reprojectOnFollowChange,
                      &F::setReprojectOnFollowChange)
      .property<double>("distance", &F::distance, &F::setDistance)
      .property<Vec2>("offset", &F::offset, &F::setOffset)
      .property<bool>("applyRotation", &F::applyRotation, &F::setApplyRotation)
      .field("endBindings", &F::endBindings)
      .property<double>("percent", &F::percent)
      .property<bool>("atEnd", &F::atEnd)
      .op("PlaceNearest", &F::placeNearest)
      .op("SetPercent", &F::setPercent);
}

}  // namespace soak
