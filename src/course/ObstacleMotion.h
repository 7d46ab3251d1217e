#pragma once
// Keeps an obstacle of the road in motion: it turns about its own vertical axis,
// sways from side to side, or both. Only the look and the place of the obstacle
// change; what it does to the tub is the work of its controller.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

namespace soak {

/// Moves its object every frame by game time, the same way on every run.
class ObstacleMotion : public Component {
  SOAK_COMPONENT(ObstacleMotion)

  /// Degrees per second about the local vertical axis (negative: the other way round).
  float spin = 0;
  /// How far the object sways to either side of where it was placed, along its local x.
  float sway = 0;
  /// Seconds for one sway there and back (0 or less: no sway).
  float swayPeriod = 4;
  /// Where in its sway the object starts, 0..1 of a period.
  float swayPhase = 0;

  /// Remembers where the object was placed.
  void onStart() override;
  /// Turns and sways the object by the frame's time.
  void onUpdate() override;

  static void reflect(TypeBuilder<ObstacleMotion>& t);

 private:
  Vec3 origin_{0, 0, 0};
  /// The object's own x when it was placed: it sways along it even while it turns.
  Vec3 across_{1, 0, 0};
  float elapsed_ = 0;
};

}  // namespace soak
