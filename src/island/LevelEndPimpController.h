#pragma once
// The host on the island at the level end. The tub hands it the people aboard
// and enables it; from then on the player walks it with the floating joystick,
// the followers run after it, and standing in the zone of an unfinished building
// sends followers into that building one after another. A done button appears
// 3 s after the walk begins.
//
// What a scene gives the host: this component disabled, a capsule collider
// (enabled on landing), an Animator with the flag "Running", the object tagged
// "FollowObject" that the follow camera tracks, and the islands under the object
// tagged "EndLevels", each with a recolourable mesh at child 0 of its child 1.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace soak {

class Animator;
class ButtonHandler;
class Camera;
class Collider;
class ConstructionController;
class FloatingJoystick;
class Rigidbody;

/// The host walked with the joystick at the level end.
class LevelEndPimpController : public Component {
  SOAK_COMPONENT(LevelEndPimpController)

  /// Colour of a construction zone while the host stands in it.
  static constexpr Color kZoneEnteredColor{0.99609375f, 0.484375f, 0, 1};
  /// Speed at which a sent follower flies into its building.
  static constexpr float kSendSpeed = 15;
  /// Seconds between two followers sent into a building.
  static constexpr float kSendInterval = 0.07f;
  /// The host's body weighs this many followers: a crowd pressing in parts around the host
  /// instead of shoving it out of the zone it stands in.
  static constexpr float kBodyMass = 100;

  /// People in every extra-people group of this level.
  static inline int AdditionalPeopleCount = 0;
  /// Walking speed in units per second.
  float speed = 10;
  /// The zone highlighted by the first-walk tutorial; none by default.
  Ref<GameObject> firstTargetZone;
  /// The object tagged "EndLevels", whose children are the islands.
  Ref<GameObject> endLevels;
  /// The player may walk the host; false until the jump off the tub has landed.
  bool canMove = false;
  /// The host's physics body, created at the hand-over.
  Ref<Rigidbody> rb;
  /// The host stands in an unfinished building's zone and a sending has started there.
  bool inTrigger = false;
  /// The unfinished building whose zone was entered last; kept after leaving.
  Ref<GameObject> lastEnteredConstruction;
  /// The building whose zone the host stands in; none outside a zone.
  Ref<GameObject> currentConstruction;
  /// The host's animation controller.
  Ref<Animator> anim;
  /// A finger holds the joystick while the host may move.
  bool touchScreen = false;
  /// Where the host landed; the mansion upgrade puts the host back there.
  Vec3 initialPosInBonus{0, 0, 0};
  /// The followers, in the order in which they joined.
  std::vector<Ref<GameObject>> levelEndPassengers;
  /// The followers picked by the current sending.
  std::vector<Ref<GameObject>> sendingPassengers;
  /// The host sits in the golf car.
  bool isDriving = false;
  /// The extra-people offers may open.
  bool additionalPeopleActive = false;

  // Engine moments.
  /// Finds the islands and shows and colours the active one.
  void onCreated() override;
  /// The walk begins: height freeze and done button timers, extra people allowed.
  void onEnabled() override;
  /// Takes the joystick, the follow object, the name label and the camera.
  void onStart() override;
  /// Turns the host to the joystick's heading.
  void onUpdate() override;
  /// Camera target, name label and walking velocity.
  void onLateUpdate() override;
  /// Stops the height freeze timer.
  void onDisabled() override;
  /// A construction zone: sends followers into its unfinished building.
  void onTriggerEnter(Collider& other) override;
  /// Leaving a construction zone calls the followers back.
  void onTriggerExit(Collider& other) override;

  /// The heading in degrees about the vertical axis for a joystick direction: up 0, right 90,
  /// down 180.
  static float HeadingDegrees(Vec2 direction);

  /// Removes the object from the followers.
  void RemovePassenger(Ref<GameObject> passenger);
  /// Stops the sending; every follower follows again.
  void StopPassengers();
  /// Shows and colours the island of the stored house level.
  void SetEndLevel();
  /// Freezes the body's height again after 3 s.
  void FreezeYPosition();
  /// Highlights the first Barbeque zone for the first walk ever.
  void ActivateFirstTargetZoneTutorial();
  /// The top-up reward: completes the building whose zone was entered last.
  void FillCurrentConstruction();
  /// The extra-people check after each follower sent: the host's reward zones bring a
  /// fresh group when the last one has joined.
  void AdditionalPeopleInstantiate();

  /// The island colour of a house level (by the level modulo 26).
  static Color IslandColor(int houseLevel);

  static void reflect(TypeBuilder<LevelEndPimpController>& t);

 private:
  Routine FreezeYPositionHandler();
  Routine OpenDoneButton();
  Routine ChangeTargetBuilding();
  Routine FirstTargetZoneEffect();
  void SetLevelEndPlayerName();
  void startChangeTargetBuilding();
  void tweenZoneColor(GameObject& zone, const Color& color, float duration);
  ConstructionController* buildingOfZone(const Collider& zone) const;

  /// The on-screen joystick, from the game controller's joystick object.
  Ref<FloatingJoystick> joystick;
  /// The object tagged "FollowObject", tracked by the follow camera.
  Ref<GameObject> followObject;
  /// The HUD's name label (the game play panel's pimpName).
  Ref<GameObject> pimpNameObject;
  /// The running sending, or none.
  RoutineHandle changeTargetConstruction;
  /// The running blink of the first-walk tutorial, or none.
  RoutineHandle firstTargetZoneEffect;
  /// The main camera.
  Ref<Camera> mainCam;
  /// The game controller's single instance.
  Ref<ButtonHandler> buttonHandler;
  /// The running height freeze timer, or none.
  RoutineHandle freezeYPositionHandler;
  /// The HUD name label follows the host on screen.
  bool nameFollowPlayerOnLevelend = false;
};

}  // namespace soak
