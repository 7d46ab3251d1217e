#pragma once
// Dresses the host or the customisation screen's preview character in the
// player's items. Each character carries a male and a female body with their
// skeletons; the chosen body is switched on and every worn item is shown by
// swapping the mesh of a fixed part of that body (the hat with its colour, the
// male swimsuit as a top and shorts).
//
// An index outside a mesh list (a damaged save, a scene with fewer meshes)
// puts the list's first mesh, the default item, on the part instead.

#include <array>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"
#include "platform/graphics/SkinnedMeshRenderer.h"

namespace soak {

class TubController;

/// The outfit of the host or of the preview character.
class CustomizationController : public Component {
  SOAK_COMPONENT(CustomizationController)

  /// The ten digit characters, for splitting identifiers.
  std::array<char, 10> numbers{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  /// The tub, found when the object is created (tag "Tub").
  Ref<TubController> tubController;
  /// The skeleton mapping of each body.
  std::string maleAvatar = "Male";
  std::string femaleAvatar = "Female";
  /// Animation controllers used instead of the normal one on the preview character.
  std::string femalePreviewAnimatorController;
  std::string malePreviewAnimatorController;
  /// The skeleton and the body of each gender.
  Ref<GameObject> femaleArmature;
  Ref<GameObject> maleArmature;
  Ref<GameObject> maleCharacter;
  Ref<GameObject> femaleCharacter;
  /// The character's animation controller.
  Ref<Animator> anim;
  /// True on the preview character of the customisation screen.
  bool isPreview = false;
  /// The colour of each hat's material, by hat index, for both genders.
  std::vector<Color> hatMaterials;
  /// The mesh of each item by item index. The male swimsuit is two meshes: the top from
  /// `maleSwimsuits` and the shorts from `maleShorts`, both by the swimsuit index.
  std::vector<std::string> maleGlasses, femaleGlasses, maleHats, femaleHats, maleSkins, femaleSkins,
      maleSwimsuits, femaleSwimsuits, maleShorts;
  /// The body parts whose mesh is swapped.
  Ref<SkinnedMeshRenderer> maleSkinMesh, maleSwimsuitMesh, maleShortMesh, maleHatMesh,
      maleGlassesMesh, femaleSkinMesh, femaleSwimsuitMesh, femaleGlassesMesh, femaleHatMesh;

  /// Finds the tub.
  void onCreated() override;
  /// Dresses the character from the stored selection.
  void onEnabled() override;

  /// Puts on the stored gender and the stored items.
  void SetCustomization();
  /// Puts on `gender` (empty for the stored one) with the items of those indices
  /// (-1 for the stored item of the category); any gender but "Male" and "Female" does nothing.
  void SetGenderPreview(std::string gender, int glassesIndex, int skinIndex, int swimsuitIndex,
                        int hatIndex);
  /// Puts one item on the body of the stored gender.
  void SetHatPreview(int hatIndex);
  void SetGlassesPreview(int glassesIndex);
  void SetSwimsuitPreview(int swimsuitIndex);
  void SetSkinPreview(int skinIndex);
  /// Switches on the body, skeleton and avatar of `genderName` ("Male"; anything else is the
  /// female body); once the run has begun the host also climbs out of the tub.
  void ActivateGender(std::string genderName);
  /// The number part of an identifier (0 without a readable one).
  int GetItemIndex(std::string itemName);

  static void reflect(TypeBuilder<CustomizationController>& t);

 private:
  void putHat(bool male, int index);
  void putGlasses(bool male, int index);
  void putSwimsuit(bool male, int index);
  void putSkin(bool male, int index);
};

}  // namespace soak
