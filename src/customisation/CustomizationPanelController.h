#pragma once
// The customisation screen: the player tries hats, glasses, swimsuits and
// skins on a preview character, switches between the male and the female
// body, unlocks items by rewarded video and names the host (also by video).
// The game controller opens it; it closes itself back to the start panel, or
// to the in-level panel once the run has begun.
//
// Each item button shows a picture named with its item's identifier and has
// three children: 0 the owned marker, 1 the frame of the worn or shown item,
// 2 the locked marker. Each gender button shows a picture named "Male" or
// "Female"; its child 0 marks the chosen one. A claim button's child 0 is its
// label. Item and gender buttons call `SelectItem` and `SelectGender`, which
// act on the button just pressed.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Reflection.h"

namespace soak {

class CustomizationController;
class TextInput;
class TextLabel;
class TubController;

/// The customisation screen.
class CustomizationPanelController : public Component {
  SOAK_COMPONENT(CustomizationPanelController)

  /// The name of the main camera's child that is the preview when the scene names none.
  static constexpr std::string_view kPreviewName = "OutfitPreview";
  /// What the field shows while the host has no name.
  static constexpr std::string_view kNamePlaceholder = "Enter Name";
  /// The claim label's colour while its button is inert (180/255 grey).
  static constexpr Color kInertLabel{0.7058824f, 0.7058824f, 0.7058824f, 1};

  // Ownership (the item catalogue's state).
  /// What the pending rewarded video unlocks: a category word, or "PlayerName".
  static inline std::string rewardItemType;
  /// The ten digit characters, for splitting identifiers.
  std::array<char, 10> numbers{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  /// The item of each category shown on the preview character, owned or not.
  int lastSelectedSwimsuitIndex = 0, lastSelectedHatIndex = 0, lastSelectedGlassesIndex = 0,
      lastSelectedSkinIndex = 0;
  /// The category of the last item pressed; empty when the screen opens.
  std::string lastSelectedItemCategory;
  /// The identifier of the last item pressed.
  std::string lastSelectedItemName;
  /// Working copy of "OwnedItems" (pets' identifiers included).
  std::vector<std::string> ownedItems;

  // The screen.
  /// The name typed when the name button was pressed.
  std::string playerName;
  /// One button per gender.
  Ref<GameObject> genderButtons;
  /// One item button per item, in item order.
  Ref<GameObject> hatButtons, glassesButtons, swimsuitButtons, skinButtons;
  /// The name field (a text input).
  Ref<GameObject> nameInputField;
  /// The name button; the operations below do not read it.
  Ref<GameObject> nameSaveButton;
  /// The unlock-by-video button of each category.
  Ref<GameObject> hatClaimButton, swimsuitClaimButton, glassesClaimButton, skinClaimButton;
  /// The preview character, with a CustomizationController in preview mode; found in front
  /// of the main camera ("OutfitPreview") when the scene sets none.
  Ref<GameObject> previewCharacter;
  /// The pictures of the swimsuit and skin buttons for each gender, in button order.
  std::vector<std::string> femaleSwimsuitImages, femaleSkinImages, maleSwimsuitImages,
      maleSkinImages;

  // Engine moments.
  /// Finds the tub and the preview's outfit.
  void onCreated() override;
  /// Finds the host's name label on the in-level panel.
  void onStart() override;
  /// Shows the preview, loads the selection and the owned list and sets every button and
  /// the name field.
  void onEnabled() override;
  /// Saves the owned list, re-dresses the host and puts the preview away.
  void onDisabled() override;
  /// Clears the placeholder once the name field is being edited.
  void onUpdate() override;

  // Catalogue and ownership.
  /// The number part of an identifier (0 without a readable one).
  int GetItemIndex(std::string itemName);
  /// Remembers the pressed item's category, index and identifier.
  void SetItemCategoryAndIndex(std::string itemName);
  /// Each category's shown index from its stored selection.
  void SetLastSelectedIndices();
  /// `ownedItems` from the store.
  void LoadOwnedItems();
  /// `ownedItems` into the store.
  void SaveOwnedItems();
  /// Claim buttons: ask for the video that unlocks the shown item of that category.
  void GiveHatReward();
  void GiveSwimsuitReward();
  void GiveGlassesReward();
  void GiveSkinReward();
  /// The name button: asks for the video that stores the typed name.
  void GiveNameReward();
  /// A rewarded video of this screen ended.
  void GiveReward(bool completed);

  // Controls.
  /// An item button: shows the item, wears it when owned, offers it when locked.
  void SelectItem();
  /// The same for a given item button.
  void SelectItemButton(GameObject& button);
  /// A gender button: the body changes, the shown items stay.
  void SelectGender();
  /// The same for a given gender button.
  void SelectGenderButton(GameObject& button);
  /// The name field, when tapped: removes the placeholder text.
  void ClearInput();
  /// The close button.
  void CloseCustomizationPanel();

  // Screen state.
  void SetScreen();
  void SetItemButtons(std::string category);
  void ChangeButtonActivation(std::string category, bool active);
  void ChangeButtonInteraction(std::string category, bool active);
  void SetGenderButtons();
  void ChangeImages();
  void SetInputField();
  void SetPimpName();
  void SetPimpCustomization();

  /// Whether `itemName` is in `ownedItems`.
  bool isOwned(std::string_view itemName) const;
  /// The shown index of a category (0 for an unknown one).
  int shownIndex(std::string_view category) const;

  static void reflect(TypeBuilder<CustomizationPanelController>& t);

 private:
  GameObject* buttonsOf(std::string_view category) const;
  GameObject* claimButtonOf(std::string_view category) const;
  void setShownIndex(std::string_view category, int index);
  void preview(std::string_view category, int index);
  void askForItem(const char* category);
  /// The field's text, or empty without a field.
  std::string fieldText() const;

  Ref<TubController> tubController;
  Ref<CustomizationController> customizationController;
  Ref<TextLabel> pimpName;
};

}  // namespace soak
