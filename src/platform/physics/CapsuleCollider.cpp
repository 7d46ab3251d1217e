/*
 * Checks each capsule setting before storing it and turns the settings into a world-space capsule
 * given as a centre, a half-axis vector and a radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"

namespace soak {

void CapsuleCollider::setCenter(const Vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
    format::throwInvalidArgument({"CapsuleCollider centre must be finite"});
  center_ = center;
}

void CapsuleCollider::setRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0)
    format::throwInvalidArgument({"CapsuleCollider radius must be finite and not negative"});
  radius_ = radius;
}

void CapsuleCollider::setHeight(float height) {
  if (!std::isfinite(height) || height < 0)
    format::throwInvalidArgument({"CapsuleCollider height must be finite and not negative"});
  height_ = height;
}

void CapsuleCollider::setDirection(int axis) {
  if (axis < 0 || axis > 2)
    format::throwInvalidArgument(
        {"CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z), not ", std::to_string(axis)});
  direction_ = axis;
}

Shape CapsuleCollider::shapeAt(const Vec3& position, const Quat& rotation,
                               const Vec3& scale) const {
  Vec3 s = glm::abs(scale);
  // `a` is the long axis, and `b` and `c` are the two across it: direction 1 gives 1, 2, 0.
  int a = direction_, b = (direction_ + 1) % 3, c = (direction_ + 2) % 3;
  float radius = radius_ * std::max(s[b], s[c]);
  // Half the distance between the cap centres. Height 2 and radius 0.5 at unit scale give 1 - 0.5
  // = 0.5; with x scaled by 3 the radius becomes 1.5, and the clamp turns 1 - 1.5 into 0, a
  // sphere.
  float half = std::max(0.0f, height_ * s[a] * 0.5f - radius);
  Vec3 along{0, 0, 0};
  along[a] = half;
  return Shape::capsule(position + rotation * (scale * center_), rotation * along, radius);
}

}  // namespace soak
