#pragma once
// A tween of an object's rotation towards Euler angles.

#include "platform/core/MathTypes.h"
#include "platform/tween/Tween.h"

namespace soak {

class GameObject;

/// How a rotation tween gets from its start to its end.
enum class RotateMode {
  Shortest,   ///< the shortest way to the end rotation (never more than 180 degrees)
  Beyond360,  ///< each Euler angle moves literally from start to end, full turns included
  AddLocal,   ///< turns by the given Euler angles about the object's own axes (always relative)
};

/// Turns an object (world or local rotation) to Euler angles in degrees. Relative
/// adds the angles to the start angles. Speed-based speeds are degrees per second.
class RotateTween final : public Tween {
 public:
  /// Turns `object` to `euler` degrees (the offset in AddLocal mode) over `duration` seconds.
  RotateTween(GameObject& object, const Vec3& euler, float duration, Space space, RotateMode mode);

 protected:
  void begin() override;
  float distance() const override;
  void apply(float progress, float time) override;

 private:
  Quat read() const;
  void write(const Quat& q) const;

  GameObject* object_;
  Vec3 euler_;
  Space space_;
  RotateMode mode_;
  Quat from_{1, 0, 0, 0};
  Quat to_{1, 0, 0, 0};
  Vec3 fromEuler_{0, 0, 0};
  Vec3 toEuler_{0, 0, 0};
};

}  // namespace soak
