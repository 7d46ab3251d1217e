#pragma once
// The start ramp of a continuous raised road (child 0 of the road's root).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

class TubController;

/// Marks a continuous raised road's start ramp (tag "UpRoadContinuousStart"; it
/// carries a SplineFollower of its own that carries the tub along the road). The
/// tub sets the flag when it drives onto the road, or when it touches a side piece
/// ("UpRoadContinuousSide") first and so removes the road. The root's child 1 is
/// the point the tub drops to at the road's end.
class UpRoadContinuosController : public Component {
  SOAK_COMPONENT(UpRoadContinuosController)

  /// The tub has entered this road, or has been turned away by its side.
  bool upRoadStarted = false;

  /// Clears the flag and finds the tub: every raised road starts unused.
  void onStart() override;
  /// The end of the road (bound in the scene to the ramp follower's end): the tub drops back.
  void FallFromUploadContinuos();

  static void reflect(TypeBuilder<UpRoadContinuosController>& t);

 private:
  /// The tub (tag "Tub").
  Ref<TubController> tubController;
};

}  // namespace soak
