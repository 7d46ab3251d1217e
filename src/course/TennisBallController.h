#pragma once
// A tennis ball beside the road, flying between two players every 2.5 s: 1.25 s
// across the net and 1.25 s back to where it started. It never touches the tub.
//
// What a scene gives it: `leftBall` for the ball that starts on the left player's
// side; a collider tagged "Tennisball" so that the players see it arrive.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

namespace soak {

/// One tennis ball's flights.
class TennisBallController : public Component {
  SOAK_COMPONENT(TennisBallController)

  /// Seconds between two throws: a flight across and the flight back.
  static constexpr float kPeriod = 2.5f;
  /// Seconds of one flight.
  static constexpr float kFlight = 1.25f;
  /// Height of the hop.
  static constexpr float kHeight = 4;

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

  static void reflect(TypeBuilder<TennisBallController>& t);
};

}  // namespace soak
