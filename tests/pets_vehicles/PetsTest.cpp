// The pet panel, the pets on the island and the tiger: a pet is adopted and named
// only when the video is watched to the end, the name is the one typed when the
// button was pressed, and owned pets wander labelled once the level end begins.
#include <gtest/gtest.h>

#include <algorithm>

#include "ExtrasWorld.h"
#include "pets_vehicles/DogController.h"
#include "pets_vehicles/PetOwnership.h"
#include "pets_vehicles/PetPanelController.h"
#include "pets_vehicles/PetsParentController.h"
#include "platform/nav/NavArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextInput.h"
#include "runner/TubController.h"
#include "services/AdController.h"

namespace soak::extras {
namespace {

// Label, pet and panel entry share one index: pet 2 is child 2 of "Pets", has label 2 and is named
// "Pet2" in the store. The tests steer two things, the tub's onBonus flag for the start of the
// level end and GiveReward for the outcome of a video.
class Pets : public ExtrasTest {
 protected:
  // Pressing a button leaves its request in these static strings. They are cleared here because
  // the base fixture's reset does not cover them.
  ~Pets() override {
    PetPanelController::petRewardType.clear();
    AdController::rewardType.clear();
  }

  /// The estate with the pets under "Pets", their HUD labels and the pet panel; `owned`
  /// already in "OwnedItems".
  void buildPets(std::vector<std::string> owned, bool tiger = false) {
    buildAt(1, [&] {
      // Stored before the pets and their parent are created, so the parent already finds the list
      // when it starts.
      ArrayPrefs::setStringArray(store(), keys::OwnedItems, owned);
      auto* panel = hud->getComponent<GamePlayPanelController>();
      panel->petsParent = &world.createObject("PetsParent", hud);
      for (int i = 0; i < 5; ++i) {
        GameObject& label = world.createObject("PetLabel" + std::to_string(i), panel->petsParent.get());
        label.addComponent<TextLabel>();
        label.setActive(false);
      }
      GameObject& tubObject = world.createObject("Tub");
      tubObject.setTag("Tub");
      tubObject.setActive(false);
      tub = &tubObject.addComponent<TubController>();
      // Switched off before its object becomes active, so the tub does no work of its own and
      // onBonus changes only when a test sets it.
      tub->setEnabled(false);
      tubObject.setActive(true);

      GameObject& ground = world.createObject("Pet Ground");
      // A square from -30 to 30 around the origin. The pets start inside it at x 0, 3, 6, 9 and
      // 12.
      ground.addComponent<NavArea>(std::vector<Vec2>{{-30, -30}, {30, -30}, {30, 30}, {-30, 30}});
      petsObject = &world.createObject("Pets");
      petsObject->setTag("Pets");
      // Kept inactive until all five pets and the parent component are in place, so that the
      // parent starts with the full set.
      petsObject->setActive(false);
      for (int i = 0; i < 5; ++i) {
        GameObject& pet = world.createObject("Pet" + std::to_string(i), petsObject);
        // Only the last pet can be the tiger, and only when the test asks for it.
        if (tiger && i == 4) pet.setTag("Tiger");
        pet.transform().setLocalPosition(Vec3(3.0f * static_cast<float>(i), 0, 0));
        pet.setActive(false);
        pet.addComponent<NavAgent>().setSpeed(3);
        pet.addComponent<Animator>(extrasAnimations());
        pet.addComponent<DogController>();
      }
      petsParent = &petsObject->addComponent<PetsParentController>();
      petsObject->setActive(true);

      // The panel object was made by buildAt before this callback runs. It is still inactive, so
      // its controller can be filled in before openPanel() shows it.
      GameObject& p = *controller->petPanel;
      panel_ = &p.addComponent<PetPanelController>();
      GameObject& holder = world.createObject("Pets", &p);
      panel_->pets = &holder;
      // The accessors below go by child order. In an entry the picture is child 0, with its cover
      // inside, the adopt button child 1 and the naming area child 2. In that area the field is
      // child 0 and its button child 1.
      for (int i = 0; i < 5; ++i) {
        GameObject& entry = world.createObject("Entry" + std::to_string(i), &holder);
        GameObject& picture = world.createObject("Picture", &entry);
        picture.addComponent<Image>().setSprite("Pet" + std::to_string(i));
        world.createObject("Cover", &picture);
        world.createObject("Adopt", &entry).addComponent<Button>();
        GameObject& area = world.createObject("Naming", &entry);
        world.createObject("Name", &area).addComponent<TextInput>();
        world.createObject("NameButton", &area).addComponent<Button>();
      }
    });
  }
  GameObject& entry(int i) { return *panel_->pets->child(static_cast<std::size_t>(i)); }
  bool covered(int i) { return entry(i).child(0)->child(0)->activeSelf(); }
  bool adoptShown(int i) { return entry(i).child(1)->activeSelf(); }
  bool namingShown(int i) { return entry(i).child(2)->activeSelf(); }
  TextInput& field(int i) { return *entry(i).child(2)->child(0)->getComponent<TextInput>(); }
  GameObject& pet(int i) { return *petsObject->child(static_cast<std::size_t>(i)); }
  GameObject& label(int i) {
    return *hud->getComponent<GamePlayPanelController>()->petsParent->child(static_cast<std::size_t>(i));
  }
  std::string labelText(int i) { return label(i).getComponent<TextLabel>()->text(); }
  // Returns the whole stored list, outfit items included, so a test also notices when an adoption
  // drops a hat.
  std::vector<std::string> owned() { return loadPetOwnedItems(store()); }
  void openPanel() { controller->petPanel->setActive(true); }

  TubController* tub = nullptr;
  GameObject* petsObject = nullptr;
  PetsParentController* petsParent = nullptr;
  PetPanelController* panel_ = nullptr;
};

// The empty list is the state of a first start: only adopting is offered, and naming stays hidden
// until a pet is owned.
TEST_F(Pets, ANewPlayerSeesEveryPetCoveredAndNoneOnTheIsland) {
  buildPets({});
  openPanel();
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(covered(i)) << i;
    EXPECT_TRUE(adoptShown(i)) << i;
    EXPECT_FALSE(namingShown(i)) << i;
    EXPECT_FALSE(pet(i).activeSelf()) << i;
  }
}

TEST_F(Pets, OwnedPetsStandOnTheIslandAndTheirEntriesOfferANameOnly) {
  buildPets({"Hat3", "Pet1", "Pet3"});
  // Stored after the build but before the panel opens, so the field must take the name on opening.
  // Pet1 has none and shows the default text.
  store().setString("Pet3Name", "Rex");
  openPanel();
  EXPECT_TRUE(pet(1).activeSelf());
  EXPECT_TRUE(pet(3).activeSelf());
  EXPECT_FALSE(pet(0).activeSelf());
  EXPECT_FALSE(covered(1));
  EXPECT_FALSE(adoptShown(1));
  EXPECT_TRUE(namingShown(1));
  EXPECT_EQ(field(1).text(), "Your Pet");
  EXPECT_EQ(field(3).text(), "Rex");
  // onBonus is still false here, so an owned pet stands on the island but neither walks nor shows
  // its label.
  EXPECT_FALSE(pet(1).getComponent<DogController>()->canMove) << "still during the run";
  EXPECT_FALSE(label(1).activeSelf());
}

TEST_F(Pets, AdoptingAPetNeedsAVideoWatchedToTheEnd) {
  buildPets({"Hat0"});
  openPanel();
  // Empties the event queue, so that the last event read further down comes from the adoption.
  drain();
  // The press only notes what is wanted in the two static strings. Nothing is stored until
  // GiveReward reports how the video ended.
  panel_->GiveAdoptPetReward(entry(2).child(1));
  EXPECT_EQ(AdController::rewardType, "PetItem");
  EXPECT_EQ(PetPanelController::petRewardType, "AdoptPet");
  panel_->GiveReward(false);
  EXPECT_EQ(owned(), (std::vector<std::string>{"Hat0"}));
  EXPECT_TRUE(adoptShown(2));

  tub->onBonus = true;  // the level end has begun
  // The request outlives the broken-off video: no button is pressed again, yet this call still
  // adopts pet 2. As onBonus is already set, the new pet may move and shows its label at once.
  panel_->GiveReward(true);
  EXPECT_EQ(owned(), (std::vector<std::string>{"Hat0", "Pet2"})) << "stored before the panel closes";
  EXPECT_FALSE(adoptShown(2));
  EXPECT_TRUE(namingShown(2));
  EXPECT_TRUE(pet(2).activeSelf());
  EXPECT_TRUE(pet(2).getComponent<DogController>()->canMove);
  EXPECT_TRUE(label(2).activeSelf());
  EXPECT_EQ(labelText(2), "Your Pet");
  const auto sent = events();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().name, "RW_PetAdopt");
  EXPECT_EQ(sent.back().params, (std::vector<AnalyticsParam>{{"pet_type", std::string("Pet2")}}));

  // Closing stores the list again as it is; the outfit entries stay.
  controller->petPanel->setActive(false);
  // The hat is still there and Pet2 is listed once, so saving on close neither drops nor doubles
  // an entry.
  EXPECT_EQ(owned(), (std::vector<std::string>{"Hat0", "Pet2"}));
}

TEST_F(Pets, ANameIsTheTextAtThePressAndStoredOnlyOnAWatchedVideo) {
  buildPets({"Pet1"});
  openPanel();
  TextInput& f = field(1);
  f.setText("Rex");
  // The press takes the text as it is now, "Rex", and keeps it for both GiveReward calls below.
  panel_->GiveNamePetReward(entry(1).child(2)->child(1));
  f.setText("Rexie");  // typed while the video plays: not the name asked for
  panel_->GiveReward(false);
  // A key that was never written reads as an empty string, so this shows that the broken-off video
  // stored nothing.
  EXPECT_EQ(store().getString("Pet1Name"), "");
  panel_->GiveReward(true);
  EXPECT_EQ(store().getString("Pet1Name"), "Rex");
  // The field goes back to the stored name, and the later "Rexie" is dropped.
  EXPECT_EQ(f.text(), "Rex");
  // Naming alone brings up the label: this test never sets onBonus.
  EXPECT_TRUE(label(1).activeSelf());
  EXPECT_EQ(labelText(1), "Rex");
  EXPECT_EQ(pet(1).getComponent<DogController>()->dogNameObject.get(), &label(1));
  const auto sent = events();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().name, "RW_PetNamed");
  EXPECT_EQ(sent.back().params, (std::vector<AnalyticsParam>{{"pet_type", std::string("Pet1")}}));
}

// Tries a long name, one with bytes outside ASCII and an empty one, in turn on the same pet with
// the panel left open.
TEST_F(Pets, ALongOrUnusualNameIsStoredAsTyped) {
  const std::string names[] = {"Sir Fluffington the Magnificent of Soakaway Bay",
                               "\xF0\x9F\x90\xB6 Bello \xE2\x9C\xA8", ""};
  buildPets({"Pet0"});
  openPanel();
  for (const std::string& name : names) {
    field(0).setText(name);
    panel_->GiveNamePetReward(entry(0).child(2)->child(1));
    panel_->GiveReward(true);
    // The empty name comes last and must replace the one stored in the round before. The store
    // then holds an empty string, while the field and the label show "Your Pet".
    EXPECT_EQ(store().getString("Pet0Name"), field(0).text() == "Your Pet" ? "" : name);
    EXPECT_EQ(labelText(0), name.empty() ? "Your Pet" : name);
  }
}

// Reports the end of the video to the ad controller instead of the panel, so it is the reward type
// set by the press that must lead to the adoption.
TEST_F(Pets, TheAdControllerRoutesAPetVideoToThePanel) {
  buildPets({});
  openPanel();
  panel_->GiveAdoptPetReward(entry(0).child(1));
  AdController& ads = world.createObject("Ads").addComponent<AdController>();
  ads.RewardedWatched(true);
  EXPECT_EQ(owned(), (std::vector<std::string>{"Pet0"}));
}

TEST_F(Pets, OwnedPetsWanderLabelledOnceTheLevelEndBegins) {
  buildPets({"Pet0"});
  store().setString("Pet0Name", "Rex");
  DogController& dog = *pet(0).getComponent<DogController>();
  const Vec3 start = pet(0).transform().position();
  // Ten frames without onBonus must leave the pet where it stands, which shows that the flag and
  // not the passing time sets it off.
  frames(10);
  EXPECT_FALSE(dog.canMove);
  EXPECT_LT(mathf::distance(pet(0).transform().position(), start), 1e-4f);

  tub->onBonus = true;
  // Two frames are enough for the pet to notice the flag, show its label and choose a target.
  frames(2);
  EXPECT_TRUE(dog.canMove);
  EXPECT_TRUE(label(0).activeSelf());
  EXPECT_EQ(labelText(0), "Rex");
  EXPECT_TRUE(pet(0).getComponent<NavAgent>()->hasDestination()) << "a target at once";
  seconds(3);
  // The bound is loose because the target is not known: at speed 3 the pet could cover at most 9
  // units in 3 s.
  EXPECT_GT(mathf::distance(pet(0).transform().position(), start), 0.5f);
}

// The tiger is allowed to move like the others, so canMove is true. What holds it still is that it
// never gets a destination.
TEST_F(Pets, TheTigerShowsItsLabelButNeverMoves) {
  buildPets({"Pet4"}, true);
  tub->onBonus = true;
  frames(1);
  DogController& tiger = *pet(4).getComponent<DogController>();
  EXPECT_TRUE(tiger.canMove);
  EXPECT_TRUE(label(4).activeSelf());
  const Vec3 start = pet(4).transform().position();
  // Taken after the first frame of the level end, when the label is already shown, so any later
  // drift counts against it.
  const Vec3 labelAt = label(4).transform().position();
  // 12 s are 720 frames, four times the wait in which an ordinary pet has to set off.
  seconds(12);
  EXPECT_LT(mathf::distance(pet(4).transform().position(), start), 1e-4f);
  EXPECT_FALSE(pet(4).getComponent<NavAgent>()->hasDestination());
  EXPECT_LT(mathf::distance(label(4).transform().position(), labelAt), 1e-3f) << "the label stays on it";
}

// Exactly one digit must follow "Pet". "Pet" has none and "Pet12" has two, so both give -1, as
// does an item with another prefix. This lets pets and outfits share one stored list.
TEST(PetIdentifiers, TheIndexIsTheDigitAfterPet) {
  EXPECT_EQ(petIndexOf("Pet0"), 0);
  EXPECT_EQ(petIndexOf("Pet4"), 4);
  EXPECT_EQ(petIndexOf("Hat3"), -1);
  EXPECT_EQ(petIndexOf("Pet"), -1);
  EXPECT_EQ(petIndexOf("Pet12"), -1);
}

}  // namespace
}  // namespace soak::extras
