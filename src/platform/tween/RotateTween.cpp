/*
 * Rotates an object by one of three paths between rotations captured in begin(). Quaternions serve
 * the shortest path, while the other modes interpolate Euler angles to keep full turns. read() and
 * write() hide the choice of world or local space from the rest.
 */
#include "platform/tween/RotateTween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

namespace soak {

RotateTween::RotateTween(GameObject& object, const Vec3& euler, float duration, Space space,
                         RotateMode mode)
    : Tween(Ref<Object>(object), duration),
      object_(&object),
      euler_(euler),
      space_(space),
      mode_(mode) {}

Quat RotateTween::read() const {
  const Transform& t = object_->transform();
  return space_ == Space::World ? t.rotation() : t.localRotation();
}

void RotateTween::write(const Quat& q) const {
  Transform& t = object_->transform();
  if (space_ == Space::World) {
    t.setRotation(q);
  } else {
    t.setLocalRotation(q);
  }
}

void RotateTween::begin() {
  from_ = read();
  fromEuler_ = mathf::toEuler(from_);
  // This mode is an offset by nature, so the relative option is not consulted.
  if (mode_ == RotateMode::AddLocal) {
    toEuler_ = euler_;
    to_ = from_ * mathf::fromEuler(euler_);
    return;
  }
  toEuler_ = isRelative() ? fromEuler_ + euler_ : euler_;
  to_ = mathf::fromEuler(toEuler_);
}

float RotateTween::distance() const {
  switch (mode_) {
    case RotateMode::Shortest:
      return mathf::angleBetween(from_, to_);
    case RotateMode::Beyond360:
      // Counts full turns: 0 to 720 degrees at 360 degrees per second takes 2 seconds.
      return glm::length(toEuler_ - fromEuler_);
    case RotateMode::AddLocal:
      return glm::length(euler_);
  }
  return 0;
}

void RotateTween::apply(float progress, float /*time*/) {
  // Both ends write the stored quaternions directly, free of rounding from interpolation or Euler
  // conversion.
  if (progress == 1.0f) {
    write(to_);
    return;
  }
  if (progress == 0.0f) {
    write(from_);
    return;
  }
  switch (mode_) {
    case RotateMode::Shortest:
      // glm's slerp takes the short arc and extrapolates for overshooting easings.
      write(glm::slerp(from_, to_, progress));
      break;
    case RotateMode::Beyond360:
      // Going from 0 to 720 degrees passes 360 half-way; a quaternion blend would see equal
      // rotations and not turn.
      write(mathf::fromEuler(fromEuler_ * (1.0f - progress) + toEuler_ * progress));
      break;
    case RotateMode::AddLocal:
      write(from_ * mathf::fromEuler(euler_ * progress));
      break;
  }
}

}  // namespace soak
