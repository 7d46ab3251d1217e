/*
 * Turns an object from the rotation it has at the start to one facing a fixed point. begin() works
 * out both rotations once, so later movement of the object does not change the aim.
 */
#include "platform/tween/LookAtTween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

namespace soak {

LookAtTween::LookAtTween(GameObject& object, const Vec3& point, float duration, const Vec3& up)
    : Tween(Ref<Object>(object), duration), object_(&object), point_(point), up_(up) {}

void LookAtTween::begin() {
  const Transform& t = object_->transform();
  from_ = t.rotation();
  Vec3 towards = point_ - t.position();
  // Too short a vector has no usable direction, so the end becomes the start rotation.
  to_ = glm::length(towards) < 1e-6f ? from_ : mathf::lookRotation(towards, up_);
}

float LookAtTween::distance() const {
  return mathf::angleBetween(from_, to_);
}

void LookAtTween::apply(float progress, float /*time*/) {
  Transform& t = object_->transform();
  if (progress == 1.0f) {
    t.setRotation(to_);
  } else if (progress == 0.0f) {
    t.setRotation(from_);
  } else {
    t.setRotation(glm::slerp(from_, to_, progress));
  }
}

}  // namespace soak
