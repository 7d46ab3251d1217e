#pragma once
// A punch: a decaying swing of an object's position, scale or rotation around its start.

#include "platform/core/MathTypes.h"
#include "platform/tween/Tween.h"

namespace soak {

class GameObject;

/// Which local value a punch swings.
enum class PunchKind {
  Position,  ///< local position, strength in units
  Scale,     ///< local scale, strength in scale units
  Rotation,  ///< local rotation, strength in Euler degrees about the object's own axes
};

/// Swings a local value around its start: first towards start + strength, then
/// back past the start by `elasticity` (0..1) of each swing, `vibrations` full
/// swings in all, shrinking linearly to nothing. The easing shapes time; the punch
/// ends exactly at the start value. Relative has no effect.
class PunchTween final : public Tween {
 public:
  /// Throws std::invalid_argument when `vibrations` is below 1 or `elasticity` is outside 0..1.
  PunchTween(GameObject& object, PunchKind kind, const Vec3& strength, float duration,
             int vibrations, float elasticity);

  /// The offset from the start value at eased progress `p` (zero at 0 and at 1).
  static Vec3 offsetAt(const Vec3& strength, int vibrations, float elasticity, float p);

 protected:
  void begin() override;
  float distance() const override;
  void apply(float progress, float time) override;

 private:
  GameObject* object_;
  PunchKind kind_;
  Vec3 strength_;
  int vibrations_;
  float elasticity_;
  Vec3 fromVector_{0, 0, 0};
  Quat fromRotation_{1, 0, 0, 0};
};

}  // namespace soak
