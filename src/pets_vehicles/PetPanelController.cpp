/*
 * Runs adoption and naming in two steps: a button handler notes the pet and the kind of request,
 * then asks for a rewarded video, and GiveReward later acts on those notes. Ownership is worked on
 * in a copy loaded when the panel is enabled and written back after each adoption and when it is
 * disabled. Names take another path: they go straight to the store, and the fields and labels are
 * refilled from there.
 */
#include "pets_vehicles/PetPanelController.h"

#include <algorithm>

#include "analytics/AnalyticsClient.h"
#include "flow/ButtonHandler.h"
#include "flow/StoredProgress.h"
#include "pets_vehicles/DogController.h"
#include "pets_vehicles/PetOwnership.h"
#include "pets_vehicles/PetsParentController.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiSystem.h"
#include "services/AdController.h"

namespace soak {

namespace {

void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// Follows child 2 and then its child 0, and gives null as soon as one step is missing, so callers
// can skip an incomplete entry.
TextInput* nameFieldOf(GameObject* entry) {
  GameObject* area = entry ? entry->child(2) : nullptr;
  GameObject* field = area ? area->child(0) : nullptr;
  return field ? field->getComponent<TextInput>() : nullptr;
}

}  // namespace

// The sprite name is the key for ownership and for the stored name, so renaming a picture changes
// which pet its entry stands for. Without a picture or image the identifier is empty.
std::string PetPanelController::PetOfEntry(const GameObject* entry) {
  GameObject* picture = entry ? entry->child(0) : nullptr;
  auto* image = picture ? picture->getComponent<Image>() : nullptr;
  return image ? image->sprite() : std::string();
}

bool PetPanelController::owns(const std::string& pet) const {
  return std::find(ownedItems.begin(), ownedItems.end(), pet) != ownedItems.end();
}

// The list must be loaded before SetScreen, which tests each entry against it.
void PetPanelController::onEnabled() {
  ownedItems = loadPetOwnedItems(world().system<KeyValueStore>());
  SetNameAreas();
  SetScreen();
  petsParent = world().findWithTag("Pets");
}

// The whole list is written, replacing what the store holds at that moment; the result is ignored.
void PetPanelController::onDisabled() {
  (void)savePetOwnedItems(world().system<KeyValueStore>(), ownedItems);
}

// Refilling from the store also replaces text that was typed but never submitted.
void PetPanelController::SetNameAreas() {
  if (!pets) return;
  const KeyValueStore& s = world().system<KeyValueStore>();
  for (GameObject* entry : pets->children())
    if (TextInput* field = nameFieldOf(entry)) field->setText(petNameToShow(s, PetOfEntry(entry)));
}

void PetPanelController::SetScreen() {
  if (!pets) return;
  for (GameObject* entry : pets->children()) {
    const bool owned = owns(PetOfEntry(entry));
    GameObject* picture = entry->child(0);
    show(picture ? picture->child(0) : nullptr, !owned);
    show(entry->child(1), !owned);
    show(entry->child(2), owned);
  }
}

void PetPanelController::GiveAdoptPetReward(GameObject* button) {
  GameObject* entry = button ? button->parent() : nullptr;
  if (!entry) return;
  // The notes are written before the video is requested, so they are in place whenever its result
  // arrives.
  adoptedPet = PetOfEntry(entry);
  petRewardType = "AdoptPet";
  AdController::rewardType = "PetItem";
  AdController::ShowRewarded(StoredProgress::level(world().system<KeyValueStore>()));
}

void PetPanelController::GiveNamePetReward(GameObject* button) {
  GameObject* area = button ? button->parent() : nullptr;
  // The name button sits inside the naming area, so the entry is two levels up, not one as for the
  // adopt button.
  GameObject* entry = area ? area->parent() : nullptr;
  if (!entry) return;
  namedPet = PetOfEntry(entry);
  GameObject* field = area->child(0);
  lastInputField = field ? field->getComponent<TextInput>() : nullptr;
  // The text is copied now, so later edits to the field do not change the name being requested. An
  // empty text is stored as it is and is then shown as "Your Pet".
  newPetName = lastInputField ? lastInputField->text() : std::string();
  petRewardType = "NamePet";
  AdController::rewardType = "PetItem";
  AdController::ShowRewarded(StoredProgress::level(world().system<KeyValueStore>()));
}

void PetPanelController::adoptSelected() {
  GiveAdoptPetReward(world().system<UiSystem>().selected());
}

void PetPanelController::nameSelected() {
  GiveNamePetReward(world().system<UiSystem>().selected());
}

void PetPanelController::GiveReward(bool completed) {
  // An unfinished video changes nothing: no pet, name or analytics event is recorded.
  if (!completed) return;
  KeyValueStore& s = world().system<KeyValueStore>();
  AnalyticsClient& analytics = world().system<AnalyticsClient>();
  const int level = StoredProgress::level(s);
  if (petRewardType == "AdoptPet") {
    // The check keeps a repeated reward from listing the same pet twice.
    if (!owns(adoptedPet)) ownedItems.push_back(adoptedPet);
    (void)savePetOwnedItems(s, ownedItems);
    SetScreen();
    // OpenClaimedDogs reloads ownership from the store, so the save has to come before it for the
    // new pet to appear.
    if (petsParent)
      if (auto* parent = petsParent->getComponent<PetsParentController>()) parent->OpenClaimedDogs();
    analytics.customEvent("RW_PetAdopt", level, {AnalyticsParam{"pet_type", adoptedPet}});
  } else if (petRewardType == "NamePet") {
    // The name is stored first because SetDogNamelabel and SetNameAreas both read it back from the
    // store. For "Pet2" the key is "Pet2Name".
    s.setString(namedPet + "Name", newPetName);
    s.save();
    SetDogNamelabel(namedPet);
    SetNameAreas();
    analytics.customEvent("RW_PetNamed", level, {AnalyticsParam{"pet_type", namedPet}});
  }
}

// One index picks both the pet and its HUD label: "Pet3" uses child 3 of each holder. If either is
// missing, the method returns before changing anything. Linking the label matters beyond the text,
// because DogController skips its whole update without one.
void PetPanelController::SetDogNamelabel(const std::string& pet) {
  const int i = petIndexOf(pet);
  if (i < 0 || !petsParent) return;
  auto* parent = petsParent->getComponent<PetsParentController>();
  GameObject* dog = petsParent->child(static_cast<std::size_t>(i));
  GameObject* label = parent ? parent->HudLabel(i) : nullptr;
  if (!dog || !label) return;
  if (auto* d = dog->getComponent<DogController>()) d->dogNameObject = label;
  label->setActive(true);
  PetsParentController::WriteLabel(*label, petNameToShow(world().system<KeyValueStore>(), pet));
}

void PetPanelController::ClosePetPanel() {
  // The HUD returns only if the button handler and its panel exist; this panel closes either way.
  if (ButtonHandler* h = ButtonHandler::instance.get())
    if (h->gamePlayPanel) h->gamePlayPanel->setActive(true);
  gameObject().setActive(false);
}

void PetPanelController::reflect(TypeBuilder<PetPanelController>& t) {
  using C = PetPanelController;
  t.staticField("petRewardType", &C::petRewardType)
      .field("pets", &C::pets)
      .field("lastInputField", &C::lastInputField, Access::Private)
      .field("adoptedPet", &C::adoptedPet, Access::Private)
      .field("namedPet", &C::namedPet, Access::Private)
      .field("newPetName", &C::newPetName, Access::Private)
      .field("ownedItems", &C::ownedItems, Access::Private)
      .field("petsParent", &C::petsParent, Access::Private)
      .op("GiveAdoptPetReward", &C::adoptSelected)
      .op("GiveNamePetReward", &C::nameSelected)
      .op("GiveReward", &C::GiveReward)
      .op("ClosePetPanel", &C::ClosePetPanel)
      .op("SetNameAreas", &C::SetNameAreas)
      .op("SetScreen", &C::SetScreen)
      .op("SetDogNamelabel", &C::SetDogNamelabel);
}

}  // namespace soak
