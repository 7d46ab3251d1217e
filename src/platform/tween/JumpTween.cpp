/*
 * Moves an object in a straight line between two points while adding equal parabolic hops on y;
 * begin() fixes both ends, which distance() and apply() then read.
 */
#include "platform/tween/JumpTween.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/tween/ValueTween.h"

namespace soak {

JumpTween::JumpTween(GameObject& object, const Vec3& end, float height, int jumps, float duration,
                     Space space)
    : Tween(Ref<Object>(object), duration),
      object_(&object),
      end_(end),
      height_(height),
      jumps_(jumps),
      space_(space) {
  if (jumps < 1)
    format::throwInvalidArgument(
        {"a jump tween needs at least 1 jump, got ", std::to_string(jumps)});
  if (!std::isfinite(height)) format::throwInvalidArgument({"jump height must be finite"});
}

void JumpTween::begin() {
  const Transform& t = object_->transform();
  from_ = space_ == Space::World ? t.position() : t.localPosition();
  // A relative end is an offset from the start just read: from x = 1, an end of 2 lands at 3.
  to_ = isRelative() ? from_ + end_ : end_;
}

// Measures the straight line only; the hops add nothing.
float JumpTween::distance() const {
  return glm::length(to_ - from_);
}

void JumpTween::apply(float progress, float time) {
  Vec3 p = detail::blend(from_, to_, progress);
  float s = time * static_cast<float>(jumps_);
  float within = s - std::floor(s);  // 0 at every landing, the end included
  // Hops follow time, not progress: with 2 jumps, time 0.25 gives within = 0.5 and a lift of
  // exactly height_.
  if (time > 0.0f && time < 1.0f) p.y += height_ * 4.0f * within * (1.0f - within);
  Transform& t = object_->transform();
  if (space_ == Space::World) {
    t.setPosition(p);
  } else {
    t.setLocalPosition(p);
  }
}

}  // namespace soak
