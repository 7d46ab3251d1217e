/*
 * Builds in code the object tree that the customisation tests act on. dress() makes a character
 * with a male and a female body and wires its outfit component; OutfitTest's constructor creates
 * the level, hangs the panel with its preview, rows and claim buttons on the canvas, and gives the
 * panel to the level's controller. Tests then open the screen, press buttons and read the outcome
 * from button children, labels or the store. Child order is part of the contract, because the
 * reading helpers find children by index.
 */
#pragma once
// A level with the customisation screen: the game controller's level (tub,
// host, start panel and HUD) migrated as a fresh install, plus the screen with
// four item rows, two gender buttons, the claim buttons, the name field and a
// preview character whose bodies carry the swapped parts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../flow/FlowFixture.h"
#include "customisation/CustomisationTypes.h"
#include "customisation/CustomizationController.h"
#include "customisation/CustomizationPanelController.h"
#include "customisation/SignboardController.h"
#include "flow/ProgressKeys.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/graphics/TextLabel3D.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiSystem.h"

namespace soak::test {

/// The meshes of a character's parts: "<gender>_<category><index>".
inline std::vector<std::string> meshList(const std::string& gender, const std::string& part,
                                         int count) {
  // meshList("male", "hat", 4) gives male_hat0 to male_hat3. The number in a name equals its place
  // in the list, so a test can tell from the mesh name which item was picked.
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(gender + "_" + part + std::to_string(i));
  return out;
}

/// The parts of one dressed character.
struct Dressed {
  GameObject* root = nullptr;
  CustomizationController* outfit = nullptr;
  // The male body has one part more than the female one, the shorts. dress() assigns all nine
  // pointers; they hold nothing usable before that.
  SkinnedMeshRenderer *maleHat, *maleGlasses, *maleSwimsuit, *maleShorts, *maleSkin;
  SkinnedMeshRenderer *femaleHat, *femaleGlasses, *femaleSwimsuit, *femaleSkin;
};

/// Item counts of the test screen (and the characters' mesh lists).
inline constexpr int kHats = 4, kSwimsuits = 3, kGlasses = 3, kSkins = 3;

/// Adds the outfit, bodies and parts to `root` (inactive until the caller activates it).
inline Dressed dress(World& w, GameObject& root, bool preview) {
  Dressed d;
  d.root = &root;
  // Both bodies use the same part names, such as "Hat", and differ only in their parent, so a
  // search by name has to start from the right body.
  auto part = [&](GameObject& body, const char* name) {
    return &w.createObject(name, &body).addComponent<SkinnedMeshRenderer>();
  };
  GameObject& maleArmature = w.createObject("MaleArmature", &root);
  GameObject& femaleArmature = w.createObject("FemaleArmature", &root);
  GameObject& male = w.createObject("Male", &root);
  GameObject& female = w.createObject("Female", &root);
  d.maleHat = part(male, "Hat");
  d.maleGlasses = part(male, "Glasses");
  d.maleSwimsuit = part(male, "Swimsuit");
  d.maleShorts = part(male, "Shorts");
  d.maleSkin = part(male, "Skin");
  d.femaleHat = part(female, "Hat");
  d.femaleGlasses = part(female, "Glasses");
  d.femaleSwimsuit = part(female, "Swimsuit");
  d.femaleSkin = part(female, "Skin");
  Animator& anim = root.addComponent<Animator>();
  CustomizationController& c = root.addComponent<CustomizationController>();
  d.outfit = &c;
  c.isPreview = preview;
  c.anim = &anim;
  c.maleArmature = &maleArmature;
  c.femaleArmature = &femaleArmature;
  c.maleCharacter = &male;
  c.femaleCharacter = &female;
  // Four colours, one for each of the kHats hats; keep the two in step when adding a hat.
  c.hatMaterials = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  c.maleHats = meshList("male", "hat", kHats);
  c.femaleHats = meshList("female", "hat", kHats);
  c.maleGlasses = meshList("male", "glasses", kGlasses);
  c.femaleGlasses = meshList("female", "glasses", kGlasses);
  c.maleSwimsuits = meshList("male", "swimsuit", kSwimsuits);
  c.maleShorts = meshList("male", "shorts", kSwimsuits);
  c.femaleSwimsuits = meshList("female", "swimsuit", kSwimsuits);
  c.maleSkins = meshList("male", "skin", kSkins);
  c.femaleSkins = meshList("female", "skin", kSkins);
  c.maleHatMesh = d.maleHat;
  c.maleGlassesMesh = d.maleGlasses;
  c.maleSwimsuitMesh = d.maleSwimsuit;
  c.maleShortMesh = d.maleShorts;
  c.maleSkinMesh = d.maleSkin;
  c.femaleHatMesh = d.femaleHat;
  c.femaleGlassesMesh = d.femaleGlasses;
  c.femaleSwimsuitMesh = d.femaleSwimsuit;
  c.femaleSkinMesh = d.femaleSkin;
  return d;
}

/// A level with the customisation screen, migrated as a fresh install.
class OutfitTest : public FlowTest {
 protected:
  OutfitTest() {
    // The registry is global while this constructor runs for every test, so registering the same
    // types again has to be harmless.
    registerCustomisationTypes(TypeRegistry::global());
    // This is static and outlives the fixture; a kind left by an earlier test would otherwise
    // carry over into this one.
    CustomizationPanelController::rewardItemType.clear();
    level = buildLevel(world);
    GameObject& canvas = *level.canvas;
    panelObject = &child(world, canvas, "CustomizationPanel");
    GameObject& previewRoot = world.createObject("Preview", panelObject);
    preview = dress(world, previewRoot, true);
    panel = &panelObject->addComponent<CustomizationPanelController>();
    panel->previewCharacter = &previewRoot;
    panel->genderButtons = &world.createObject("Genders", panelObject);
    for (const char* g : {"Male", "Female"}) {
      GameObject& b = world.createObject(g, panel->genderButtons.get());
      b.addComponent<Image>().setSprite(g);
      // SelectGender takes no argument, so the panel has to work out which button was pressed from
      // the UI's selected control. That is why tests press the button instead of calling the
      // panel.
      b.addComponent<Button>().onClick.addListener([this] { panel->SelectGender(); });
      world.createObject("Chosen", &b);
    }
    panel->hatButtons = &row("Hat", kHats);
    panel->swimsuitButtons = &row("Swimsuit", kSwimsuits);
    panel->glassesButtons = &row("Glasses", kGlasses);
    panel->skinButtons = &row("Skin", kSkins);
    panel->hatClaimButton = &claim("HatClaim");
    panel->swimsuitClaimButton = &claim("SwimsuitClaim");
    panel->glassesClaimButton = &claim("GlassesClaim");
    panel->skinClaimButton = &claim("SkinClaim");
    GameObject& field = world.createObject("NameField", panelObject);
    nameField = &field.addComponent<TextInput>();
    panel->nameInputField = &field;
    // The male images have the same names as the sprites the rows start with, such as "Skin0", and
    // the female ones carry a prefix. A switch to the female set therefore shows in the sprite
    // name.
    for (int i = 0; i < kSkins; ++i) {
      panel->maleSkinImages.push_back("Skin" + std::to_string(i));
      panel->femaleSkinImages.push_back("FemaleSkin" + std::to_string(i));
    }
    for (int i = 0; i < kSwimsuits; ++i) {
      panel->maleSwimsuitImages.push_back("Swimsuit" + std::to_string(i));
      panel->femaleSwimsuitImages.push_back("FemaleSwimsuit" + std::to_string(i));
    }
    // Must be set before open(), which goes through the controller and not straight to the panel.
    level.controller->customizationPanel = panelObject;
    run(0.05f);  // the start panel shows before the first frame
  }

  // Each button is named after its item, for example "Hat2", and starts with a sprite of that
  // name. The children are created in the order Owned, Frame, Locked, which marks() relies on.
  GameObject& row(const std::string& category, int count) {
    GameObject& r = world.createObject(category + "Buttons", panelObject);
    for (int i = 0; i < count; ++i) {
      const std::string id = category + std::to_string(i);
      GameObject& b = world.createObject(id, &r);
      b.addComponent<Image>().setSprite(id);
      b.addComponent<Button>().onClick.addListener([this] { panel->SelectItem(); });
      world.createObject("Owned", &b);
      world.createObject("Frame", &b);
      world.createObject("Locked", &b);
    }
    return r;
  }

  GameObject& claim(const std::string& name) {
    GameObject& b = world.createObject(name, panelObject);
    b.addComponent<Button>();
    // The label has to stay the first child, because claimLabel() reads child 0.
    world.createObject("Label", &b).addComponent<TextLabel>();
    return b;
  }

  /// Opens the screen as the hanger does.
  void open() {
    level.controller->OpenCustomizationPanel();
    run(0.05f);
  }

  // Rows are filled in order, so the child index is the item number. It must be below the row's
  // count, as the child is dereferenced unchecked.
  GameObject& button(const Ref<GameObject>& rowObject, int i) { return *rowObject->child(i); }

  /// Presses an item or gender button as a finger does (it becomes the selected control).
  void press(GameObject& b) { ASSERT_TRUE(b.getComponent<Button>()->press()); }

  /// "owned,frame,locked" flags of an item button.
  std::string marks(GameObject& b) {
    // For example, "110" means owned and framed but not locked. It reads each child's own flag, so
    // the answer does not depend on whether the row or the screen is showing.
    auto on = [&](int i) { return b.child(i)->activeSelf() ? "1" : "0"; };
    return std::string(on(0)) + on(1) + on(2);
  }

  Button* claimButton(const Ref<GameObject>& c) { return c->getComponent<Button>(); }
  Color claimLabel(const Ref<GameObject>& c) {
    return c->child(0)->getComponent<TextLabel>()->color();
  }

  // Reads the list from the store and not from the panel, so a test sees what was really written.
  std::vector<std::string> owned() { return ArrayPrefs::getStringArray(store(), keys::OwnedItems); }

  Level level;
  GameObject* panelObject = nullptr;
  CustomizationPanelController* panel = nullptr;
  Dressed preview;
  TextInput* nameField = nullptr;
};

}  // namespace soak::test
