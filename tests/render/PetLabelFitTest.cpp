// A pet's name label over the island: a name longer than the label, or with
// characters the font lacks, is drawn inside the label and not across the screen.
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace soak {
namespace {

class PetLabelFit : public RenderFixture {};

TEST_F(PetLabelFit, ANameOfAnyLengthOrLettersStaysInsideItsLabel) {
  const std::string names[] = {
      "Rex",
      "Sir Wigglesworth III",
      "Sir Fluffington the Magnificent of Soakaway Bay and Beyond",
      "\xF0\x9F\x90\xB6\xF0\x9F\x90\xB6 Bello \xE2\x9C\xA8 \xE5\xB0\x8F\xE7\x8B\x97",
      "WWWWWWWWWWWWWWWWWWWWWWWW",
  };
  GameObject& c = world.createObject("Canvas");
  c.addComponent<Canvas>();
  GameObject& labelObject = world.createObject("PetLabel0", &c);
  RectTransform& box = RectTransform::ensureOn(labelObject);
  box.setSizeDelta({340, 56});  // the HUD's pet label
  TextLabel& label = labelObject.addComponent<TextLabel>();
  label.setFontSize(32);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    label.setText(name);
    world.step(1.0f / 60.0f);
    DrawList& list = build();
    const Rect r = box.screenRect();
    ASSERT_FALSE(list.ui.vertices.empty());
    const float margin = 4;  // glyph cells carry a little margin
    for (const UiVertex& v : list.ui.vertices) {
      EXPECT_GE(v.x, r.x - margin);
      EXPECT_LE(v.x, r.xMax() + margin);
      EXPECT_GE(v.y, r.y - margin);
      EXPECT_LE(v.y, r.y + r.height + margin);
    }
  }
  EXPECT_EQ(label.text(), names[4]) << "the label keeps the name as typed";
}

}  // namespace
}  // namespace soak
