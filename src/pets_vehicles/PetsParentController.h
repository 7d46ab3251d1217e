#pragma once
// The pets on the island: the object tagged "Pets", whose child i is pet i
// ("Pet0" to "Pet4"). Owned pets are shown; once the level end has begun they
// wander with their name labels (the HUD's pet labels, child i for pet i).

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

class DogController;

/// Shows the owned pets and lets them wander at the level end.
class PetsParentController : public Component {
  SOAK_COMPONENT(PetsParentController)

  /// Number of pets.
  static constexpr int kPets = 5;

  /// The owned items as last loaded from "OwnedItems".
  std::vector<std::string> ownedItems;
  /// The pets' identifiers, pet i at entry i.
  std::array<std::string, kPets> petNames{"Pet0", "Pet1", "Pet2", "Pet3", "Pet4"};

  /// Shows the owned pets.
  void onEnabled() override;
  /// Lets the owned pets wander once the tub's level end has begun.
  void onUpdate() override;

  /// Shows every owned pet; during the level end labels it and lets it wander.
  void OpenClaimedDogs();

  /// The HUD's name label of pet i, or none.
  GameObject* HudLabel(int i) const;
  /// Writes `text` on a HUD pet label.
  static void WriteLabel(GameObject& label, std::string text);

  static void reflect(TypeBuilder<PetsParentController>& t);

 private:
  bool levelEndBegun() const;

  /// The level end had begun when the pets were last shown.
  bool shownForLevelEnd = false;
};

}  // namespace soak
