/*
 * Sends a ball on repeated round trips straight along z, with the position noted at the start as
 * the return point.
 */
#include "course/VoleyballController.h"

#include "course/BallFlight.h"

namespace soak {

void VoleyballController::onStart() {
  ballInitialPos = transform().position();
  ThrowBall();
  invokeRepeating([this] { ThrowBall(); }, kPeriod, kPeriod);
}

void VoleyballController::ThrowBall() {
  const Vec3 p = transform().position();
  // Only z changes: from z = 5 a left ball aims at 23, any other at -13.
  const Vec3 to = leftBall ? Vec3(p.x, p.y, p.z + 18) : Vec3(p.x, p.y, p.z - 18);
  flyThereAndBack(gameObject(), to, ballInitialPos, kHeight, kFlight);
}

void VoleyballController::reflect(TypeBuilder<VoleyballController>& t) {
  using C = VoleyballController;
  t.field("volleyball", &C::volleyball)
      .field("ballInitialPos", &C::ballInitialPos)
      .field("leftBall", &C::leftBall)
      .op("ThrowBall", &C::ThrowBall);
}

}  // namespace soak
