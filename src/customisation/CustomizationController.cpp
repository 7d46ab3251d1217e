/*
 * Dresses a character by switching between its male and female bodies and putting meshes from
 * per-item lists on fixed body parts. Enabling the object reads the stored gender and items and
 * passes them through SetGenderPreview, which switches bodies first and then runs the four put
 * helpers. The single-item previews go straight to one helper and take the body from the store, so
 * a new gender must be stored before they are called. Neither path writes to the store, so a
 * previewed item lasts only until the next dressing.
 */
#include "customisation/CustomizationController.h"

#include <memory>

#include "customisation/OutfitCatalogue.h"
#include "island/LevelEndPimpController.h"
#include "platform/core/World.h"
#include "platform/graphics/Material.h"
#include "platform/store/KeyValueStore.h"
#include "runner/TubController.h"

namespace soak {

namespace {

/// Puts mesh `index` of `meshes` (the first one when the index is outside the list) on `part`.
void swap(const Ref<SkinnedMeshRenderer>& part, const std::vector<std::string>& meshes, int index) {
  // An unset part or an empty list leaves the part as it is; past this check the list has at least
  // one mesh for the fallback to use.
  if (!part || meshes.empty()) return;
  part->setMesh(
      meshes[static_cast<std::size_t>(usableItemIndex(index, static_cast<int>(meshes.size())))]);
}

void colour(const Ref<SkinnedMeshRenderer>& part, const std::vector<Color>& colours, int index) {
  if (!part || colours.empty()) return;
  // A renderer without materials gets a fresh one first, since material(0) below needs an entry to
  // colour.
  if (part->materialCount() == 0) part->setSharedMaterial(std::make_shared<Material>());
  part->material(0).setColor(
      colours[static_cast<std::size_t>(usableItemIndex(index, static_cast<int>(colours.size())))]);
}

}  // namespace

void CustomizationController::onCreated() {
  // Without a tub the reference stays unset, and ActivateGender then skips the climb out of it.
  if (GameObject* tub = world().findWithTag("Tub"))
    tubController = tub->getComponent<TubController>();
}

void CustomizationController::onEnabled() {
  SetCustomization();
}

void CustomizationController::SetCustomization() {
  const KeyValueStore& s = world().system<KeyValueStore>();
  SetGenderPreview(storedGender(s), -1, -1, -1, -1);
  SetHatPreview(storedSelectionIndex(s, "Hat"));
  SetGlassesPreview(storedSelectionIndex(s, "Glasses"));
  SetSwimsuitPreview(storedSelectionIndex(s, "Swimsuit"));
  SetSkinPreview(storedSelectionIndex(s, "Skin"));
}

// Fills each missing argument from the store, then dresses the whole body. For example, "Female"
// with hat 3 and -1 elsewhere shows the female body with hat 3 and the stored glasses, skin and
// swimsuit.
void CustomizationController::SetGenderPreview(std::string gender, int glassesIndex, int skinIndex,
                                               int swimsuitIndex, int hatIndex) {
  const KeyValueStore& s = world().system<KeyValueStore>();
  if (gender.empty()) gender = storedGender(s);
  if (glassesIndex == -1) glassesIndex = storedSelectionIndex(s, "Glasses");
  if (skinIndex == -1) skinIndex = storedSelectionIndex(s, "Skin");
  if (swimsuitIndex == -1) swimsuitIndex = storedSelectionIndex(s, "Swimsuit");
  if (hatIndex == -1) hatIndex = storedSelectionIndex(s, "Hat");
  // Checked before anything changes, because ActivateGender would take an unknown word for the
  // female body.
  if (gender != kMale && gender != kFemale) return;
  const bool male = gender == kMale;
  ActivateGender(gender);
  putGlasses(male, glassesIndex);
  putSkin(male, skinIndex);
  putHat(male, hatIndex);
  putSwimsuit(male, swimsuitIndex);
}

// Mesh and colour share the index but fall back separately: with eight meshes and five colours,
// hat 6 gets mesh 6 and colour 0.
void CustomizationController::putHat(bool male, int index) {
  const auto& part = male ? maleHatMesh : femaleHatMesh;
  swap(part, male ? maleHats : femaleHats, index);
  colour(part, hatMaterials, index);
}
void CustomizationController::putGlasses(bool male, int index) {
  swap(male ? maleGlassesMesh : femaleGlassesMesh, male ? maleGlasses : femaleGlasses, index);
}
// Both male lists are read with one index, so entry n of the tops must belong with entry n of the
// shorts.
void CustomizationController::putSwimsuit(bool male, int index) {
  if (male) {
    swap(maleSwimsuitMesh, maleSwimsuits, index);
    swap(maleShortMesh, maleShorts, index);
  } else {
    swap(femaleSwimsuitMesh, femaleSwimsuits, index);
  }
}
void CustomizationController::putSkin(bool male, int index) {
  swap(male ? maleSkinMesh : femaleSkinMesh, male ? maleSkins : femaleSkins, index);
}

// The single swaps dress the body of the stored gender (a damaged one reads as male).
void CustomizationController::SetHatPreview(int hatIndex) {
  putHat(storedGender(world().system<KeyValueStore>()) == kMale, hatIndex);
}
void CustomizationController::SetGlassesPreview(int glassesIndex) {
  putGlasses(storedGender(world().system<KeyValueStore>()) == kMale, glassesIndex);
}
void CustomizationController::SetSwimsuitPreview(int swimsuitIndex) {
  putSwimsuit(storedGender(world().system<KeyValueStore>()) == kMale, swimsuitIndex);
}
void CustomizationController::SetSkinPreview(int skinIndex) {
  putSkin(storedGender(world().system<KeyValueStore>()) == kMale, skinIndex);
}

// Sets all four objects on each call, so the body not chosen goes off as the other comes on.
void CustomizationController::ActivateGender(std::string genderName) {
  const bool male = genderName == kMale;
  if (maleArmature) maleArmature->setActive(male);
  if (maleCharacter) maleCharacter->setActive(male);
  if (femaleArmature) femaleArmature->setActive(!male);
  if (femaleCharacter) femaleCharacter->setActive(!male);
  if (!anim) return;
  anim->setAvatar(male ? maleAvatar : femaleAvatar);
  if (isPreview) {
    const std::string& controller =
        male ? malePreviewAnimatorController : femalePreviewAnimatorController;
    // An empty name keeps the controller the animator already has.
    if (!controller.empty()) anim->setController(std::string_view(controller));
    // The preview stops here, so it never gets the tub trigger or the driving flag meant for the
    // host.
    return;
  }
  // This applies again at each dressing while the start panel is closed, such as when the
  // customisation screen closes during a run.
  if (tubController && tubController->startPanelClosed) {
    anim->setTrigger("LeaveHottub");
    // The driving flag is only ever raised here; a host that is not driving keeps the value it
    // has.
    if (GameObject* host = world().findWithTag("Pimp"))
      if (auto* walk = host->getComponent<LevelEndPimpController>(); walk && walk->isDriving)
        anim->setBool("isDriving", true);
  }
}

int CustomizationController::GetItemIndex(std::string itemName) {
  return splitItemName(itemName).index;
}

void CustomizationController::reflect(TypeBuilder<CustomizationController>& t) {
  using C = CustomizationController;
  // The strings are the registered names and do not follow a renamed C++ member; the put helpers
  // are not registered.
  t.field("tubController", &C::tubController, Access::Private)
      .field("maleAvatar", &C::maleAvatar)
      .field("femaleAvatar", &C::femaleAvatar)
      .field("femalePreviewAnimatorController", &C::femalePreviewAnimatorController)
      .field("malePreviewAnimatorController", &C::malePreviewAnimatorController)
      .field("femaleArmature", &C::femaleArmature)
      .field("maleArmature", &C::maleArmature)
      .field("maleCharacter", &C::maleCharacter)
      .field("femaleCharacter", &C::femaleCharacter)
      .field("anim", &C::anim)
      .field("isPreview", &C::isPreview)
      .field("hatMaterials", &C::hatMaterials)
      .field("maleGlasses", &C::maleGlasses)
      .field("femaleGlasses", &C::femaleGlasses)
      .field("maleHats", &C::maleHats)
      .field("femaleHats", &C::femaleHats)
      .field("maleSkins", &C::maleSkins)
      .field("femaleSkins", &C::femaleSkins)
      .field("maleSwimsuits", &C::maleSwimsuits)
      .field("femaleSwimsuits", &C::femaleSwimsuits)
      .field("maleShorts", &C::maleShorts)
      .field("maleSkinMesh", &C::maleSkinMesh)
      .field("maleSwimsuitMesh", &C::maleSwimsuitMesh)
      .field("maleShortMesh", &C::maleShortMesh)
      .field("maleHatMesh", &C::maleHatMesh)
      .field("maleGlassesMesh", &C::maleGlassesMesh)
      .field("femaleSkinMesh", &C::femaleSkinMesh)
      .field("femaleSwimsuitMesh", &C::femaleSwimsuitMesh)
      .field("femaleGlassesMesh", &C::femaleGlassesMesh)
      .field("femaleHatMesh", &C::femaleHatMesh)
      .op("SetCustomization", &C::SetCustomization)
      .op("SetGenderPreview", &C::SetGenderPreview)
      .op("SetHatPreview", &C::SetHatPreview)
      .op("SetGlassesPreview", &C::SetGlassesPreview)
      .op("SetSwimsuitPreview", &C::SetSwimsuitPreview)
      .op("SetSkinPreview", &C::SetSkinPreview)
      .op("ActivateGender", &C::ActivateGender)
      .op("GetItemIndex", &C::GetItemIndex);
}

}  // namespace soak
