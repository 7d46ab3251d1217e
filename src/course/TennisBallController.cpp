/*
 * Keeps a ball hopping to a far point and back, each throw aiming from the current position but
 * returning to the noted start.
 */
#include "course/TennisBallController.h"

#include "course/BallFlight.h"

namespace soak {

void TennisBallController::onStart() {
  // Must come before the first throw, which passes this position on as the point to return to.
  ballInitialPos = transform().position();
  ThrowBall();
  invokeRepeating([this] { ThrowBall(); }, kPeriod, kPeriod);
}

void TennisBallController::ThrowBall() {
  const Vec3 p = transform().position();
  const Vec3 to = leftBall ? Vec3(p.x - 1, p.y, p.z + 23) : Vec3(p.x + 1, p.y, p.z - 23);
  flyThereAndBack(gameObject(), to, ballInitialPos, kHeight, kFlight);
}

void TennisBallController::reflect(TypeBuilder<TennisBallController>& t) {
  using C = TennisBallController;
  t.field("volleyball", &C::volleyball)
      .field("ballInitialPos", &C::ballInitialPos)
      .field("leftBall", &C::leftBall)
      .op("ThrowBall", &C::ThrowBall);
}

}  // namespace soak
