#pragma once
// A capsule-shaped collider: a cylinder with round ends.

#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

namespace soak {

/// A capsule around `center` (local space), `height` long end to end along the
/// local axis `direction` (0 x, 1 y, 2 z). The height scales with that axis of
/// the world scale, the radius with the larger of the other two. A capsule no
/// longer than its diameter is a sphere.
class CapsuleCollider : public Collider {
  SOAK_COMPONENT(CapsuleCollider)

  /// Registers the settings for scene files and tools (in PhysicsTypes.cpp).
  static void reflect(TypeBuilder<CapsuleCollider>& t);

  /// The capsule centre in local space.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);  ///< throws unless finite
  /// Local radius (0.5 by default); not negative.
  float radius() const { return radius_; }
  void setRadius(float radius);  ///< throws when negative or not finite
  /// Local length from end to end, caps included (2 by default); not negative.
  float height() const { return height_; }
  void setHeight(float height);  ///< throws when negative or not finite
  /// The local axis the capsule lies along: 0 x, 1 y (default), 2 z.
  int direction() const { return direction_; }
  void setDirection(int axis);  ///< throws unless 0, 1 or 2

 protected:
  Shape shapeAt(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;

 private:
  Vec3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace soak
