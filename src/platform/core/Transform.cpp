/*
 * Derives world position, rotation and scale from the stored local values by walking up the parent
 * chain on each call. World setters go the other way: they take the parent's share out of the
 * requested value and store only the local rest, so a change to a parent carries its children
 * along. Points pass through the full matrix, while directions use the rotation alone. The Euler,
 * translate, rotate and look-at calls build on these basic getters and setters.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/PlainMatrix.h"

namespace soak {

Transform* Transform::parent() const {
  // The link is read from the scene object each time, so after a change of parent the local values
  // stay and the world values differ.
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::localEulerAngles() const {
  return mathf::toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const Vec3& d) {
  localRotation_ = mathf::fromEuler(d);
}

// Written out in plain numbers, with the same bits as glm's forms: the size-optimised
// browser build calls out for every vector operation of those, and the simulation asks
// for world positions many times a frame.
Mat4 Transform::localToWorld() const {
  const Mat4 local = plain::trs(localPosition_, localRotation_, localScale_);
  const Transform* p = parent();
  // The parent's matrix stands on the left, so the local one applies first: a child at x = 1 under
  // an unrotated parent at x = 10 with scale 2 lands at x = 12.
  return p ? plain::multiply(p->localToWorld(), local) : local;
}

Mat4 Transform::worldToLocal() const {
  return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& world) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  // Normalised at each level so that rounding in the products does not add up along a deep chain.
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(const Quat& world) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::eulerAngles() const {
  return mathf::toEuler(rotation());
}
void Transform::setEulerAngles(const Vec3& d) {
  setRotation(mathf::fromEuler(d));
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setLossyScale(const Vec3& world) {
  const Transform* p = parent();
  if (!p) {
    localScale_ = world;
    return;
  }
  Vec3 ps = p->lossyScale();
  // Parent scale 2 and wanted scale 6 store 3. An axis on which the parent's scale is 0 cannot be
  // divided, so the wanted value is stored unchanged there.
  auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
  localScale_ = {div(world.x, ps.x), div(world.y, ps.y), div(world.z, ps.z)};
}

Vec3 Transform::forward() const {
  return rotation() * vec::forward;
}
Vec3 Transform::right() const {
  return rotation() * vec::right;
}
Vec3 Transform::up() const {
  return rotation() * vec::up;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  return plain::point(localToWorld(), local);
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  // The fourth component of 1 lets the matrix's translation take part.
  return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

Vec3 Transform::transformDirection(const Vec3& local) const {
  return rotation() * local;
}
Vec3 Transform::inverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::translate(const Vec3& delta, bool worldSpace) {
  if (worldSpace) {
    setPosition(position() + delta);
  } else {
    // Goes through the rotation only, so the distance moved is not stretched by any scale.
    setPosition(position() + transformDirection(delta));
  }
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace) {
  Quat q = mathf::fromEuler(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes; the local branch multiplies on the right
    // and turns about the object's own axes.
    setRotation(q * rotation());
  } else {
    localRotation_ = glm::normalize(localRotation_ * q);
  }
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  setRotation(mathf::lookRotation(dir, worldUp));
}

}  // namespace soak
