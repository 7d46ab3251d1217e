#pragma once
// The base of every collider: a shape on a scene object that is either solid
// or a trigger volume, and that takes part in the physics while enabled and
// active.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/Shape.h"

namespace soak {

class PhysicsSystem;
class Rigidbody;

/// A collider. Its shape follows the object's world position and rotation and
/// scales with its world scale. It takes part in the physics from becoming
/// active to becoming inactive; a collider that drops out gets no "left" call.
class Collider : public Component {
 public:
  /// A solid collider.
  Collider() = default;
  /// Copies the settings, not the registration with the physics.
  Collider(const Collider& other);
  /// Leaves the physics if still in it.
  ~Collider() override;

  /// A trigger volume reports overlaps and stops nothing; a solid collider stops bodies.
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger) { isTrigger_ = trigger; }  ///< may change at any time
  /// The enabled body on this object or on the nearest ancestor that has one, or null.
  Rigidbody* attachedBody() const;
  /// The world box around the shape as it stands now.
  Bounds bounds() const;
  /// The point of the shape nearest to `p` (`p` itself when inside).
  Vec3 closestPoint(const Vec3& p) const;
  /// The shape placed in the world as it stands now.
  Shape worldShape() const;

  /// Joins the physics.
  void onEnabled() final;
  /// Leaves the physics, with no "left" calls for its contacts.
  void onDisabled() final;

 protected:
  /// The shape for the object's world position, rotation and (lossy) scale.
  virtual Shape shapeAt(const Vec3& position, const Quat& rotation, const Vec3& scale) const = 0;

 private:
  friend class PhysicsSystem;
  bool isTrigger_ = false;
  PhysicsSystem* system_ = nullptr;  // set while registered; the world owns the system
  std::uint32_t slot_ = 0;
};

}  // namespace soak
