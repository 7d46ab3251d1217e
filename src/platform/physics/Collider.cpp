/*
 * Ties a collider to the physics and derives its world shape. Enabling registers it, while
 * disabling or destruction takes it out through system_, which is null whenever it is not
 * registered. Shapes are computed afresh from the transform chain at each call, so nothing here
 * goes stale when an object moves.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace soak {

namespace {
/// World position, rotation and lossy scale in one walk up the chain.
void worldPose(const GameObject& g, Vec3& position, Quat& rotation, Vec3& scale) {
  const Transform& t = g.transform();
  if (const GameObject* parent = g.parent()) {
    // The parent's pose must be complete first, because the local position is scaled and turned by
    // it. Scales are multiplied per axis, so any shear from a turned child is lost.
    worldPose(*parent, position, rotation, scale);
    position += rotation * (scale * t.localPosition());
    rotation = glm::normalize(rotation * t.localRotation());
    scale *= t.localScale();
  } else {
    position = t.localPosition();
    rotation = t.localRotation();
    scale = t.localScale();
  }
}
}  // namespace

// system_ and slot_ keep their defaults, otherwise the copy would unregister the original's slot.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
  if (system_) system_->unregisterCollider(*this);
}

void Collider::onEnabled() {
  world().system<PhysicsSystem>().registerCollider(*this);
}

void Collider::onDisabled() {
  if (system_) system_->unregisterCollider(*this);
}

Rigidbody* Collider::attachedBody() const {
  // Starts at the collider's own object, so the nearest usable body wins; disabled bodies and
  // those due for destruction are passed over.
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    for (const auto& c : g->components())
      if (auto* body = dynamic_cast<Rigidbody*>(c.get());
          body && !body->destroyRequested() && body->isActiveAndEnabled())
        return body;
  return nullptr;
}

Shape Collider::worldShape() const {
  Vec3 position, scale;
  Quat rotation;
  worldPose(gameObject(), position, rotation, scale);
  return shapeAt(position, rotation, scale);
}

Bounds Collider::bounds() const {
  return worldShape().bounds();
}

Vec3 Collider::closestPoint(const Vec3& p) const {
  return worldShape().closestPoint(p);
}

}  // namespace soak
