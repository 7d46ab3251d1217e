/*
 * Runs the outfit screen around three pieces of state: the shown index of each category, the
 * working list of owned items and the stored selection. Pressing an item button changes the shown
 * index and the preview, but only an owned item is also stored. A locked one goes through a claim
 * button, a rewarded video and GiveReward, which adds it to the list, stores it and refreshes the
 * buttons. Opening loads this state before setting the buttons from it; closing saves the list and
 * dresses the host from the store, so an item merely tried on is not carried over.
 */
#include "customisation/CustomizationPanelController.h"

#include <algorithm>

#include "analytics/AnalyticsClient.h"
#include "customisation/CustomizationController.h"
#include "customisation/OutfitCatalogue.h"
#include "customisation/SignboardController.h"
#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "flow/StoredProgress.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "runner/TubController.h"
#include "screens/GamePlayPanelController.h"
#include "services/AdController.h"

namespace soak {

namespace {

// Accepts null, so callers can pass an unset reference or an absent child marker without checking
// it first.
void show(GameObject* g, bool on) {
  if (g) g->setActive(on);
}

/// The name of the picture on a button (empty without one).
std::string pictureOf(const GameObject& button) {
  // The picture name is also the button's identity: the item and gender handlers and the marker
  // code compare or split this text.
  const auto* image = button.getComponent<Image>();
  return image ? image->sprite() : std::string();
}

}  // namespace

// ---------------------------------------------------------------- engine moments

void CustomizationPanelController::onCreated() {
  if (GameObject* tub = world().findWithTag("Tub"))
    tubController = tub->getComponent<TubController>();
  // A canvas is laid out in pixels, so the preview stands in the world: unless the scene names
  // one, it is the main camera's child of that name, in front of the lens.
  if (!previewCharacter)
    if (GameObject* camera = world().findWithTag("MainCamera"))
      previewCharacter = camera->findChild(kPreviewName);
  // If there is no preview or it has no outfit component, the reference stays unset and the screen
  // works on without a preview.
  if (previewCharacter)
    customizationController = previewCharacter->getComponent<CustomizationController>();
}

// Follows the chain from the button handler to the label and gives up at the first absent link.
// SetPimpName then has no label and does nothing.
void CustomizationPanelController::onStart() {
  ButtonHandler* controller = ButtonHandler::instance.get();
  GameObject* hud = controller ? controller->gamePlayPanel.get() : nullptr;
  auto* panel = hud ? hud->getComponent<GamePlayPanelController>() : nullptr;
  GameObject* nameObject = panel ? panel->pimpName.get() : nullptr;
  GameObject* label = nameObject ? nameObject->child(0) : nullptr;
  if (label) pimpName = label->getComponent<TextLabel>();
}

void CustomizationPanelController::onEnabled() {
  // The preview stands in the world only while its screen is open.
  if (previewCharacter) previewCharacter->setActive(true);
  lastSelectedItemCategory.clear();
  // The shown indices and the owned list must both be loaded before SetScreen, which derives every
  // marker and claim button from them.
  SetLastSelectedIndices();
  LoadOwnedItems();
  SetScreen();
  SetInputField();
}

// The host is dressed from the stored selection, not from the shown indices, so a locked item
// still on the preview does not reach it.
void CustomizationPanelController::onDisabled() {
  SaveOwnedItems();
  SetPimpCustomization();
  if (previewCharacter) previewCharacter->setActive(false);
}

void CustomizationPanelController::onUpdate() {
  // A finger in the name field clears the placeholder before the first letter lands.
  const auto* input = nameInputField ? nameInputField->getComponent<TextInput>() : nullptr;
  // Runs on each update while the field has focus, which is harmless to a typed name because
  // ClearInput empties the field only when it holds exactly the placeholder.
  if (input && input->isFocused()) ClearInput();
}

// ---------------------------------------------------------------- catalogue and ownership

int CustomizationPanelController::GetItemIndex(std::string itemName) {
  return splitItemName(itemName).index;
}

// Updates the category, its shown index and the full identifier together, because SelectItemButton
// reads all three straight afterwards. A category outside the four changes no index.
void CustomizationPanelController::SetItemCategoryAndIndex(std::string itemName) {
  const ItemName item = splitItemName(itemName);
  lastSelectedItemCategory = item.category;
  setShownIndex(item.category, item.index);
  lastSelectedItemName = itemName;
}

void CustomizationPanelController::SetLastSelectedIndices() {
  const KeyValueStore& s = world().system<KeyValueStore>();
  // A stored item that this screen has no button for shows the default item.
  for (std::string_view category : kOutfitCategories) {
    GameObject* row = buttonsOf(category);
    // The number of buttons is the limit for the stored index, so a row of six accepts 0 to 5.
    // Without a row, -1 is passed in place of a count.
    const int count = row ? static_cast<int>(row->childCount()) : -1;
    setShownIndex(category, storedSelectionIndex(s, category, count));
  }
}

void CustomizationPanelController::LoadOwnedItems() {
  ownedItems = loadOwnedItems(world().system<KeyValueStore>());
}

void CustomizationPanelController::SaveOwnedItems() {
  (void)saveOwnedItems(world().system<KeyValueStore>(), ownedItems);
}

// Compares whole identifiers, so the text built by itemName, the button pictures and the stored
// list must agree exactly.
bool CustomizationPanelController::isOwned(std::string_view itemName) const {
  return std::find(ownedItems.begin(), ownedItems.end(), itemName) != ownedItems.end();
}

int CustomizationPanelController::shownIndex(std::string_view category) const {
  if (category == "Hat") return lastSelectedHatIndex;
  if (category == "Swimsuit") return lastSelectedSwimsuitIndex;
  if (category == "Glasses") return lastSelectedGlassesIndex;
  if (category == "Skin") return lastSelectedSkinIndex;
  return 0;
}

// An unknown category is ignored here and reads as 0 in shownIndex, so callers that act on the
// result check the category first.
void CustomizationPanelController::setShownIndex(std::string_view category, int index) {
  if (category == "Hat") lastSelectedHatIndex = index;
  if (category == "Swimsuit") lastSelectedSwimsuitIndex = index;
  if (category == "Glasses") lastSelectedGlassesIndex = index;
  if (category == "Skin") lastSelectedSkinIndex = index;
}

// Records what the video is for before requesting it, because GiveReward later has only
// rewardItemType to go by. The item itself is not recorded: GiveReward takes the index shown in
// that category when the video ends.
void CustomizationPanelController::askForItem(const char* category) {
  rewardItemType = category;
  AdController::rewardType = "CustomizationItem";
  AdController::ShowRewarded(StoredProgress::level(world().system<KeyValueStore>()));
}

void CustomizationPanelController::GiveHatReward() {
  askForItem("Hat");
}
void CustomizationPanelController::GiveSwimsuitReward() {
  askForItem("Swimsuit");
}
void CustomizationPanelController::GiveGlassesReward() {
  askForItem("Glasses");
}
void CustomizationPanelController::GiveSkinReward() {
  askForItem("Skin");
}

std::string CustomizationPanelController::fieldText() const {
  const auto* input = nameInputField ? nameInputField->getComponent<TextInput>() : nullptr;
  return input ? input->text() : std::string();
}

void CustomizationPanelController::GiveNameReward() {
  // The text is copied at the press, so GiveReward stores this name even if the field is edited in
  // the meantime.
  playerName = fieldText();
  // The untouched placeholder or an empty field is no name: no video is asked for it.
  if (playerName.empty() || playerName == kNamePlaceholder) return;
  rewardItemType = "PlayerName";
  AdController::rewardType = "CustomizationItem";
  AdController::ShowRewarded(StoredProgress::level(world().system<KeyValueStore>()));
}

// Handles the end of a video in two ways: a name is stored and the places that display it are
// refreshed, while an item is added to the owned list and worn at once.
void CustomizationPanelController::GiveReward(bool completed) {
  if (!completed) return;  // the item stays locked and still shown on the preview
  KeyValueStore& s = world().system<KeyValueStore>();
  const int level = StoredProgress::level(s);
  AnalyticsClient& analytics = world().system<AnalyticsClient>();
  if (rewardItemType == "PlayerName") {
    analytics.customEvent("RW_CharacterNamed", level);
    // Never the placeholder: a name that was not typed leaves the stored one as it was.
    if (!playerName.empty() && playerName != kNamePlaceholder) {
      s.setString(keys::PlayerName, playerName);
      s.save();
    }
    if (GameObject* board = world().findWithTag("Signboard"))
      if (auto* sign = board->getComponent<SignboardController>()) sign->SetName();
    // Both calls read the name back from the store, so they must follow the write above. If
    // nothing was written, they show the earlier name or their default text.
    SetPimpName();
    SetInputField();
    return;
  }
  // An empty or unknown reward word must stop here, since shownIndex would answer 0 for it and an
  // item would be built from that.
  if (!isOutfitCategory(rewardItemType)) return;
  const std::string category = rewardItemType;
  const int index = shownIndex(category);
  const std::string item = itemName(category, index);
  // Keeps the list free of duplicates when the shown item is already owned.
  if (!isOwned(item)) ownedItems.push_back(item);
  s.setString(selectionKey(category), item);
  preview(category, index);
  // The list is saved and the buttons are set only after the new item is in it; SetItemButtons
  // then finds the shown item owned and makes the claim button inert.
  SaveOwnedItems();
  SetItemButtons(category);
  // The event name carries the category, so hat 4 is reported as "RW_Hat" with index 4.
  analytics.customEvent("RW_" + category, level, {AnalyticsParam{"index", index}});
}

// ---------------------------------------------------------------- controls

void CustomizationPanelController::SelectItem() {
  // With nothing selected in the interface there is no button to act on, and the call does
  // nothing.
  if (GameObject* pressed = UiSystem::of(world()).selected()) SelectItemButton(*pressed);
}

// Takes the item from the button's picture and makes it the shown one. An owned item becomes the
// stored selection; a locked one only brings up the claim button, and the stored selection stays
// as it was.
void CustomizationPanelController::SelectItemButton(GameObject& button) {
  SetItemCategoryAndIndex(pictureOf(button));
  const std::string category = lastSelectedItemCategory;
  if (!isOutfitCategory(category)) return;  // a picture that names no item
  if (isOwned(lastSelectedItemName)) {
    KeyValueStore& s = world().system<KeyValueStore>();
    s.setString(selectionKey(category), lastSelectedItemName);
    s.save();
  } else {
    // This is the one place that shows a claim button; SetItemButtons below makes it pressable,
    // and hides it only when the whole row is owned.
    ChangeButtonActivation(category, true);
  }
  preview(category, shownIndex(category));
  SetItemButtons(category);
}

// Forwards to the preview's single-item calls, which choose the body from the stored gender.
// Without a preview character nothing happens.
void CustomizationPanelController::preview(std::string_view category, int index) {
  CustomizationController* c = customizationController.get();
  if (!c) return;
  if (category == "Hat") c->SetHatPreview(index);
  if (category == "Swimsuit") c->SetSwimsuitPreview(index);
  if (category == "Glasses") c->SetGlassesPreview(index);
  if (category == "Skin") c->SetSkinPreview(index);
}

void CustomizationPanelController::SelectGender() {
  if (GameObject* pressed = UiSystem::of(world()).selected()) SelectGenderButton(*pressed);
}

void CustomizationPanelController::SelectGenderButton(GameObject& button) {
  const std::string gender = pictureOf(button);
  KeyValueStore& s = world().system<KeyValueStore>();
  // Pressing the gender already stored changes nothing, so there is no needless save or dressing.
  if (gender == s.getString(keys::Gender)) return;
  if (gender != kMale && gender != kFemale) return;  // a picture that names no body
  // The gender is stored before the rest because SetGenderButtons, ChangeImages and later item
  // previews all read it from the store.
  s.setString(keys::Gender, gender);
  s.save();
  // The shown indices are passed rather than -1, so a locked item being tried on stays on when the
  // body changes.
  if (CustomizationController* c = customizationController.get())
    c->SetGenderPreview(gender, lastSelectedGlassesIndex, lastSelectedSkinIndex,
                        lastSelectedSwimsuitIndex, lastSelectedHatIndex);
  SetGenderButtons();
  ChangeImages();
}

void CustomizationPanelController::ClearInput() {
  auto* input = nameInputField ? nameInputField->getComponent<TextInput>() : nullptr;
  if (input && input->text() == kNamePlaceholder) input->setText("");
}

void CustomizationPanelController::CloseCustomizationPanel() {
  ButtonHandler* controller = ButtonHandler::instance.get();
  if (controller) {
    // The start panel being closed means the run has begun, so the in-level panel comes back;
    // otherwise, or without a tub, the start panel does. Without a button handler the screen just
    // closes.
    const bool running = tubController && tubController->startPanelClosed;
    show((running ? controller->gamePlayPanel : controller->startPanel).get(), true);
  }
  gameObject().setActive(false);
}

// ---------------------------------------------------------------- screen state

GameObject* CustomizationPanelController::buttonsOf(std::string_view category) const {
  if (category == "Hat") return hatButtons.get();
  if (category == "Swimsuit") return swimsuitButtons.get();
  if (category == "Glasses") return glassesButtons.get();
  if (category == "Skin") return skinButtons.get();
  return nullptr;
}

// Gives null for an unknown category or an unset button, which show and ChangeButtonInteraction
// both accept.
GameObject* CustomizationPanelController::claimButtonOf(std::string_view category) const {
  if (category == "Hat") return hatClaimButton.get();
  if (category == "Swimsuit") return swimsuitClaimButton.get();
  if (category == "Glasses") return glassesClaimButton.get();
  if (category == "Skin") return skinClaimButton.get();
  return nullptr;
}

void CustomizationPanelController::SetScreen() {
  for (std::string_view category : kOutfitCategories) SetItemButtons(std::string(category));
  SetGenderButtons();
  ChangeImages();
}

// Sets the three markers of each button in a row, then the claim button. An owned item not shown
// gets only child 0, the shown item gets child 1, and a locked item not shown gets only child 2.
// With item 0 owned and shown, 1 owned and 2 locked, the visible children are 1, 0 and 2.
void CustomizationPanelController::SetItemButtons(std::string category) {
  GameObject* row = buttonsOf(category);
  const std::string shown = itemName(category, shownIndex(category));
  bool allOwned = true;
  if (row)
    for (GameObject* button : row->children()) {
      const std::string item = pictureOf(*button);
      const bool owned = isOwned(item);
      const bool isShown = item == shown;
      if (!owned) allOwned = false;
      show(button->child(0), owned && !isShown);
      show(button->child(1), isShown);
      // A locked item that is being shown matches neither branch, so its child 2 keeps the state
      // it had.
      if (owned)
        show(button->child(2), false);
      else if (!isShown)
        show(button->child(2), true);
      // The claim button follows the shown item alone: pressable while that is locked, inert once
      // it is owned. If no picture matches, its state is left unchanged.
      if (isShown) ChangeButtonInteraction(category, !owned);
    }
  // An absent or empty row also counts as all owned, so its claim button is hidden.
  if (allOwned) ChangeButtonActivation(category, false);
}

void CustomizationPanelController::ChangeButtonActivation(std::string category, bool active) {
  show(claimButtonOf(category), active);
}

// Changes whether the button reacts and the label colour together, so an inert button also looks
// inert. A claim button without a label still has its interaction set.
void CustomizationPanelController::ChangeButtonInteraction(std::string category, bool active) {
  GameObject* claim = claimButtonOf(category);
  if (!claim) return;
  if (auto* button = claim->getComponent<Button>()) button->setInteractable(active);
  if (GameObject* text = claim->child(0))
    if (auto* label = text->getComponent<TextLabel>())
      label->setColor(active ? Color{1, 1, 1, 1} : kInertLabel);
}

void CustomizationPanelController::SetGenderButtons() {
  if (!genderButtons) return;
  // This is the raw stored text, without the fallback of storedGender, so a value that matches no
  // picture leaves each gender button unmarked.
  const std::string gender = world().system<KeyValueStore>().getString(keys::Gender);
  for (GameObject* button : genderButtons->children())
    show(button->child(0), pictureOf(*button) == gender);
}

// Repaints only skins and swimsuits; hats and glasses keep their pictures for both bodies. Any
// stored gender other than "Female" uses the male lists.
void CustomizationPanelController::ChangeImages() {
  const bool female = world().system<KeyValueStore>().getString(keys::Gender) == kFemale;
  auto paint = [](GameObject* row, const std::vector<std::string>& pictures) {
    if (!row) return;
    // Stops at the shorter of the two: with six buttons and four pictures, buttons 0 to 3 change
    // and 4 and 5 keep theirs. The new picture is also what pictureOf reads, so entry n of each
    // list must name the item of button n.
    for (std::size_t n = 0; n < row->childCount() && n < pictures.size(); ++n)
      if (auto* image = row->child(n)->getComponent<Image>()) image->setSprite(pictures[n]);
  };
  paint(skinButtons.get(), female ? femaleSkinImages : maleSkinImages);
  paint(swimsuitButtons.get(), female ? femaleSwimsuitImages : maleSwimsuitImages);
}

void CustomizationPanelController::SetInputField() {
  auto* input = nameInputField ? nameInputField->getComponent<TextInput>() : nullptr;
  if (!input) return;
  const std::string stored = world().system<KeyValueStore>().getString(keys::PlayerName);
  // The placeholder is put in as real text, which is why ClearInput and the name checks compare
  // against it.
  input->setText(stored.empty() ? std::string(kNamePlaceholder) : stored);
}

void CustomizationPanelController::SetPimpName() {
  if (!pimpName) return;
  const std::string stored = world().system<KeyValueStore>().getString(keys::PlayerName);
  // The host's label has its own default, "You", so the field's placeholder never appears there.
  pimpName->setText(stored.empty() ? "You" : stored);
}

void CustomizationPanelController::SetPimpCustomization() {
  // The host carries the same component as the preview, and both the tag and the component are
  // optional.
  if (GameObject* host = world().findWithTag("Pimp"))
    if (auto* outfit = host->getComponent<CustomizationController>()) outfit->SetCustomization();
}

// ---------------------------------------------------------------- reflection

void CustomizationPanelController::reflect(TypeBuilder<CustomizationPanelController>& t) {
  using C = CustomizationPanelController;
  // The reward word is registered as static because all instances share it. SelectItem and
  // SelectGender are registered, while the variants that take a button can only be called from
  // C++.
  t.staticField("rewardItemType", &C::rewardItemType)
      .field("lastSelectedSwimsuitIndex", &C::lastSelectedSwimsuitIndex, Access::Private)
      .field("lastSelectedHatIndex", &C::lastSelectedHatIndex, Access::Private)
      .field("lastSelectedGlassesIndex", &C::lastSelectedGlassesIndex, Access::Private)
      .field("lastSelectedSkinIndex", &C::lastSelectedSkinIndex, Access::Private)
      .field("lastSelectedItemCategory", &C::lastSelectedItemCategory, Access::Private)
      .field("lastSelectedItemName", &C::lastSelectedItemName, Access::Private)
      .field("ownedItems", &C::ownedItems, Access::Private)
      .field("playerName", &C::playerName, Access::Private)
      .field("genderButtons", &C::genderButtons)
      .field("hatButtons", &C::hatButtons)
      .field("glassesButtons", &C::glassesButtons)
      .field("swimsuitButtons", &C::swimsuitButtons)
      .field("skinButtons", &C::skinButtons)
      .field("nameInputField", &C::nameInputField)
      .field("nameSaveButton", &C::nameSaveButton)
      .field("hatClaimButton", &C::hatClaimButton)
      .field("swimsuitClaimButton", &C::swimsuitClaimButton)
      .field("glassesClaimButton", &C::glassesClaimButton)
      .field("skinClaimButton", &C::skinClaimButton)
      .field("previewCharacter", &C::previewCharacter)
      .field("femaleSwimsuitImages", &C::femaleSwimsuitImages)
      .field("femaleSkinImages", &C::femaleSkinImages)
      .field("maleSwimsuitImages", &C::maleSwimsuitImages)
      .field("maleSkinImages", &C::maleSkinImages)
      .op("GetItemIndex", &C::GetItemIndex)
      .op("SetItemCategoryAndIndex", &C::SetItemCategoryAndIndex)
      .op("SetLastSelectedIndices", &C::SetLastSelectedIndices)
      .op("GiveHatReward", &C::GiveHatReward)
      .op("GiveSwimsuitReward", &C::GiveSwimsuitReward)
      .op("GiveGlassesReward", &C::GiveGlassesReward)
      .op("GiveSkinReward", &C::GiveSkinReward)
      .op("GiveNameReward", &C::GiveNameReward)
      .op("GiveReward", &C::GiveReward)
      .op("SelectItem", &C::SelectItem)
      .op("SelectGender", &C::SelectGender)
      .op("ClearInput", &C::ClearInput)
      .op("CloseCustomizationPanel", &C::CloseCustomizationPanel)
      .op("SetScreen", &C::SetScreen)
      .op("SetItemButtons", &C::SetItemButtons)
      .op("ChangeButtonActivation", &C::ChangeButtonActivation)
      .op("ChangeButtonInteraction", &C::ChangeButtonInteraction)
      .op("SetGenderButtons", &C::SetGenderButtons)
      .op("ChangeImages", &C::ChangeImages)
      .op("SetInputField", &C::SetInputField)
      .op("SetPimpName", &C::SetPimpName)
      .op("SetPimpCustomization", &C::SetPimpCustomization);
}

}  // namespace soak
