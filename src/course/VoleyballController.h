#pragma once
// A volleyball beside the road, flying between two players every 2.5 s: 1.25 s
// over the net and 1.25 s back to where it started. It never touches the tub.
//
// What a scene gives it: `leftBall` for the ball that starts on the left player's
// side; a collider tagged "Volleyball" so that the players see it arrive.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

namespace soak {

/// One volleyball's flights.
class VoleyballController : public Component {
  SOAK_COMPONENT(VoleyballController)

  /// Seconds between two throws: a flight across and the flight back.
  static constexpr float kPeriod = 2.5f;
  /// Seconds of one flight.
  static constexpr float kFlight = 1.25f;
  /// Height of the hop.
  static constexpr float kHeight = 8;

  /// Not used.
  Ref<GameObject> volleyball;
  /// Where the ball starts.
  Vec3 ballInitialPos{0, 0, 0};
  /// The ball starts on the left side and flies forward.
  bool leftBall = false;

  /// Notes where the ball starts and throws it now and every 2.5 s.
  void onStart() override;
  /// Across the net, then back to the start.
  void ThrowBall();

  static void reflect(TypeBuilder<VoleyballController>& t);
};

}  // namespace soak
