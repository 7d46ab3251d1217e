#pragma once
// One pet on the island: once the level end begins it wanders to a new point of
// the walkable ground every few seconds with its name label following it on the
// HUD. A pet tagged "Tiger" only shows its label: it never moves.
//
// What a scene gives it: a navigation agent and an Animator with the flag
// "isStopping" on the pet; `wanderTimer` when not 5.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

namespace soak {

class Animator;
class Camera;
class NavAgent;
class World;

/// A pet's wandering and name label.
class DogController : public Component {
  SOAK_COMPONENT(DogController)

  /// How high above the pet its label stands.
  static constexpr float kLabelHeight = 1.8f;

  /// Seconds between two wander targets.
  float wanderTimer = 5;
  /// Seconds since the last wander target.
  float timer = 0;
  /// Radius of the wander search.
  float wanderRadius = 10;
  /// The stop has been signalled to the animation.
  bool speedZeroFirst = false;
  /// The start has been signalled to the animation.
  bool speedIncreaseFirst = false;
  /// The pet wanders.
  bool canMove = false;
  /// The pet's name label on the HUD.
  Ref<GameObject> dogNameObject;

  /// Takes the agent, the animation controller and the camera.
  void onEnabled() override;
  /// Label, walking animation and the next wander target.
  void onUpdate() override;

  /// A walkable point near a random point within `dist` of `origin`; `origin` when none.
  Vec3 RandomNavSphere(Vec3 origin, float dist, int layermask);

  static void reflect(TypeBuilder<DogController>& t);

 private:
  void placeLabel();

  Ref<NavAgent> agent;
  Ref<Animator> anim;
  Ref<Camera> mainCam;
};

}  // namespace soak
