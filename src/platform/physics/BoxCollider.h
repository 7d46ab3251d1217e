#pragma once
// A box-shaped collider.

#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

namespace soak {

/// A box around `center` (in the object's local space) with edge lengths `size`.
class BoxCollider : public Collider {
  SOAK_COMPONENT(BoxCollider)

  /// Registers the settings for scene files and tools (in PhysicsTypes.cpp).
  static void reflect(TypeBuilder<BoxCollider>& t);

  /// The box centre in local space.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center);  ///< throws unless finite
  /// Local edge lengths (1, 1, 1 by default); each not negative.
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);  ///< throws on a negative or non-finite edge

 protected:
  Shape shapeAt(const Vec3& position, const Quat& rotation, const Vec3& scale) const override;

 private:
  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
};

}  // namespace soak
