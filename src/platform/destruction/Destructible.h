#pragma once
// A pre-broken object: its children are the pieces, held together until the
// object's rigid part is initialised; then every piece gets a physics body and a
// box collider of its own, leaves the object and falls apart.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// The destruction kit's one component. Put it on an object whose children are
/// its broken pieces (each with its mesh); the intact look, if any, is a mesh on
/// the object itself and is hidden when the pieces fall.
class Destructible : public Component {
  SOAK_COMPONENT(Destructible)

  /// Mass of each piece.
  float pieceMass = 1;
  /// Seconds the pieces lie before they are removed; 0 or less keeps them.
  float pieceLifetime = 4;
  /// Speed each piece is sent outwards with, from the object's centre.
  float scatterSpeed = 2;

  /// Breaks the object: every piece becomes a free physics body. Once only;
  /// does nothing on an inactive object.
  void InitializeRigid();
  /// Whether the object has been broken.
  bool isBroken() const { return broken_; }
  /// The loose pieces (missing once removed).
  const std::vector<Ref<GameObject>>& pieces() const { return pieces_; }

  static void reflect(TypeBuilder<Destructible>& t);

 private:
  bool broken_ = false;
  std::vector<Ref<GameObject>> pieces_;
};

}  // namespace soak
