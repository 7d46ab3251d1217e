/*
 * Checks how canvas elements become the coloured vertices of a frame's UI batch. A test gives the
 * fixture's single element an image, button, label or text field, and frame() steps the world
 * before building, so that layout is done when the vertices are made. Plain images and letters are
 * quads of four vertices, which is why many checks are exact counts. Colours are packed with red
 * in the lowest byte and alpha in the highest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"

namespace soak {
namespace {

// A canvas of 1080 x 1920 units on a 540 x 960 screen (scale 0.5), with one element.
class UiDrawBuilderTest : public RenderFixture {
 protected:
  UiDrawBuilderTest() {
    GameObject& c = world.createObject("Canvas");
    canvas = &c.addComponent<Canvas>();
    GameObject& e = world.createObject("Element", &c);
    rect = &RectTransform::ensureOn(e);
    rect->setSizeDelta({400, 200});
    element = &e;
  }
  DrawList& frame() {
    world.step(1.0f / 60.0f);  // lays the canvas out
    return build();
  }

  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
  GameObject* element = nullptr;
};

TEST_F(UiDrawBuilderTest, AnImageFillsItsRectangleOnScreen) {
  element->addComponent<Image>().setColor({1, 0, 0, 1});
  DrawList& list = frame();
  ASSERT_EQ(list.ui.vertices.size(), 4u);  // no sprite: a plain rectangle
  const Rect r = rect->screenRect();
  // The element is 400 units wide and the canvas scale is 0.5, which gives 200 pixels.
  EXPECT_NEAR(r.width, 200, 0.5f);
  for (const UiVertex& v : list.ui.vertices) {
    EXPECT_GE(v.x, r.x - 0.01f);
    EXPECT_LE(v.x, r.xMax() + 0.01f);
  }
  EXPECT_EQ(list.ui.vertices[0].rgba, 0xFF0000FFu);
}

TEST_F(UiDrawBuilderTest, FilledImagesShowOnlyTheirShare) {
  Image& img = element->addComponent<Image>();
  img.setType(Image::Type::Filled);
  img.setFillAmount(0.25f);
  const Rect r = rect->screenRect();
  DrawList& list = frame();
  // A quarter of 200 pixels: the picture must end 50 pixels from the left edge.
  EXPECT_NEAR(maxOf(list.ui, [](const UiVertex& v) { return v.x; }), r.x + r.width * 0.25f, 0.5f);
  img.setFillAmount(0);
  EXPECT_TRUE(frame().ui.empty());
}

TEST_F(UiDrawBuilderTest, GroupsFadeEverythingBeneathThem) {
  element->addComponent<Image>();
  GameObject& child = world.createObject("Child", element);
  RectTransform::ensureOn(child);
  child.addComponent<Image>();
  CanvasGroup& group = canvas->gameObject().addComponent<CanvasGroup>();
  group.setAlpha(0.5f);
  DrawList& half = frame();
  ASSERT_EQ(half.ui.vertices.size(), 8u);
  // Half of 255 is 127.5, which rounds to 128. The group sits on the canvas, so the same alpha
  // must reach both the element and the child one level deeper.
  for (const UiVertex& v : half.ui.vertices) EXPECT_EQ(v.rgba >> 24, 128u);
  group.setAlpha(0);
  // At alpha 0 the images are left out altogether and not drawn invisibly.
  EXPECT_TRUE(frame().ui.empty());
}

TEST_F(UiDrawBuilderTest, ButtonsThatCannotBePressedLookGrey) {
  element->addComponent<Image>().setColor({0.1f, 0.9f, 0.2f, 1});
  Button& b = element->addComponent<Button>();
  const std::uint32_t live = frame().ui.vertices[0].rgba;
  b.setInteractable(false);
  const std::uint32_t off = frame().ui.vertices[0].rgba;
  auto channel = [](std::uint32_t c, int i) { return (c >> (8 * i)) & 0xFFu; };
  EXPECT_GT(channel(live, 1), channel(live, 0) + 100);  // green
  // The channels are unsigned, so if green fell below red the difference would wrap to a huge
  // number and fail as well.
  EXPECT_LT(channel(off, 1) - channel(off, 0), 10u);    // grey
}

TEST_F(UiDrawBuilderTest, LabelsWriteTheirTextInTheHouseStyle) {
  TextLabel& label = element->addComponent<TextLabel>();
  label.setText("GO");
  DrawList& list = frame();
  // One quad for each of the two letters; the outline adds no vertices, since it is carried as a
  // value on each vertex.
  ASSERT_EQ(list.ui.vertices.size(), 8u);
  EXPECT_EQ(list.ui.vertices[0].rgba, 0xFFFFFFFFu);  // the default black becomes white...
  EXPECT_GT(list.ui.vertices[0].outline, 0.0f);      // ...with an outline
  label.setColor({0.2f, 0.2f, 0.6f, 1});
  EXPECT_EQ(frame().ui.vertices[0].outline, 0.0f);  // a dark colour chosen by the scene stays
}

TEST_F(UiDrawBuilderTest, TheGemCounterShowsTheGemAndTheBackingIsDarkButSeeThrough) {
  // Gives the element another sprite and returns the colour of every vertex in the next frame,
  // repeats included. The element needs its Image before the first call.
  auto colours = [&](const char* sprite) {
    element->getComponent<Image>()->setSprite(sprite);
    std::vector<std::uint32_t> out;
    for (const UiVertex& v : frame().ui.vertices) out.push_back(v.rgba);
    return out;
  };
  element->addComponent<Image>();
  auto channel = [](std::uint32_t c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFFu); };
  auto gemBlue = [&](std::uint32_t c) {
    return channel(c, 2) > 200 && channel(c, 1) > 150 && channel(c, 0) < 120 &&
           channel(c, 3) == 255;
  };
  const auto counter = colours("GemCounter");
  EXPECT_TRUE(std::any_of(counter.begin(), counter.end(), gemBlue)) << "the gem icon";
  // The gem sits at the left end, where the count leaves room for it.
  const Rect r = rect->screenRect();
  for (const UiVertex& v : frame().ui.vertices) {
    if (gemBlue(v.rgba)) {
      // The element is 100 pixels high, so the gem must end within 110 pixels of the left edge,
      // about a square's width out of 200.
      EXPECT_LT(v.x, r.x + r.height * 1.1f);
    }
  }
  const auto backing = colours("Backing");
  ASSERT_FALSE(backing.empty());
  for (std::uint32_t c : backing) {
    EXPECT_LT(channel(c, 0) + channel(c, 1) + channel(c, 2), 150) << "dark under white figures";
    EXPECT_GT(channel(c, 3), 120);
    EXPECT_LT(channel(c, 3), 230) << "the road shows through";
  }
}

TEST_F(UiDrawBuilderTest, TextFieldsShowTheirPlaceholderUntilTypedInto) {
  TextInput& input = element->addComponent<TextInput>();
  input.setPlaceholder("Name");
  const std::size_t withPlaceholder = frame().ui.vertices.size();
  input.setText("Al");
  const std::size_t withText = frame().ui.vertices.size();
  EXPECT_EQ(withPlaceholder, 16u + 16u + 16u);  // a panel, its shadow, then four letters
  // Only the two typed letters remain. If the placeholder were still drawn beneath them, the total
  // would be 56 and not 40.
  EXPECT_EQ(withText, 16u + 16u + 8u);
}

TEST_F(UiDrawBuilderTest, APanelKeptClearOfTheNotchStillShadesTheWholeScreen) {
  // A panel stretched over the canvas but fitted to a safe area below a notch.
  rect->setAnchors({0, 0.05f}, {1, 0.95f});
  rect->setSizeDelta({0, 0});
  element->addComponent<Image>().setColor({0, 0, 0, 0.6f});
  const Rect screen = RectTransform::of(canvas->gameObject())->screenRect();
  DrawList& shaded = frame();
  ASSERT_EQ(shaded.ui.vertices.size(), 4u);
  EXPECT_NEAR(maxOf(shaded.ui, [](const UiVertex& v) { return v.y; }), screen.yMax(), 0.5f);
  // Negating both the value and the result turns the maximum into a minimum, giving the lowest y.
  EXPECT_NEAR(-maxOf(shaded.ui, [](const UiVertex& v) { return -v.y; }), screen.y, 0.5f);
  // A picture on the panel stays inside the panel's own rectangle.
  element->getComponent<Image>()->setSprite("Frame");
  DrawList& framed = frame();
  // The panel's own top is 48 pixels below the screen's, so a margin of 10 clearly separates a
  // framed picture from a full-screen shade.
  EXPECT_LT(maxOf(framed.ui, [](const UiVertex& v) { return v.y; }), screen.yMax() - 10);
}

TEST_F(UiDrawBuilderTest, InactiveCanvasesAreNotDrawn) {
  element->addComponent<Image>();
  // Only the canvas object is switched off; the element and its image stay active themselves and
  // must vanish with their parent.
  canvas->gameObject().setActive(false);
  EXPECT_TRUE(frame().ui.empty());
}

}  // namespace
}  // namespace soak
