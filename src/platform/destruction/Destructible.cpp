/*
 * Breaks an object into its children, which become free rigid bodies flying away from its centre.
 * The break runs once: it switches off the whole object's renderers, then gives the children the
 * colliders and bodies they lack, sets them moving and detaches them. A positive lifetime also
 * schedules their removal, and pieces_ keeps a Ref to them.
 */
#include "platform/destruction/Destructible.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/graphics/RendererComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace soak {

void Destructible::InitializeRigid() {
  if (broken_ || !gameObject().activeInHierarchy()) return;
  broken_ = true;
  GameObject& whole = gameObject();
  const Vec3 centre = whole.transform().position();
  // The intact look goes; the pieces show the break.
  for (RendererComponent* look : whole.getComponents<RendererComponent>()) look->setEnabled(false);

  // Detaching a piece below changes the parent's children, so the loop walks its own copy of the
  // list.
  const std::vector<GameObject*> children = whole.children();
  for (GameObject* piece : children) {
    if (!piece->getComponent<Collider>()) {
      auto& box = piece->addComponent<BoxCollider>();
      if (auto* mesh = piece->getComponent<RendererComponent>();
          mesh && mesh->localBounds().size != Vec3(0, 0, 0)) {
        box.setCenter(mesh->localBounds().center);
        box.setSize(mesh->localBounds().size);
      }
    }
    Rigidbody* body = piece->getComponent<Rigidbody>();
    if (!body) body = &piece->addComponent<Rigidbody>();
    // A zero, negative or non-finite mass leaves the body's own mass in place.
    if (pieceMass > 0 && std::isfinite(pieceMass)) body->setMass(pieceMass);
    body->setIsKinematic(false);
    body->setUseGravity(true);
    // Each piece leaves the object and flies outwards from its middle.
    Vec3 out = piece->transform().position() - centre;
    const float length = glm::length(out);
    // An offset of (3, 0, 4) has length 5 and gives (0.6, 0, 0.8); a piece at the centre has no
    // direction and goes up.
    out = length > 1e-4f ? out / length : Vec3(0, 1, 0);
    body->setVelocity(out * scatterSpeed);
    piece->setParent(nullptr);
    if (pieceLifetime > 0) world().destroy(*piece, pieceLifetime);
    pieces_.emplace_back(piece);
  }
}

void Destructible::reflect(TypeBuilder<Destructible>& t) {
  t.field("pieceMass", &Destructible::pieceMass)
      .field("pieceLifetime", &Destructible::pieceLifetime)
      .field("scatterSpeed", &Destructible::scatterSpeed)
      .property<bool>(
          "broken", [](const Destructible& d) { return d.broken_; }, {}, Access::Private)
      .op("InitializeRigid", &Destructible::InitializeRigid);
}

}  // namespace soak
