#pragma once
// The host's reward zones, extra people and vehicles at the level end. It sits on
// the host beside the walk (LevelEndPimpController) and works on the walk's
// followers, speed and driving flag.
//
// A reward zone is a trigger volume with its ring somewhere under it: a sprite
// whose material's "_Arc2" is the visible arc in degrees (360 empty, 0 full).
// Standing in a zone fills its ring; a full ring opens the zone's offer, and
// leaving empties the ring again, so walking back in opens the offer again.
//
// What a scene gives it: `additionalPeople`, the template of an extra-people
// group; the zones tagged "AdditionalPeople", "GolfCar", "RewardableCar",
// "x2PlayersReward", "AdaptDog" and "Wardrobe"; the double-people gate tagged
// "x2RewardGate"; the golf car tagged "GolfCar"; the cars under "CarsParent".

#include <cstddef>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace soak {

class LevelEndPimpController;
class Material;
class Random;

/// The host's reward zones, extra people, double people, garage car and golf car.
class PimpRewardsController : public Component {
  SOAK_COMPONENT(PimpRewardsController)

  /// How much of a ring one frame fills, in degrees.
  static constexpr float kFillStep = 10;
  /// An empty ring's arc.
  static constexpr float kEmptyArc = 360;
  /// Walking speed in the golf car.
  static constexpr float kDrivingSpeed = 20;

  /// The people holder of the extra-people group last offered.
  Ref<GameObject> additionalPeopleParent;
  /// Template of an extra-people group; set in the scene.
  Ref<GameObject> additionalPeople;
  /// Where the extra-people group last entered stands.
  Vec3 additionalPeoplePosition{0, 0, 0};
  /// How that group is turned.
  Quat additionalPeopleRotation{};
  /// That group's child 2, hidden when a fresh group takes its place.
  Ref<GameObject> lastBodyguard;

  /// Draws the size of this level's extra-people groups.
  void onCreated() override;
  /// A reward zone starts filling its ring; the double-people gate doubles the followers.
  void onTriggerEnter(Collider& other) override;
  /// Leaving a reward zone empties its ring.
  void onTriggerExit(Collider& other) override;

  /// The size of an extra-people group on island index k: [18 + 3k, 34 + 3k).
  static int DrawAdditionalPeopleCount(Random& random, int islandIndex);
  /// The ring of a reward zone by its tag, or none for another tag.
  static GameObject* RingOf(GameObject& zone);
  /// The material whose "_Arc2" a ring draws, or none.
  static Material* RingMaterial(GameObject* ring);

  /// Shows the extra-people offer for this level's group size.
  void OpenAdditionalPeoplePanel();
  /// The extra-people reward: the group last offered joins the followers.
  void GetAdditionalPeople();
  /// After a follower is sent: offers a fresh group where the taken one stood.
  void AdditionalPeopleInstantiate();
  /// The double-people reward: the gate slides into the path, the zone goes.
  void X2PlayersRewardedTaken();
  /// Passing the gate: every follower is copied once.
  void Handlex2RewardEntered();
  /// The garage-car reward: the car on offer drives off and is owned.
  void GarageCarRewardedTaken();
  /// The golf-car reward: the host drives for the rest of the level.
  void GolfCarRewardedTaken();
  /// Followers keep up with the car.
  void SetCarSpeed();
  /// The same for followers that joined while driving.
  void SetSpeedOfAdditionalPeople();

  static void reflect(TypeBuilder<PimpRewardsController>& t);

 private:
  LevelEndPimpController* walk() const;
  bool panelShownFor(const GameObject& zone) const;
  void speedUpFollowers();
  Routine SmoothRadialFill(Ref<GameObject> zone, Ref<GameObject> ring);
  Routine JoinAdditionalPeople();

  /// The ring fill running last, or none.
  RoutineHandle radialFill;
};

}  // namespace soak
