/*
 * Shows the owned pets and, once the tub reports the level end, names their labels and lets them
 * wander. OpenClaimedDogs does both and may be called repeatedly: on enabling, after an adoption,
 * and from the update when the level end is first noticed. The order of petNames must match the
 * children here and the HUD labels, because one index serves all three.
 */
#include "pets_vehicles/PetsParentController.h"

#include <algorithm>

#include "flow/ButtonHandler.h"
#include "pets_vehicles/DogController.h"
#include "pets_vehicles/PetOwnership.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextLabel.h"
#include "runner/TubController.h"
#include "screens/GamePlayPanelController.h"

namespace soak {

void PetsParentController::onEnabled() {
  OpenClaimedDogs();
}

// A missing tub or controller counts as not begun.
bool PetsParentController::levelEndBegun() const {
  GameObject* tub = world().findWithTag("Tub");
  auto* t = tub ? tub->getComponent<TubController>() : nullptr;
  return t && t->onBonus;
}

// The flag is tested first, so the search for the tub stops once the pets have been opened for the
// level end.
void PetsParentController::onUpdate() {
  // The level end's start reaches the pets here until the tub calls them itself.
  if (!shownForLevelEnd && levelEndBegun()) OpenClaimedDogs();
}

GameObject* PetsParentController::HudLabel(int i) const {
  ButtonHandler* h = ButtonHandler::instance.get();
  // A negative index must be refused before the cast to an unsigned type, where it would become a
  // huge child index.
  if (!h || !h->gamePlayPanel || i < 0) return nullptr;
  auto* hud = h->gamePlayPanel->getComponent<GamePlayPanelController>();
  return hud && hud->petsParent ? hud->petsParent->child(static_cast<std::size_t>(i)) : nullptr;
}

void PetsParentController::WriteLabel(GameObject& label, std::string text) {
  // The label's text sits on the label itself or on its first text child.
  if (auto* l = label.getComponent<TextLabel>()) {
    l->setText(std::move(text));
  } else if (auto* c = label.getComponentInChildren<TextLabel>(true)) {
    c->setText(std::move(text));
  }
}

void PetsParentController::OpenClaimedDogs() {
  const KeyValueStore& s = world().system<KeyValueStore>();
  ownedItems = loadPetOwnedItems(s);
  const bool levelEnd = levelEndBegun();
  // Recorded even when no pet is owned, so the update does not repeat the call each frame. A call
  // before the level end leaves it false, and the pets are opened again later.
  shownForLevelEnd = levelEnd;
  for (int i = 0; i < kPets; ++i) {
    const std::string& id = petNames[static_cast<std::size_t>(i)];
    // Pets that are not owned are skipped, not hidden; this method only switches pets on.
    if (std::find(ownedItems.begin(), ownedItems.end(), id) == ownedItems.end()) continue;
    GameObject* pet = gameObject().child(static_cast<std::size_t>(i));
    if (!pet) continue;
    pet->setActive(true);
    auto* dog = pet->getComponent<DogController>();
    GameObject* label = HudLabel(i);
    // A missing label is passed on as null, and that pet then stays put even with canMove set.
    if (dog) dog->dogNameObject = label;
    // Before the level end the pet is only shown and linked to its label; its name and wandering
    // wait for a later call.
    if (!levelEnd) continue;
    if (label) {
      // The name is looked up by the scene object's own name, not by petNames, so that name has to
      // equal the identifier under which the panel stored it.
      WriteLabel(*label, petNameToShow(s, pet->name()));
      label->setActive(true);
    }
    if (dog) dog->canMove = true;
  }
}

void PetsParentController::reflect(TypeBuilder<PetsParentController>& t) {
  using C = PetsParentController;
  t.field("ownedItems", &C::ownedItems, Access::Private)
      .field("petNames", &C::petNames, Access::Private)
      .op("OpenClaimedDogs", &C::OpenClaimedDogs);
}

}  // namespace soak
