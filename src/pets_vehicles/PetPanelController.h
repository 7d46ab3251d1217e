#pragma once
// The pet panel: one entry per pet, each adopted and later named by watching a
// rewarded video. Only a video watched to the end adopts or names; the name is
// the one typed when the name button was pressed, stored as typed.
//
// What a scene gives it: `pets`, the holder of the entries, one per pet. An entry's
// child 0 is the pet's picture (its sprite named by the pet's identifier) with a
// cover at its child 0 shown while the pet is not owned; child 1 is the adopt
// button; child 2 the naming area, with the name field at its child 0 and the
// name button. The adopt and name buttons are bound to GiveAdoptPetReward and
// GiveNamePetReward, the close button to ClosePetPanel.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

class TextInput;

/// The pet panel's entries, requests and rewards.
class PetPanelController : public Component {
  SOAK_COMPONENT(PetPanelController)

  /// The pending pet reward: "AdoptPet" or "NamePet".
  static inline std::string petRewardType;
  /// The holder of the panel's entries.
  Ref<GameObject> pets;
  /// The name field of the last naming request.
  Ref<TextInput> lastInputField;
  /// The pet whose adoption was requested.
  std::string adoptedPet;
  /// The pet whose naming was requested.
  std::string namedPet;
  /// The name typed for `namedPet`.
  std::string newPetName;
  /// The owned items as loaded from "OwnedItems".
  std::vector<std::string> ownedItems;
  /// The object tagged "Pets".
  Ref<GameObject> petsParent;

  /// Loads the owned items and lays out the entries.
  void onEnabled() override;
  /// Stores the owned items.
  void onDisabled() override;

  /// Asks for a video that adopts the pet of the entry `button` belongs to.
  void GiveAdoptPetReward(GameObject* button);
  /// Asks for a video that names the pet of the entry whose naming area holds `button`.
  void GiveNamePetReward(GameObject* button);
  /// The result of the video: adopts or names only when `completed`.
  void GiveReward(bool completed);
  /// Back to the HUD.
  void ClosePetPanel();
  /// Every entry's name field shows its pet's name, or "Your Pet".
  void SetNameAreas();
  /// Covers and adopt buttons for the pets not owned, naming areas for the owned.
  void SetScreen();
  /// The named pet's HUD label shows its name.
  void SetDogNamelabel(const std::string& pet);

  /// The identifier of an entry: its picture's sprite name.
  static std::string PetOfEntry(const GameObject* entry);

  static void reflect(TypeBuilder<PetPanelController>& t);

 private:
  bool owns(const std::string& pet) const;
  /// The bound buttons pass the control just pressed.
  void adoptSelected();
  void nameSelected();
};

}  // namespace soak
