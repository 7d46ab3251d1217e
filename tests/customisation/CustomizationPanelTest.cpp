/*
 * Exercises the customisation screen from its buttons through to the saved selection, the preview
 * figure and the host. Pressing an owned item stores and wears it, while a locked one is merely
 * shown and offered for a video. A video takes two calls: a Give...Reward method records what is
 * being asked for, then GiveReward brings the result. That request lives in static fields shared
 * with the ads controller, so it outlasts a single panel. The tests read the outcome from the
 * store, the button markers, the mesh names and the analytics queue.
 */
#include "OutfitWorld.h"
#include "screens/StartPanelController.h"

namespace soak::test {
namespace {

/// "name level param=value..." of each analytics event since the last look.
std::vector<std::string> eventsWithParams(World& w) {
  std::vector<std::string> out;
  // Draining empties the queue, so each call reports what came after the one before. Some tests
  // call it just to throw away the events of opening the screen.
  for (auto& e : w.system<AnalyticsClient>().drainEvents()) {
    std::string line = e.name + " " + std::to_string(e.level);
    for (auto& p : e.params) line += " " + p.text();
    out.push_back(line);
  }
  return out;
}

const Color kWhite{1, 1, 1, 1};

// A first opening with nothing stored by the test. The three digits from marks() show a worn item
// as 010: the frame replaces the owned marker instead of joining it, so 100 means owned but not
// worn.
TEST_F(OutfitTest, AFreshScreenFramesTheWornItemsAndLocksTheRest) {
  open();
  ASSERT_TRUE(panelObject->activeInHierarchy());
  // Owned, framed, locked markers of each button.
  EXPECT_EQ(marks(button(panel->hatButtons, 0)), "010");
  for (int i = 1; i < kHats; ++i) EXPECT_EQ(marks(button(panel->hatButtons, i)), "001") << i;
  EXPECT_EQ(marks(button(panel->swimsuitButtons, 0)), "010");
  EXPECT_EQ(marks(button(panel->swimsuitButtons, 1)), "100");  // owned, not worn
  EXPECT_EQ(marks(button(panel->swimsuitButtons, 2)), "001");
  EXPECT_EQ(marks(button(panel->glassesButtons, 0)), "010");
  EXPECT_EQ(marks(button(panel->skinButtons, 0)), "010");
  // Every category still has locked items: the claim buttons stay, inert and grey.
  for (auto* c : {&panel->hatClaimButton, &panel->swimsuitClaimButton, &panel->glassesClaimButton,
                  &panel->skinClaimButton}) {
    // The claim buttons stay visible because each category still has something to unlock, but they
    // cannot be pressed until a locked item is being shown.
    EXPECT_TRUE((*c)->activeSelf());
    EXPECT_FALSE(claimButton(*c)->interactable());
    EXPECT_EQ(claimLabel(*c), CustomizationPanelController::kInertLabel);
  }
  // The male body with the index-0 items, and the chosen-gender marker.
  EXPECT_TRUE(panel->genderButtons->child(0)->child(0)->activeSelf());
  EXPECT_FALSE(panel->genderButtons->child(1)->child(0)->activeSelf());
  EXPECT_TRUE(preview.outfit->maleCharacter->activeSelf());
  EXPECT_FALSE(preview.outfit->femaleCharacter->activeSelf());
  EXPECT_EQ(preview.maleHat->mesh(), "male_hat0");
  EXPECT_EQ(preview.maleShorts->mesh(), "male_shorts0");
  EXPECT_EQ(nameField->text(), "Enter Name");
}

TEST_F(OutfitTest, ALockedItemIsPreviewedAndOfferedAnOwnedOneIsWorn) {
  open();
  // Hat 2 is locked. The preview puts it on and the claim button wakes up, while the stored
  // selection remains Hat0. Hat 0 loses its frame and falls back to the plain owned marker.
  press(button(panel->hatButtons, 2));
  EXPECT_EQ(preview.maleHat->mesh(), "male_hat2");
  EXPECT_EQ(preview.maleHat->sharedMaterial(0)->color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(marks(button(panel->hatButtons, 2)), "011");  // framed; the lock stays
  EXPECT_EQ(marks(button(panel->hatButtons, 0)), "100");
  EXPECT_TRUE(panel->hatClaimButton->activeSelf());
  EXPECT_TRUE(claimButton(panel->hatClaimButton)->interactable());
  EXPECT_EQ(claimLabel(panel->hatClaimButton), kWhite);
  EXPECT_EQ(store().getString(keys::SelectedHat), "Hat0");

  press(button(panel->swimsuitButtons, 1));  // owned: worn at once
  EXPECT_EQ(store().getString(keys::SelectedSwimsuit), "Swimsuit1");
  // Wearing an owned item also saves the store at once, so the choice does not depend on the
  // screen being closed properly.
  EXPECT_FALSE(store().hasUnsavedChanges());
  EXPECT_EQ(preview.maleSwimsuit->mesh(), "male_swimsuit1");
  // One swimsuit choice drives two meshes on the male body, the swimsuit and the shorts, and both
  // must take the same index.
  EXPECT_EQ(preview.maleShorts->mesh(), "male_shorts1");

  // Going back to the owned hat ends the preview of hat 2: its frame goes, its lock stays, and the
  // claim button turns inert again.
  press(button(panel->hatButtons, 0));
  EXPECT_EQ(store().getString(keys::SelectedHat), "Hat0");
  EXPECT_EQ(marks(button(panel->hatButtons, 0)), "010");
  EXPECT_EQ(marks(button(panel->hatButtons, 2)), "001");
  EXPECT_TRUE(panel->hatClaimButton->activeSelf());
  EXPECT_FALSE(claimButton(panel->hatClaimButton)->interactable());
  EXPECT_EQ(claimLabel(panel->hatClaimButton), CustomizationPanelController::kInertLabel);
}

TEST_F(OutfitTest, AWatchedVideoUnlocksAndWearsTheShownItem) {
  open();
  eventsWithParams(world);
  press(button(panel->hatButtons, 3));
  // Records the request and gives nothing yet. The item is the hat on show, which is why the press
  // has to come first.
  panel->GiveHatReward();
  EXPECT_EQ(CustomizationPanelController::rewardItemType, "Hat");
  EXPECT_EQ(AdController::rewardType, "CustomizationItem");

  // Skipped: nothing changes, the hat is still shown.
  eventsWithParams(world);
  // A video that was not watched to the end leaves the owned list, the selection and the analytics
  // queue alone. The preview keeps hat 3, so the same item can be asked for again.
  panel->GiveReward(false);
  EXPECT_EQ(owned(),
            (std::vector<std::string>{"Hat0", "Skin0", "Swimsuit0", "Swimsuit1", "Glasses0"}));
  EXPECT_EQ(store().getString(keys::SelectedHat), "Hat0");
  EXPECT_EQ(preview.maleHat->mesh(), "male_hat3");
  EXPECT_TRUE(eventsWithParams(world).empty());

  // The full result adds the hat to the end of the owned list, wears it and saves. The pending
  // request survived the skipped video, since GiveHatReward is not called again here.
  panel->GiveReward(true);
  EXPECT_EQ(owned().back(), "Hat3");
  EXPECT_EQ(store().getString(keys::SelectedHat), "Hat3");
  EXPECT_FALSE(store().hasUnsavedChanges());
  EXPECT_EQ(marks(button(panel->hatButtons, 3)), "010");
  EXPECT_FALSE(claimButton(panel->hatClaimButton)->interactable());
  // The event carries the level, 1, and the index of the item won, 3.
  EXPECT_EQ(eventsWithParams(world), std::vector<std::string>{"RW_Hat 1 index=3"});

  // Unlocking the last locked hats hides the claim button.
  for (int i : {1, 2}) {
    // Hats 1 and 2 are the last ones locked after hat 3. Each has to be shown before its request,
    // because the reward goes to the item on show.
    press(button(panel->hatButtons, i));
    panel->GiveHatReward();
    panel->GiveReward(true);
  }
  EXPECT_FALSE(panel->hatClaimButton->activeSelf());
  EXPECT_EQ(eventsWithParams(world),
            (std::vector<std::string>{"RW_Hat 1 index=1", "RW_Hat 1 index=2"}));
}

TEST_F(OutfitTest, TheAdsRouteAWatchedItemVideoToTheScreen) {
  open();
  press(button(panel->glassesButtons, 2));
  panel->GiveGlassesReward();
  // The result arrives through the ads controller this time. It has no link to the panel here; the
  // static reward type set by the request tells it where to send the result.
  world.createObject("Ads").addComponent<AdController>().RewardedWatched(true);
  EXPECT_EQ(store().getString(keys::SelectedGlasses), "Glasses2");
  EXPECT_NE(std::find(owned().begin(), owned().end(), "Glasses2"), owned().end());
}

// The shown items belong to the screen and not to a body, so the female figure takes over hat 2
// although it is locked and not stored.
TEST_F(OutfitTest, SwitchingGenderKeepsTheShownItemsAndSwapsThePictures) {
  open();
  press(button(panel->hatButtons, 2));  // locked, shown only
  press(button(panel->skinButtons, 1));
  GameObject& female = *panel->genderButtons->child(1);
  press(female);
  EXPECT_EQ(store().getString(keys::Gender), "Female");
  // Body and armature are switched as a pair, and the animator's avatar changes with them; a
  // mismatch would pose one body with the other's skeleton.
  EXPECT_FALSE(preview.outfit->maleCharacter->activeSelf());
  EXPECT_FALSE(preview.outfit->maleArmature->activeSelf());
  EXPECT_TRUE(preview.outfit->femaleCharacter->activeSelf());
  EXPECT_TRUE(preview.outfit->femaleArmature->activeSelf());
  EXPECT_EQ(preview.femaleHat->mesh(), "female_hat2");
  EXPECT_EQ(preview.femaleSkin->mesh(), "female_skin1");
  EXPECT_EQ(preview.femaleSwimsuit->mesh(), "female_swimsuit0");
  EXPECT_EQ(preview.outfit->anim->avatar(), "Female");
  EXPECT_TRUE(female.child(0)->activeSelf());
  EXPECT_FALSE(panel->genderButtons->child(0)->child(0)->activeSelf());
  // Skins and swimsuits have a picture for each gender, while hats share one, so the hat button
  // keeps the plain name Hat2.
  EXPECT_EQ(button(panel->skinButtons, 1).getComponent<Image>()->sprite(), "FemaleSkin1");
  EXPECT_EQ(button(panel->swimsuitButtons, 2).getComponent<Image>()->sprite(), "FemaleSwimsuit2");
  EXPECT_EQ(button(panel->hatButtons, 2).getComponent<Image>()->sprite(), "Hat2");

  // The chosen gender again: nothing happens.
  preview.femaleHat->setMesh("untouched");
  press(female);
  EXPECT_EQ(preview.femaleHat->mesh(), "untouched");
}

TEST_F(OutfitTest, ATypedNameIsStoredForAWatchedVideo) {
  // A signboard with a text child, found by its tag, to show that a new name reaches the scene as
  // well as the store.
  GameObject& board = world.createObject("Signboard");
  board.setTag("Signboard");
  board.addComponent<SignboardController>();
  world.createObject("Text", &board).addComponent<TextLabel3D>();
  open();
  eventsWithParams(world);
  // Empties the placeholder first, so that the typed letters are not added to it.
  panel->ClearInput();
  EXPECT_EQ(nameField->text(), "");
  nameField->type("Ada");
  panel->GiveNameReward();
  EXPECT_EQ(CustomizationPanelController::rewardItemType, "PlayerName");
  EXPECT_EQ(AdController::rewardType, "CustomizationItem");
  // A skipped video stores no name. The request stays pending, so the full result on the next call
  // can still store it.
  panel->GiveReward(false);
  EXPECT_EQ(store().getString(keys::PlayerName), "");
  panel->GiveReward(true);
  EXPECT_EQ(store().getString(keys::PlayerName), "Ada");
  EXPECT_FALSE(store().hasUnsavedChanges());
  EXPECT_EQ(eventsWithParams(world), std::vector<std::string>{"RW_CharacterNamed 1"});
  // The board is updated as part of the reward, without reloading the level, and puts the name
  // into its own phrase.
  EXPECT_EQ(board.child(0)->getComponent<TextLabel3D>()->text(), "Ada's Mansion");
  EXPECT_EQ(nameField->text(), "Ada");
}

// The untouched placeholder is no name: closing the screen, or asking for a video with it
// or with an empty field, leaves the stored name as it was.
TEST_F(OutfitTest, AnUntouchedOrEmptyNameFieldNeverReplacesTheStoredName) {
  // Runs once without a stored name and once with one, since both must survive unchanged.
  for (const char* stored : {"", "Ada"}) {
    store().setString(keys::PlayerName, stored);
    open();
    // Testing the first character tells the two cases apart: a stored name fills the field, and a
    // missing one leaves the placeholder.
    EXPECT_EQ(nameField->text(), *stored ? stored : "Enter Name");
    panel->CloseCustomizationPanel();
    EXPECT_EQ(store().getString(keys::PlayerName), stored);

    open();
    for (const char* typed : {"Enter Name", ""}) {
      nameField->setText(typed);
      // These static fields outlive a pass of the loop. Clearing them makes a request started by
      // the next call visible.
      CustomizationPanelController::rewardItemType.clear();
      AdController::rewardType.clear();
      panel->GiveNameReward();
      EXPECT_EQ(CustomizationPanelController::rewardItemType, "")
          << "no video for '" << typed << "'";
      // Even a result that arrives for it stores nothing.
      CustomizationPanelController::rewardItemType = "PlayerName";
      // The request type was set by hand above, so this reaches the name branch with an unusable
      // field. The reward must check the text again and not rely on the earlier refusal.
      panel->GiveReward(true);
      EXPECT_EQ(store().getString(keys::PlayerName), stored) << typed;
    }
    panel->CloseCustomizationPanel();
    EXPECT_EQ(store().getString(keys::PlayerName), stored);
  }
}

TEST_F(OutfitTest, ClosingReturnsToTheStartPanelBeforeTheRunAndToTheHudDuringIt) {
  open();
  ASSERT_TRUE(panelObject->activeSelf());
  panel->CloseCustomizationPanel();
  EXPECT_FALSE(panelObject->activeSelf());
  EXPECT_TRUE(level.startPanel->activeSelf());

  level.controller->StartGame();
  // Gives the start of the run time to take effect. The startPanelClosed flag checked next is what
  // decides where closing the screen leads.
  run(0.05f);
  ASSERT_TRUE(level.tubController->startPanelClosed);
  // Hidden beforehand, so that finding it active afterwards shows that closing the screen brought
  // it back.
  level.hud->setActive(false);
  open();
  panel->CloseCustomizationPanel();
  EXPECT_FALSE(panelObject->activeSelf());
  EXPECT_TRUE(level.hud->activeSelf());
}

TEST_F(OutfitTest, ClosingReDressesTheHostFromTheStoredSelection) {
  GameObject& host = *world.findWithTag("Pimp");
  // The host is kept inactive while its outfit is assembled, so it dresses itself when activated,
  // with its meshes in place.
  host.setActive(false);
  Dressed hostOutfit = dress(world, host, false);
  host.setActive(true);
  EXPECT_EQ(hostOutfit.maleHat->mesh(), "male_hat0");
  open();
  press(button(panel->swimsuitButtons, 1));
  press(button(panel->hatButtons, 2));  // locked: shown, not worn
  // Closing dresses the host from the store and not from the preview. The owned swimsuit was
  // stored when pressed and reaches the host; the locked hat was not, so the host keeps hat 0.
  panel->CloseCustomizationPanel();
  EXPECT_EQ(hostOutfit.maleSwimsuit->mesh(), "male_swimsuit1");
  EXPECT_EQ(hostOutfit.maleHat->mesh(), "male_hat0");
}

// A damaged save: unknown identifiers in the owned list and worn items outside the catalogue.
TEST_F(OutfitTest, ADamagedSaveShowsTheDefaultItemsAndKeepsTheOwnedList) {
  // Mixes valid identifiers with an unknown category, a category without a number, a number past
  // the catalogue and an empty entry.
  const std::vector<std::string> damaged{"Hat0", "Pet1",  "Hat",       "Hat77",
                                         "",     "Skin0", "Swimsuit0", "Glasses0"};
  ArrayPrefs::setStringArray(store(), keys::OwnedItems, damaged);
  store().setString(keys::SelectedHat, "Hat77");
  // The other three selections fail in different ways: an item of another category, a name without
  // a number, and a number too large for a 32-bit int. Each must fall back to index 0 without
  // stopping the screen.
  store().setString(keys::SelectedGlasses, "Skin0");
  store().setString(keys::SelectedSkin, "Skin");
  store().setString(keys::SelectedSwimsuit, "Swimsuit99999999999");
  open();
  EXPECT_EQ(marks(button(panel->hatButtons, 0)), "010");
  EXPECT_EQ(marks(button(panel->glassesButtons, 0)), "010");
  EXPECT_EQ(marks(button(panel->skinButtons, 0)), "010");
  EXPECT_EQ(marks(button(panel->swimsuitButtons, 0)), "010");
  EXPECT_EQ(preview.maleHat->mesh(), "male_hat0");
  EXPECT_EQ(preview.maleGlasses->mesh(), "male_glasses0");
  EXPECT_EQ(preview.maleSkin->mesh(), "male_skin0");
  EXPECT_EQ(preview.maleSwimsuit->mesh(), "male_swimsuit0");
  // A gender that is neither word dresses the male body.
  store().setString(keys::Gender, "Robot");
  // Dresses the figure directly from the store, since the unknown gender was written after the
  // screen had opened.
  preview.outfit->SetCustomization();
  EXPECT_TRUE(preview.outfit->maleCharacter->activeSelf());
  EXPECT_EQ(preview.maleHat->mesh(), "male_hat0");
  // Nothing of the list is lost when the screen saves it.
  panel->CloseCustomizationPanel();
  // The list must come back in the same order with its unknown entries. Dropping what this code
  // does not recognise would lose a player's items for good.
  EXPECT_EQ(owned(), damaged);
}

}  // namespace
}  // namespace soak::test

namespace soak::test {
namespace {

// Follows the whole round trip from the start panel and back. The preview figure is a separate
// object, so it has to be switched on and off together with the screen.
TEST_F(OutfitTest, TheHangerOpensTheScreenInPlaceOfTheStartPanelAndDoneBringsItBack) {
  auto& start = level.startPanel->addComponent<StartPanelController>();
  ASSERT_TRUE(level.startPanel->activeSelf());
  start.OpenCustomization();
  run(0.05f);
  EXPECT_FALSE(level.startPanel->activeSelf());
  EXPECT_TRUE(panelObject->activeSelf());
  EXPECT_TRUE(preview.root->activeSelf());
  panel->CloseCustomizationPanel();
  EXPECT_TRUE(level.startPanel->activeSelf());
  EXPECT_FALSE(panelObject->activeSelf());
  EXPECT_FALSE(preview.root->activeSelf());  // the preview is put away with its screen
  // Without a screen in the scene the hanger leaves the start panel where it is.
  level.controller->customizationPanel.reset();
  start.OpenCustomization();
  EXPECT_TRUE(level.startPanel->activeSelf());
}

}  // namespace
}  // namespace soak::test
