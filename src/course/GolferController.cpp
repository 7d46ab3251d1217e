/*
 * Sends a ball on a timed jump from its tee to a fixed landing point, then puts it back. onStart
 * must run first, because it records the tee and the world target the other methods use.
 */
#include "course/GolferController.h"

#include "platform/tween/Tweens.h"

namespace soak {

void GolferController::onStart() {
  if (golfBall) ballStartPos = golfBall->transform().localPosition();
  GameObject* parent = gameObject().parent();
  // Converted once, so a parent that moves later does not shift the target. With an unrotated,
  // unscaled parent at (10, 0, 0), a localTarget of (0, 0, 5) becomes (10, 0, 5).
  globalTarget = parent ? parent->transform().transformPoint(localTarget) : localTarget;
}

void GolferController::HitToBall() {
  if (!golfBall) return;
  Ref<GolferController> self = this;
  tweenJump(*golfBall, globalTarget, jumpPower, 1, jumpTime).onComplete([self] {
    // self is tested at landing and again after the wait, since the golfer may be gone by either
    // moment.
    if (self) self->invoke([self] { if (self) self->ResetPosition(); }, kLieTime);
  });
}

void GolferController::ResetPosition() {
  if (golfBall) golfBall->transform().setLocalPosition(ballStartPos);
}

void GolferController::reflect(TypeBuilder<GolferController>& t) {
  using C = GolferController;
  t.field("ballStartPos", &C::ballStartPos, Access::Private)
      .field("golfBall", &C::golfBall)
      .field("localTarget", &C::localTarget)
      .field("globalTarget", &C::globalTarget, Access::Private)
      .field("jumpPower", &C::jumpPower)
      .field("jumpTime", &C::jumpTime)
      .op("HitToBall", &C::HitToBall)
      .op("ResetPosition", &C::ResetPosition);
}

}  // namespace soak
