#pragma once
// A golfer beside the road: the swing's animation calls HitToBall, the ball flies
// to its landing point and is back on the tee 3 s after it lands. It never touches
// the tub.
//
// What a scene gives it: `golfBall`; `localTarget`, the landing point in the
// golfer's parent's space; `jumpPower` and `jumpTime`, the flight's height and
// seconds; an Animator whose swing calls HitToBall at the moment of the hit.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

namespace soak {

/// One golfer and the ball it drives.
class GolferController : public Component {
  SOAK_COMPONENT(GolferController)

  /// Seconds the ball lies where it landed.
  static constexpr float kLieTime = 3;

  /// The ball.
  Ref<GameObject> golfBall;
  /// The landing point in the golfer's parent's space.
  Vec3 localTarget{0, 0, 0};
  /// The flight's height.
  float jumpPower = 3;
  /// The flight's seconds.
  float jumpTime = 1.5f;

  /// Notes the tee and the landing point in the world.
  void onStart() override;
  /// The shot: the ball flies to the landing point, and back on the tee 3 s after.
  void HitToBall();
  /// The ball back on the tee.
  void ResetPosition();

  /// Where the ball lands, in the world.
  const Vec3& landingPoint() const { return globalTarget; }

  static void reflect(TypeBuilder<GolferController>& t);

 private:
  /// The ball's local position on the tee.
  Vec3 ballStartPos{0, 0, 0};
  /// The landing point in the world.
  Vec3 globalTarget{0, 0, 0};
};

}  // namespace soak
