/*
 * Keeps a ball flying out and back by chaining two jump tweens and repeating the pair on a timer.
 */
#include "course/TennisBallController.h"

#include "platform/tween/Tweens.h"

namespace soak {

void TennisBallController::onStart() {
  ballInitialPos = transform().position();
  ThrowBall();
  invokeRepeating([this] { ThrowBall(); }, kPeriod, kPeriod);
}

void TennisBallController::ThrowBall() {
  const Vec3 p = transform().position();
  // A left ball at (0, 1, 0) flies to (-1, 1, 23), the other kind to (1, 1, -23).
  const Vec3 to = leftBall ? Vec3(p.x - 1, p.y, p.z + 23) : Vec3(p.x + 1, p.y, p.z - 23);
  Ref<GameObject> ball = &gameObject();
  const Vec3 back = ballInitialPos;
  tweenJump(gameObject(), to, kHeight, 1, kFlight).setEase(Ease::Linear).onComplete([ball, back] {
    // The return aims at the recorded start, not at the throw's own starting point, so small
    // offsets do not add up.
    if (ball) tweenJump(*ball, back, kHeight, 1, kFlight);
  });
}

void TennisBallController::reflect(TypeBuilder<TennisBallController>& t) {
  using C = TennisBallController;
  t.field("volleyball", &C::volleyball)
      .field("ballInitialPos", &C::ballInitialPos)
      .field("leftBall", &C::leftBall)
      .op("ThrowBall", &C::ThrowBall);
}

}  // namespace soak
