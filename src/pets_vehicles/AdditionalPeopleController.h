#pragma once
// An extra-people group on the island: a crowd behind bodyguards with a sign
// reading GET n PEOPLE. When the player takes the offer the bodyguards step aside
// and the people join the host's followers.
//
// What a scene gives it: child 0 holds the people (at least 45, each with a
// disabled LevelEndPassengerController, a disabled navigation agent and a collider
// tagged "Passenger"); child 1 is the sign with a 3D text label at its child 0;
// child 2 is a bodyguard hidden when a fresh group stands in this one's place; the
// group's reward zone, tagged "AdditionalPeople", is another direct child.
// `bodyGuards` are set in the scene, each with the animation trigger "Allow".

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// One extra-people group and its sign.
class AdditionalPeopleController : public Component {
  SOAK_COMPONENT(AdditionalPeopleController)

  /// The group's bodyguards.
  std::vector<Ref<GameObject>> bodyGuards;
  /// The holder of the group's people: child 0.
  Ref<GameObject> peopleParent;
  /// The group has been given to the host.
  bool isUsed = false;

  /// Shows this level's number of people and writes the sign.
  void onStart() override;

  /// Shows the first AdditionalPeopleCount people and hides the rest.
  void ActivatePeople();
  /// The sign reads "GET n PEOPLE".
  void SetText();
  /// The bodyguards step aside.
  void ChangeBodyguardAnimation();

  static void reflect(TypeBuilder<AdditionalPeopleController>& t);
};

}  // namespace soak
