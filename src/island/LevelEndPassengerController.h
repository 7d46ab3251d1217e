#pragma once
// A follower at the level end: after the jump off the tub it runs after the
// host on the island's walkable ground, and when sent it flies into a building.
//
// What a scene gives a follower: this component disabled, a navigation agent
// (disabled until landing; speed, acceleration and stopping distance set in the
// scene), a collider tagged "Passenger" and an Animator with the flag "Running".

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

namespace soak {

class Animator;
class LevelEndPimpController;
class NavAgent;
class Rigidbody;

/// One person following the host on the island.
class LevelEndPassengerController : public Component {
  SOAK_COMPONENT(LevelEndPassengerController)

  /// The follower runs after the host.
  bool followPimp = false;
  /// Created when the follower lands or joins.
  Ref<Rigidbody> rb;
  /// The building the follower was sent to, or none.
  Ref<GameObject> targetConstruction;
  /// A building has already counted this follower.
  bool located = false;
  /// Sent and flying to a building.
  bool goingToConstruction = false;
  /// The follower's navigation agent.
  Ref<NavAgent> agent;
  /// The follower's animation controller.
  Ref<Animator> anim;
  /// Where the follower landed or joined.
  Vec3 initialPosInBonus{0, 0, 0};

  /// Takes the agent, the animator and the host.
  void onStart() override;
  /// Follows the host and sets the running flag by speed.
  void onUpdate() override;

  /// Aims the navigation agent at the host's current position.
  void Follow();

  static void reflect(TypeBuilder<LevelEndPassengerController>& t);

 private:
  /// The object tagged "Pimp".
  Ref<GameObject> pimp;
  /// The host component.
  Ref<LevelEndPimpController> levelEndPimpController;
  /// The agent's speed measured this frame.
  float velocityMag = 0;
};

}  // namespace soak
