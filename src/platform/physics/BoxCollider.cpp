/*
 * Validates the box settings before storing them, so a refused value leaves the old one in place,
 * and builds the world-space box from them on request.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"

namespace soak {

void BoxCollider::setCenter(const Vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
    format::throwInvalidArgument({"BoxCollider centre must be finite"});
  center_ = center;
}

void BoxCollider::setSize(const Vec3& size) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(size[i]) || size[i] < 0)
      format::throwInvalidArgument({"BoxCollider size must be finite and not negative"});
  size_ = size;
}

Shape BoxCollider::shapeAt(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
  // The centre keeps the sign of the scale, so mirroring moves it across, while the half extents
  // take absolute values to stay non-negative.
  return Shape::box(position + rotation * (scale * center_), rotation,
                    glm::abs(scale * size_) * 0.5f);
}

}  // namespace soak
