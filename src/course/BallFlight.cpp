/*
 * Chains two jump tweens, the second started when the first completes.
 */
#include "course/BallFlight.h"

#include "platform/tween/Tweens.h"

namespace soak {

void flyThereAndBack(GameObject& ball, const Vec3& to, const Vec3& back, float height,
                     float seconds) {
  // Captured by value because the callback can run after this function returns.
  Ref<GameObject> kept = &ball;
  tweenJump(ball, to, height, 1, seconds)
      .setEase(Ease::Linear)
      .onComplete([kept, back, height, seconds] {
        if (kept) tweenJump(*kept, back, height, 1, seconds);
      });
}

}  // namespace soak
