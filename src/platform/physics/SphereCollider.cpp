/*
 * Describes a sphere for the physics code: the setters keep the local centre and radius finite,
 * and shapeAt places them in the world.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"

namespace soak {

void SphereCollider::setCenter(const Vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
    format::throwInvalidArgument({"SphereCollider centre must be finite"});
  center_ = center;
}

// Zero is accepted, and a refused value leaves the old radius in place.
void SphereCollider::setRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0)
    format::throwInvalidArgument({"SphereCollider radius must be finite and not negative"});
  radius_ = radius;
}

Shape SphereCollider::shapeAt(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
  // Only the radius uses absolute scale: radius 0.5 at scale (-2, 1, 3) gives 1.5.
  Vec3 s = glm::abs(scale);
  return Shape::sphere(position + rotation * (scale * center_),
                       radius_ * std::max({s.x, s.y, s.z}));
}

}  // namespace soak
