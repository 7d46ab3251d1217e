/*
 * Builds and checks animation clips. The constructor and addEvent refuse bad values by throwing,
 * so the code that plays a clip can divide by its duration and rely on its events being sorted and
 * inside the clip.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"

namespace soak {

AnimationClip::AnimationClip(std::string name, float duration, bool looping)
    : name_(std::move(name)), duration_(duration), looping_(looping) {
  if (name_.empty()) format::throwInvalidArgument({"animation clip: the name is empty"});
  // Written as a negated comparison so that NaN is refused too; infinity needs the separate test.
  if (!(duration_ > 0) || !std::isfinite(duration_))
    format::throwInvalidArgument({"animation clip '", name_, "': duration ",
                                  format::number(duration_), " s is not above 0"});
}

AnimationClip& AnimationClip::addEvent(AnimationEvent event) {
  if (event.operation.empty())
    format::throwInvalidArgument({"animation clip '", name_, "': an event has no operation name"});
  // Both ends are allowed: in a 2 s clip 0 and 2 pass, while 2.1 and NaN throw.
  if (!(event.time >= 0 && event.time <= duration_))
    format::throwInvalidArgument({"animation clip '", name_, "': event '", event.operation, "' at ",
                                  format::number(event.time), " s lies outside the clip (0 to ",
                                  format::number(duration_), " s)"});
  // After every event with the same or an earlier time, so equal times keep their order.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  // With events at 0, 0.5 and 1, a new one at 0.5 goes in at index 2, behind its equal.
  events_.insert(at, std::move(event));
  return *this;
}

AnimationClip& AnimationClip::setRootMotion(const Vec3& velocity) {
  rootMotion_ = velocity;
  return *this;
}

}  // namespace soak
