/*
 * Publishes the settings of the box, sphere and capsule colliders and of the rigid body as typed,
 * named properties. Each property pairs a getter with a setter that goes through the component's
 * public setter, so a value written by name meets the same checks as one set in code. The two enum
 * settings travel as plain ints and are range-checked here before the cast. registerPhysicsTypes
 * adds the four component types to the registry it is given.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/Format.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace soak {

namespace {

// Takes the concrete collider type so that one definition serves three different builders. Each
// collider's reflect calls it first, so these two properties come before the shape's own.
template <class C>
void colliderSettings(TypeBuilder<C>& t) {
  // The builder's type depends on C, so the template keyword is needed for property<bool> to parse
  // as a member template.
  t.template property<bool>(
      "isTrigger", [](const C& c) { return c.isTrigger(); },
      [](C& c, const bool& v) { c.setIsTrigger(v); });
  t.template property<Vec3>(
      "center", [](const C& c) { return c.center(); }, [](C& c, const Vec3& v) { c.setCenter(v); });
}

}  // namespace

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
  colliderSettings(t);
  t.property<Vec3>(
      "size", [](const BoxCollider& c) { return c.size(); },
      [](BoxCollider& c, const Vec3& v) { c.setSize(v); });
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  colliderSettings(t);
  t.property<float>(
      "radius", [](const SphereCollider& c) { return c.radius(); },
      [](SphereCollider& c, const float& v) { c.setRadius(v); });
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
  colliderSettings(t);
  t.property<float>(
       "radius", [](const CapsuleCollider& c) { return c.radius(); },
       [](CapsuleCollider& c, const float& v) { c.setRadius(v); })
      .property<float>(
          "height", [](const CapsuleCollider& c) { return c.height(); },
          [](CapsuleCollider& c, const float& v) { c.setHeight(v); })
      .property<int>(
          "direction", [](const CapsuleCollider& c) { return c.direction(); },
          [](CapsuleCollider& c, const int& v) { c.setDirection(v); });
}

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
  using R = Rigidbody;
  t.property<Vec3>(
       "velocity", [](const R& r) { return r.velocity(); },
       [](R& r, const Vec3& v) { r.setVelocity(v); })
      .property<Vec3>(
          "angularVelocity", [](const R& r) { return r.angularVelocity(); },
          [](R& r, const Vec3& v) { r.setAngularVelocity(v); })
      .property<bool>(
          "useGravity", [](const R& r) { return r.useGravity(); },
          [](R& r, const bool& v) { r.setUseGravity(v); })
      .property<bool>(
          "isKinematic", [](const R& r) { return r.isKinematic(); },
          [](R& r, const bool& v) { r.setIsKinematic(v); })
      .property<float>(
          "mass", [](const R& r) { return r.mass(); }, [](R& r, const float& v) { r.setMass(v); })
      .property<float>(
          "drag", [](const R& r) { return r.drag(); }, [](R& r, const float& v) { r.setDrag(v); })
      .property<float>(
          "angularDrag", [](const R& r) { return r.angularDrag(); },
          [](R& r, const float& v) { r.setAngularDrag(v); })
      // Frozen axes as the sum of their flags (see RigidbodyConstraints).
      .property<int>(
          "constraints", [](const R& r) { return static_cast<int>(r.constraints()); },
          [](R& r, const int& v) {
            // The six flags fill bits 0 to 5, so 63 freezes everything and 5 (1 + 4) freezes
            // position along x and z. The check must precede the cast because the enum is stored
            // in eight bits: 256 would wrap to 0 and release every axis.
            if (v < 0 || v > 0x3f) format::throwInvalidArgument({"constraints must be 0..63"});
            r.setConstraints(static_cast<RigidbodyConstraints>(v));
          })
      // 0 discrete, 1 continuous.
      .property<int>(
          "collisionDetection", [](const R& r) { return static_cast<int>(r.collisionDetection()); },
          [](R& r, const int& v) {
            // The cast alone would accept a number that has no enumerator, such as 2.
            if (v != 0 && v != 1)
              format::throwInvalidArgument({"collisionDetection must be 0 or 1"});
            r.setCollisionDetection(static_cast<CollisionDetection>(v));
          });
}

void registerPhysicsTypes(TypeRegistry& types) {
  types.add<BoxCollider>();
  types.add<SphereCollider>();
  types.add<CapsuleCollider>();
  types.add<Rigidbody>();
}

}  // namespace soak
