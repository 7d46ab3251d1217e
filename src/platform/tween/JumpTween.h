#pragma once
// A jump of an object's position to an end position.

#include "platform/core/MathTypes.h"
#include "platform/tween/Tween.h"

namespace soak {

class GameObject;

/// Moves an object (world or local position) to an end position along a straight
/// path that follows the easing, while `jumps` hops of `height` are added to y.
/// The hops are spaced evenly in time (un-eased), each a parabola that peaks
/// half-way through it; the jump ends exactly at the end position. Relative makes
/// the end an offset; speed-based speeds are units of path per second.
class JumpTween final : public Tween {
 public:
  /// Throws std::invalid_argument when `jumps` is below 1 or `height` is not finite.
  JumpTween(GameObject& object, const Vec3& end, float height, int jumps, float duration,
            Space space);

 protected:
  void begin() override;
  float distance() const override;
  void apply(float progress, float time) override;

 private:
  GameObject* object_;
  Vec3 end_;
  float height_;
  int jumps_;
  Space space_;
  Vec3 from_{0, 0, 0};
  Vec3 to_{0, 0, 0};
};

}  // namespace soak
