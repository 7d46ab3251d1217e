#pragma once
// Position, rotation and scale of a scene object relative to its parent.

#include "platform/core/MathTypes.h"

namespace soak {

class GameObject;

/// The transform of one scene object. Local values are stored; world values are
/// derived through the parent chain (no caching, so they are never stale).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }
  /// The parent's transform, or null for a root.
  Transform* parent() const;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p) { localPosition_ = p; }
  void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
  void setLocalScale(const Vec3& s) { localScale_ = s; }

  /// Local Euler degrees, each in [0, 360).
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(const Vec3& degrees);

  Vec3 position() const;
  void setPosition(const Vec3& world);
  Quat rotation() const;
  void setRotation(const Quat& world);
  Vec3 eulerAngles() const;
  void setEulerAngles(const Vec3& degrees);
  /// World scale: the product of the scales up the chain.
  Vec3 lossyScale() const;
  /// Sets the local scale so that the world scale becomes `world` (axis by axis).
  void setLossyScale(const Vec3& world);

  Vec3 forward() const;  ///< world rotation applied to +z
  Vec3 right() const;    ///< world rotation applied to +x
  Vec3 up() const;       ///< world rotation applied to +y

  /// Local-to-world matrix.
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const;  ///< rotation only
  Vec3 inverseTransformDirection(const Vec3& world) const;

  void translate(const Vec3& delta, bool worldSpace = false);
  void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  /// Turns so that forward points at `target`.
  void lookAt(const Vec3& target, const Vec3& worldUp = vec::up);

 private:
  GameObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace soak
