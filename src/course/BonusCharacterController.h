#pragma once
// A ball player beside the road: stands in its idle pose and swings when a ball
// of its game reaches it, at most once a second. It never touches the tub.
//
// What a scene gives it: `animState`, the idle flag switched on at the start
// ("isVolleyIdle" or "isTennisIdle"); an Animator with the flags "volleyPass" and
// "tennisPass", whose pass animations call VolleyballAnimSet and TennisballAnimSet
// at their ends; a trigger volume where the balls arrive.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace soak {

class Animator;

/// One tennis or volleyball player.
class BonusCharacterController : public Component {
  SOAK_COMPONENT(BonusCharacterController)

  /// Seconds after a pass before another ball is answered.
  static constexpr float kPassPause = 1;

  /// The animation flag switched on at the start, when not empty.
  std::string animState;
  /// Not used.
  bool isVoleyballPlayer1 = false;
  /// Not used.
  bool isVoleyballPlayer2 = false;
  /// Not used.
  Ref<GameObject> volleyball;
  /// Not used.
  Vec3 ballInitialPos{0, 0, 0};
  /// A ball has just reached the player.
  bool ballEntered = false;

  /// Takes the animation controller.
  void onCreated() override;
  /// Switches the idle pose on.
  void onStart() override;
  /// A ball of the player's game starts a pass.
  void onTriggerEnter(Collider& other) override;

  /// The volleyball pass has ended.
  void VolleyballAnimSet();
  /// The tennis swing has ended.
  void TennisballAnimSet();

  static void reflect(TypeBuilder<BonusCharacterController>& t);

 private:
  Routine DelayedBallEnteredSet();

  /// The player's animation controller.
  Ref<Animator> anim;
};

}  // namespace soak
