/*
 * Drives a text field both directly and through taps, and records what its two events report.
 * Value changes are reported as the text changes, while the end of an edit is reported once, when
 * a focused field loses focus. The tests also fix how the character limit treats multi-byte text,
 * and that a template's field stays silent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "platform/ui/TextInput.h"

namespace soak {
namespace {

using test::UiTestWorld;

// A world with one field at the screen centre, so a tap at (540, 960) hits it. The listeners
// capture this object, so it must stay where it was built.
struct InputWorld : UiTestWorld {
  TextInput* field = nullptr;
  std::vector<std::string> changes, ends;
  InputWorld() {
    GameObject& g = element("Name", *canvas, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {600, 100});
    field = &g.addComponent<TextInput>();
    field->onValueChanged.addListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.addListener([this](const std::string& s) { ends.push_back(s); });
  }
};

TEST(TextInput, ChangesAreReportedOncePerRealChange) {
  InputWorld t;
  t.field->setText("Bob");
  t.field->setText("Bob");  // no change, no event
  t.field->type("by");
  t.field->backspace();
  t.field->setText("");
  t.field->backspace();  // nothing left to remove
  EXPECT_EQ(t.changes, (std::vector<std::string>{"Bob", "Bobby", "Bobb", ""}));
}

TEST(TextInput, TheCharacterLimitCountsCharactersNotBytes) {
  InputWorld t;
  t.field->setCharacterLimit(4);
  // Four characters are kept, "Zoë " with its space, which take five bytes. Counting bytes would
  // lose the space.
  t.field->setText("Zoë Smith");  // ë is two bytes
  EXPECT_EQ(t.field->text(), "Zoë ");
  t.field->type("x");  // full: unchanged, no event
  EXPECT_EQ(t.changes.size(), 1u);
  t.field->backspace();
  t.field->backspace();
  EXPECT_EQ(t.field->text(), "Zo");  // the two-byte character went whole
  // Zero means no limit.
  t.field->setCharacterLimit(0);
  t.field->type("ë Smith");
  EXPECT_EQ(t.field->text(), "Zoë Smith");
  EXPECT_EQ(TextInput::characterCount(t.field->text()), 9u);
  t.field->setCharacterLimit(1);  // a lower limit cuts the text at once
  EXPECT_EQ(t.field->text(), "Z");
  EXPECT_THROW(t.field->setCharacterLimit(-1), std::invalid_argument);
}

TEST(TextInput, ATapFocusesAndSelectingAnotherControlEndsTheEdit) {
  InputWorld t;
  Button& save = t.button("Save", *t.canvas, {0, -300}, 150, nullptr);
  t.tap({540, 960});
  EXPECT_TRUE(t.field->isFocused());
  EXPECT_EQ(t.ui().selected(), &t.field->gameObject());
  t.field->type("Ann");
  EXPECT_TRUE(t.ends.empty());
  // The button is 300 below the centre, at y 660. Pressing it moves the selection, and that is
  // what ends the edit.
  t.tap({540, 660});
  EXPECT_FALSE(t.field->isFocused());
  EXPECT_EQ(t.ui().selected(), &save.gameObject());
  EXPECT_EQ(t.ends, (std::vector<std::string>{"Ann"}));
  // Ending twice must not report the same text again.
  t.field->endEdit();  // not focused: nothing more
  EXPECT_EQ(t.ends.size(), 1u);
}

TEST(TextInput, AFieldThatCannotBeEditedIgnoresTaps) {
  InputWorld t;
  t.field->setInteractable(false);
  t.tap({540, 960});
  EXPECT_FALSE(t.field->isFocused());
  EXPECT_EQ(t.ui().selected(), nullptr);
}

TEST(TextInput, TextSetBeforeTheFieldIsInPlayRunsNoEvents) {
  UiTestWorld t;
  GameObject& tpl = t.world.createTemplate("Field");
  auto& field = tpl.addComponent<TextInput>();
  int changes = 0;
  field.onValueChanged.addListener([&](const std::string&) { ++changes; });
  field.setText("from the scene");
  EXPECT_EQ(changes, 0);
  GameObject& live = t.world.instantiate(tpl);
  // The copy carries the template's listener along, so the counter moves although the listener was
  // added to the template.
  live.getComponent<TextInput>()->setText("typed");
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace soak
