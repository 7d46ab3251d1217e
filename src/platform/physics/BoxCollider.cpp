/*
 * Checks and stores a box's local centre and edge lengths, and places the box in the world on
 * request. The setters throw before they store, so a refused value leaves the old one.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <stdexcept>

namespace soak {

void BoxCollider::setCenter(const Vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
    throw std::invalid_argument("BoxCollider centre must be finite");
  center_ = center;
}

void BoxCollider::setSize(const Vec3& size) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(size[i]) || size[i] < 0)
      throw std::invalid_argument("BoxCollider size must be finite and not negative");
  size_ = size;
}

Shape BoxCollider::shapeAt(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
  // The absolute value keeps a mirrored scale from giving negative half-lengths: size 2 at scale
  // -3 gives 3.
  return Shape::box(position + rotation * (scale * center_), rotation,
                    glm::abs(scale * size_) * 0.5f);
}

}  // namespace soak
