#pragma once
// A wall piece (tag "Wall") or a post that shatters (tag "Direk").

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

class Collider;
class TubController;

/// A wall or a post: the first of the tub or a passenger to touch it costs the
/// tub one passenger (or the level, with the host alone). A post also falls
/// apart through its Destructible and blasts the bodies around the tub away.
class WallController : public Component {
  SOAK_COMPONENT(WallController)

  /// The blast a post sets off around the tub: radius and force.
  static constexpr float kBombRadius = 4;
  static constexpr float kBombPower = 18000;

 private:
  /// The wall has already cost a passenger.
  bool passengerHitted = false;
  /// The tub (tag "Tub"), found before the first frame.
  Ref<TubController> tubController;

 public:
  /// Finds the tub.
  void onStart() override;
  /// A passenger or the tub touching the wall or post.
  void onTriggerEnter(Collider& other) override;

  static void reflect(TypeBuilder<WallController>& t);
};

}  // namespace soak
