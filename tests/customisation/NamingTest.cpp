/*
 * Follows a typed host name from the naming panel to the signboard. SavePlayerName parks the name
 * under a temporary store key and sets the reward kind; GiveReward on the level's controller then
 * decides whether it becomes the permanent name. The fixture adds the panel and the board to
 * OutfitTest's level, and the tests call GiveReward themselves, so they choose whether the video
 * counted as watched. It must come after SavePlayerName, since it acts on the kind and the name
 * left there.
 */
#include <gtest/gtest.h>

#include "OutfitWorld.h"
#include "customisation/NameCharPanel.h"

namespace soak::test {
namespace {

/// The level with the naming panel, its field and message, and the mansion's signboard.
class NamingTest : public OutfitTest {
 protected:
  NamingTest() {
    namingPanel = &child(world, *level.canvas, "NamingPanel");
    names = &namingPanel->addComponent<NameCharPanel>();
    GameObject& field = world.createObject("Field", namingPanel);
    input = &field.addComponent<TextInput>();
    names->inputField = &field;
    GameObject& message = world.createObject("Saved", namingPanel);
    savedLabel = &message.addComponent<TextLabel>();
    names->savedText = &message;
    names->startPanel = level.startPanel;
    Status s = TypeRegistry::global().setFromScene(
        *level.controller, "namingPanel",
        Value::ofRef(Ref<Object>(static_cast<Object*>(namingPanel))));
    // EXPECT, not ASSERT: a fatal assertion returns from its function with a void expression,
    // which a constructor does not allow.
    EXPECT_TRUE(s) << s.message;
    board = &world.createObject("Signboard");
    board->setTag("Signboard");
    board->addComponent<SignboardController>();
    boardLabel = &world.createObject("Text", board).addComponent<TextLabel3D>();
    // The base size from which the long-name cases work out their smaller sizes.
    boardLabel->setFontSize(40);
    run(0.05f);
  }

  // The start panel is switched off here so that finding it on again at the end of a test proves
  // the naming flow brought it back.
  void openNaming() {
    level.startPanel->setActive(false);
    level.controller->OpenNamePanel();
    run(0.05f);
  }

  GameObject* namingPanel = nullptr;
  NameCharPanel* names = nullptr;
  TextInput* input = nullptr;
  TextLabel* savedLabel = nullptr;
  GameObject* board = nullptr;
  TextLabel3D* boardLabel = nullptr;
};

TEST_F(NamingTest, AWatchedVideoNamesTheHostOnTheSignboard) {
  EXPECT_EQ(boardLabel->text(), "Your Mansion");
  openNaming();
  EXPECT_FALSE(names->savedText->activeSelf());
  input->type("Ada");
  names->SavePlayerName();
  EXPECT_EQ(store().getString(keys::TempPlayerName), "Ada");
  // The temporary name must already be saved when the video starts, not just held in memory.
  EXPECT_FALSE(store().hasUnsavedChanges());
  EXPECT_EQ(AdController::rewardType, "WriteCharacterName");
  // The result is dropped on purpose: this empties the event list, so the later check sees only
  // what GiveReward reports.
  events();
  level.controller->GiveReward(true);
  EXPECT_EQ(store().getString(keys::PlayerName), "Ada");
  EXPECT_EQ(store().getString(keys::TempPlayerName), "");
  EXPECT_EQ(events(), std::vector<std::string>{"RW_CharacterNamed 1"});
  EXPECT_EQ(boardLabel->text(), "Ada's Mansion");
  EXPECT_EQ(savedLabel->text(), "Saved Succesfully!");
  EXPECT_EQ(input->text(), "");
  EXPECT_FALSE(namingPanel->activeSelf());
  EXPECT_TRUE(level.startPanel->activeSelf());
}

TEST_F(NamingTest, ASkippedVideoShowsTheFailureAndKeepsTheOldName) {
  store().setString(keys::PlayerName, "Ada");
  openNaming();
  input->type("Bea");
  names->SavePlayerName();
  level.controller->GiveReward(false);
  EXPECT_EQ(store().getString(keys::PlayerName), "Ada");
  EXPECT_TRUE(namingPanel->activeSelf());
  EXPECT_EQ(input->text(), "");
  ASSERT_TRUE(names->savedText->activeSelf());
  EXPECT_EQ(savedLabel->text(), "Saving Failed");
  // The failure message starts at alpha 0, is close to 1 after 2.0 s, and its object is off by 4.1
  // s in all.
  EXPECT_EQ(savedLabel->color(), (Color{1, 1, 1, 0}));
  run(2.0f);
  EXPECT_NEAR(savedLabel->color().a, 1.0f, 0.05f);
  EXPECT_TRUE(names->savedText->activeSelf());
  run(2.1f);
  EXPECT_FALSE(names->savedText->activeSelf());
}

TEST_F(NamingTest, AnEmptyNameLeavesTheHostNameless) {
  openNaming();
  // Nothing was typed, so an empty name is saved; even a watched video then leaves the default
  // board text.
  names->SavePlayerName();
  level.controller->GiveReward(true);
  EXPECT_EQ(store().getString(keys::PlayerName), "");
  EXPECT_EQ(boardLabel->text(), "Your Mansion");
  names->CloseNamingPanel();
  EXPECT_FALSE(namingPanel->activeSelf());
  EXPECT_TRUE(level.startPanel->activeSelf());
}

// A long name, or one with letters the font lacks, is kept whole; the board draws it smaller.
TEST_F(NamingTest, ALongOrForeignNameIsStoredWholeAndFitsTheBoard) {
  struct Case {
    const char* name;
    float size;  // of a 40-point label
  };
  // The size is 40 * 16 / length once the whole board text passes 16 characters. "'s Mansion" adds
  // 10, so "Maximilianus" makes 12 + 10 = 22 and about 29.1 points, while "Ada" makes 13 and stays
  // at 40. The last name makes 5 + 10 = 15 characters; counted in bytes it would be 19 and would
  // shrink.
  const Case cases[] = {
      {"Ada", 40},
      {"Maximilianus", 40.0f * 16 / 22},
      {"Anastasia-Konstantina Papadopoulou", 40.0f * 16 / 44},
      {"Zoë 🌴", 40},  // counted in characters, not bytes
  };
  // The cases share one board, and the last one expects 40 again after a shrunken name, so the
  // size has to be worked out from the base size and not from the current one.
  for (const Case& c : cases) {
    openNaming();
    input->setText(c.name);
    names->SavePlayerName();
    level.controller->GiveReward(true);
    EXPECT_EQ(store().getString(keys::PlayerName), c.name);
    EXPECT_EQ(boardLabel->text(), std::string(c.name) + "'s Mansion");
    EXPECT_NEAR(boardLabel->fontSize(), c.size, 1e-3f) << c.name;
  }
  EXPECT_EQ(SignboardController::textFor(""), "Your Mansion");
}

}  // namespace
}  // namespace soak::test
