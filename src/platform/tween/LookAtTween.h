#pragma once
// A tween that turns an object to face a point.

#include "platform/core/MathTypes.h"
#include "platform/tween/Tween.h"

namespace soak {

class GameObject;

/// Turns an object's world rotation, the shortest way, until its forward points
/// at `point` (as seen from where the object stands when the tween starts), with
/// its up as close to `up` as possible. A point on the object itself leaves the
/// rotation as it is. Relative has no effect; speed-based speeds are degrees per second.
class LookAtTween final : public Tween {
 public:
  /// Turns `object` towards the world point `point` over `duration` seconds.
  LookAtTween(GameObject& object, const Vec3& point, float duration, const Vec3& up);

 protected:
  void begin() override;
  float distance() const override;
  void apply(float progress, float time) override;

 private:
  GameObject* object_;
  Vec3 point_;
  Vec3 up_;
  Quat from_{1, 0, 0, 0};
  Quat to_{1, 0, 0, 0};
};

}  // namespace soak
