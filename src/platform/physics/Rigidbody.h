#pragma once
// A physics body: moves its object under velocity, gravity and forces, or is
// moved by its transform when kinematic. Colliders on the object or below it
// belong to the body.

#include "platform/core/Reflection.h"
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace soak {

class PhysicsSystem;

/// How a force given to a body is applied.
enum class ForceMode : std::uint8_t {
  Force,           ///< over the next physics step, scaled by 1 / mass
  Acceleration,    ///< over the next physics step, mass ignored
  Impulse,         ///< at once, scaled by 1 / mass
  VelocityChange,  ///< at once, mass ignored
};

/// How a moving body meets solid colliders.
enum class CollisionDetection : std::uint8_t {
  Discrete,    ///< overlaps are found and resolved at each step's end position
  Continuous,  ///< fast motion is swept so that thin solid colliders are not passed through
};

/// Axes along or about which the physics may not move a body (world axes).
enum class RigidbodyConstraints : std::uint8_t {
  None = 0,
  FreezePositionX = 1 << 0,
  FreezePositionY = 1 << 1,
  FreezePositionZ = 1 << 2,
  FreezeRotationX = 1 << 3,
  FreezeRotationY = 1 << 4,
  FreezeRotationZ = 1 << 5,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

/// Combines constraints.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) |
                                           static_cast<std::uint8_t>(b));
}
/// The constraints common to both.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) &
                                           static_cast<std::uint8_t>(b));
}
/// Every constraint not in `a`.
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<std::uint8_t>(a) & 0x3f);
}

/// A physics body. A disabled body is neither simulated nor counted as the
/// body of its colliders. Velocities are world space; angular velocity in radians per second.
class Rigidbody : public Component {
  SOAK_COMPONENT(Rigidbody)

  /// Registers the settings for scene files and tools (in PhysicsTypes.cpp).
  static void reflect(TypeBuilder<Rigidbody>& t);

  /// A dynamic body of 1 kg under gravity.
  Rigidbody() = default;
  /// Copies the settings and motion, not the registration with the physics.
  Rigidbody(const Rigidbody& other);
  /// Leaves the physics if still in it.
  ~Rigidbody() override;

  /// World velocity. For a kinematic body, the motion of its transform over the last step.
  const Vec3& velocity() const { return velocity_; }
  /// Sets the world velocity (ignored by a kinematic body, which its transform moves).
  void setVelocity(const Vec3& v);
  /// Angular velocity about the world axes, radians per second.
  const Vec3& angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(const Vec3& w);  ///< throws unless finite

  /// Whether gravity acts on the body (true by default).
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on) { useGravity_ = on; }  ///< from the next step
  /// A kinematic body is moved by its transform (or movePosition), never by the physics.
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool on) { isKinematic_ = on; }  ///< from the next step
  /// Mass in kilograms (1 by default); must be positive.
  float mass() const { return mass_; }
  void setMass(float mass);  ///< throws unless positive and finite
  /// Linear drag: the share of velocity lost per second (0 by default); not negative.
  float drag() const { return drag_; }
  void setDrag(float drag);  ///< throws when negative or not finite
  /// Angular drag, as drag for the angular velocity (0.05 by default); not negative.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);  ///< throws when negative or not finite
  /// Frozen axes of position and rotation.
  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints c) { constraints_ = c; }  ///< replaces them all
  /// True when every constraint in `c` is set.
  bool isFrozen(RigidbodyConstraints c) const { return (constraints_ & c) == c; }
  /// Discrete (default) or continuous.
  CollisionDetection collisionDetection() const { return detection_; }
  void setCollisionDetection(CollisionDetection mode) {
    detection_ = mode;
  }  ///< from the next step

  /// The body's world position (its transform's).
  Vec3 position() const;
  /// Adds a force; kinematic bodies ignore forces. Throws on a non-finite force.
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Pushes the body away from `centre` with `force` at the centre, falling off
  /// linearly with the body's distance from the centre to nothing at `radius`
  /// and beyond. The push points away from a point `upwardsModifier` below the
  /// centre, so that it lifts. Throws on a negative radius or non-finite input.
  void addExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  /// Moves the body to a world position at the next physics step.
  void movePosition(const Vec3& position);

  /// Joins the physics.
  void onEnabled() final;
  /// Leaves the physics; its colliders then have no body.
  void onDisabled() final;

 private:
  friend class PhysicsSystem;
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  Vec3 pendingAcceleration_{0, 0, 0};  // forces and accelerations for the next step
  Vec3 moveTarget_{0, 0, 0};
  Vec3 lastPosition_{0, 0, 0};  // where the last step left it, for a kinematic body's velocity
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetection detection_ = CollisionDetection::Discrete;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool hasMoveTarget_ = false;
  PhysicsSystem* system_ = nullptr;  // set while registered; the world owns the system
  std::uint32_t slot_ = 0;
};

}  // namespace soak
