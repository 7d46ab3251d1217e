#pragma once
// What a solid contact tells the objects that take part in it.

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace soak {

/// A contact between two solid colliders, as seen by one of the two objects.
struct Collision {
  Ref<Collider> collider;          ///< the other collider
  Ref<Rigidbody> rigidbody;        ///< the other collider's body, or empty
  Vec3 point{0, 0, 0};             ///< a world point between the two surfaces
  Vec3 normal{0, 1, 0};            ///< unit, from the other collider towards this object
  Vec3 relativeVelocity{0, 0, 0};  ///< the other's velocity minus this object's, at impact
};

}  // namespace soak
