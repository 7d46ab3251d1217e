/*
 * Swings a transform's local position, scale or rotation around the value stored by begin(), and
 * puts that value back at the end. offsetAt() holds the curve, and apply() adds its result to the
 * stored start rather than to the current value, so nothing accumulates from frame to frame.
 */
#include "platform/tween/PunchTween.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

namespace soak {

PunchTween::PunchTween(GameObject& object, PunchKind kind, const Vec3& strength, float duration,
                       int vibrations, float elasticity)
    : Tween(Ref<Object>(object), duration),
      object_(&object),
      kind_(kind),
      strength_(strength),
      vibrations_(vibrations),
      elasticity_(elasticity) {
  if (vibrations < 1)
    format::throwInvalidArgument(
        {"a punch needs at least 1 vibration, got ", std::to_string(vibrations)});
  // Negated so that NaN, which fails both comparisons, is refused too.
  if (!(elasticity >= 0.0f && elasticity <= 1.0f))
    format::throwInvalidArgument(
        {"punch elasticity must lie in 0..1, got ", format::number(elasticity)});
}

Vec3 PunchTween::offsetAt(const Vec3& strength, int vibrations, float elasticity, float p) {
  if (!(p > 0.0f && p < 1.0f)) return Vec3(0.0f);
  float wave = std::sin(2.0f * mathf::kPi * static_cast<float>(vibrations) * p);
  // With 1 vibration and elasticity 0.5, p = 0.25 gives 1 * 0.75 = 0.75 of the strength, and p =
  // 0.75 gives -0.5 * 0.25 = -0.125.
  if (wave < 0.0f) wave *= elasticity;
  return strength * (wave * (1.0f - p));
}

void PunchTween::begin() {
  const Transform& t = object_->transform();
  switch (kind_) {
    case PunchKind::Position:
      fromVector_ = t.localPosition();
      break;
    case PunchKind::Scale:
      fromVector_ = t.localScale();
      break;
    case PunchKind::Rotation:
      fromRotation_ = t.localRotation();
      break;
  }
}

float PunchTween::distance() const {
  return glm::length(strength_);
}

void PunchTween::apply(float progress, float /*time*/) {
  Transform& t = object_->transform();
  // True beyond the ends as well, where an overshooting easing can take progress; the stored start
  // is then written unchanged.
  bool atRest = !(progress > 0.0f && progress < 1.0f);
  Vec3 off = offsetAt(strength_, vibrations_, elasticity_, progress);
  switch (kind_) {
    case PunchKind::Position:
      t.setLocalPosition(atRest ? fromVector_ : fromVector_ + off);
      break;
    case PunchKind::Scale:
      t.setLocalScale(atRest ? fromVector_ : fromVector_ + off);
      break;
    case PunchKind::Rotation:
      t.setLocalRotation(atRest ? fromRotation_ : fromRotation_ * mathf::fromEuler(off));
      break;
  }
}

}  // namespace soak
