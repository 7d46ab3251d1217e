/*
 * Keeps a body's settings and motion state and takes in forces between physics steps, without
 * moving the object itself. Enabling registers the body with the world's PhysicsSystem; disabling
 * or destroying it unregisters it. Setters throw on bad numbers before they store, so a refused
 * value changes nothing.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace soak {

namespace {
bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// The copy starts without a system, pending acceleration or move target. With the system pointer
// copied, its destructor would unregister a body that never joined.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      velocity_(o.velocity_),
      angularVelocity_(o.angularVelocity_),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      constraints_(o.constraints_),
      detection_(o.detection_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_) {}

Rigidbody::~Rigidbody() {
  if (system_) system_->unregisterBody(*this);
}

void Rigidbody::onEnabled() {
  // Taken on enabling so that a kinematic body's velocity is not measured from a place it left
  // while disabled.
  lastPosition_ = position();
  world().system<PhysicsSystem>().registerBody(*this);
}

void Rigidbody::onDisabled() {
  if (system_) system_->unregisterBody(*this);
}

void Rigidbody::setVelocity(const Vec3& v) {
  if (!finite(v)) format::throwInvalidArgument({"Rigidbody velocity must be finite"});
  if (!isKinematic_) velocity_ = v;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (!finite(w)) format::throwInvalidArgument({"Rigidbody angular velocity must be finite"});
  angularVelocity_ = w;
}

void Rigidbody::setMass(float mass) {
  // NaN passes the comparison, so isfinite must catch it; zero is refused because addForce divides
  // by the mass.
  if (!std::isfinite(mass) || mass <= 0)
    format::throwInvalidArgument({"Rigidbody mass must be positive and finite"});
  mass_ = mass;
}

void Rigidbody::setDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0)
    format::throwInvalidArgument({"Rigidbody drag must be finite and not negative"});
  drag_ = drag;
}

void Rigidbody::setAngularDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0)
    format::throwInvalidArgument({"Rigidbody angular drag must be finite and not negative"});
  angularDrag_ = drag;
}

Vec3 Rigidbody::position() const {
  return transform().position();
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  if (!finite(force)) format::throwInvalidArgument({"Rigidbody force must be finite"});
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      // Adds up over calls until the next step: with mass 2, a force of 10 adds 5 here, while an
      // Impulse of 10 adds 5 to the velocity at once.
      pendingAcceleration_ += force / mass_;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity_ += force / mass_;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      break;
  }
}

void Rigidbody::addExplosionForce(float force, const Vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(force) || !finite(centre) || !std::isfinite(upwardsModifier))
    format::throwInvalidArgument({"Rigidbody explosion force, centre and lift must be finite"});
  if (!std::isfinite(radius) || radius < 0)
    format::throwInvalidArgument({"Rigidbody explosion radius must be finite and not negative"});
  Vec3 p = position();
  float distance = glm::length(p - centre);
  // Also covers a radius of 0, which would divide by zero below.
  if (distance >= radius) return;
  // The push points away from a centre lowered by the lift, so it tilts upwards.
  Vec3 away = p - (centre - Vec3{0, upwardsModifier, 0});
  float len = glm::length(away);
  Vec3 dir = len > 1e-6f ? away / len : Vec3{0, 1, 0};
  // The falloff uses the true centre, so the lift changes only the direction. With force 100,
  // radius 10, centre at the origin, lift 4 and the body at (3, 0, 0), dir is (0.6, 0.8, 0), the
  // falloff 0.7 and the push (42, 56, 0).
  addForce(dir * (force * (1 - distance / radius)), mode);
}

void Rigidbody::movePosition(const Vec3& position) {
  if (!finite(position)) format::throwInvalidArgument({"Rigidbody target position must be finite"});
  moveTarget_ = position;
  hasMoveTarget_ = true;
}

}  // namespace soak
