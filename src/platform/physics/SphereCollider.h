#pragma once
// A sphere-shaped collider.

#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

namespace soak {

/// A sphere around `center` (local space). The radius scales with the largest
/// of the object's world scale axes.
class SphereCollider : public Collider {
  SOAK_COMPONENT(SphereCollider)

  /// Registers the settings for scene files and tools (in PhysicsTypes.cpp).
  static void reflect(TypeBuilder<SphereCollider>& t);

  /// The sphere centre in local space.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);  ///< throws unless finite
  /// Local radius (0.5 by default); not negative.
  float radius() const { return radius_; }
  void setRadius(float radius);  ///< throws when negative or not finite

 protected:
  Shape shapeAt(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;

 private:
  Vec3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

}  // namespace soak
