/*
 * Sends taps through a whole test world and checks which control gets them. The press picks the
 * topmost thing under the finger by canvas sort order and then drawing order, and the release
 * decides whether a button fires. A control that takes the press also becomes the selected one,
 * while a press on empty space leaves the selection alone. Most positions are offsets from the
 * screen centre, and each tap helper runs the frames that deliver it.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"

namespace soak {
namespace {

using test::UiTestWorld;

// Canvas scale 1 on a 1080 x 1920 screen: canvas units are pixels, the centre is (540, 960).
constexpr Vec2 kCentre{540, 960};

TEST(UiTapRouting, TheTopmostButtonTakesTheTap) {
  UiTestWorld t;
  int a = 0, b = 0, parent = 0, child = 0;
  t.button("a", *t.canvas, {0, 0}, 200, &a);
  t.button("b", *t.canvas, {50, 0}, 200, &b);  // a later sibling, drawn over a
  Button& p = t.button("parent", *t.canvas, {0, 400}, 300, &parent);
  t.button("child", p.gameObject(), {0, 0}, 100, &child);  // drawn over its parent

  // At x 600 the point is inside a, which spans 440 to 640, and inside b, which spans 490 to 690.
  // At x 460 only a is left.
  t.tap(kCentre + Vec2{60, 0});      // where a and b overlap
  t.tap(kCentre + Vec2{-80, 0});     // a only
  t.tap(kCentre + Vec2{0, 400});     // the child
  // The parent reaches 150 from its centre and the child only 50, so 120 misses the child.
  t.tap(kCentre + Vec2{120, 400});   // the parent outside its child
  t.tap(kCentre + Vec2{400, -600});  // nothing
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(child, 1);
  EXPECT_EQ(parent, 1);
}

TEST(UiTapRouting, HigherSortOrderCanvasesAreOnTop) {
  UiTestWorld t;
  GameObject& second = t.world.createObject("Overlay");
  auto& overlay = second.addComponent<Canvas>();
  int under = 0, over = 0;
  t.button("under", *t.canvas, {0, 0}, 200, &under);
  t.button("over", second, {0, 0}, 200, &over);
  // Raises the first canvas above the overlay, which still has its default order, although the
  // overlay was created later.
  t.canvas->getComponent<Canvas>()->setSortOrder(10);
  t.tap(kCentre);
  EXPECT_EQ(under, 1);
  overlay.setSortOrder(20);
  t.tap(kCentre);
  EXPECT_EQ(over, 1);
  // Canvases are listed from bottom to top, so the last one gets taps first.
  EXPECT_EQ(t.ui().canvases().back(), &overlay);
}

TEST(UiTapRouting, WhatLiesOverAButtonDecidesWhetherTheTapGetsThrough) {
  struct Case {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    void (*cover)(GameObject& cover);
    bool reachesButton;
  };
  const Case cases[] = {
      {"an image swallows the tap", [](GameObject& c) { c.addComponent<Image>(); }, false},
      {"an image that takes no taps lets it through",
       [](GameObject& c) { c.addComponent<Image>().setRaycastTarget(false); }, true},
      {"a label lets it through by default", [](GameObject& c) { c.addComponent<TextLabel>(); },
       true},
      {"a group that blocks no raycasts lets it through",
       [](GameObject& c) {
         c.addComponent<Image>();
         c.addComponent<CanvasGroup>().setBlocksRaycasts(false);
       },
       true},
      {"a button under a group that is not interactable swallows it",
       [](GameObject& c) {
         // A disabled button still blocks what is behind it. It doesn't pass the tap on.
         c.addComponent<Button>();
         c.addComponent<CanvasGroup>().setInteractable(false);
       },
       false},
      {"an inactive cover is not there",
       [](GameObject& c) {
         c.addComponent<Image>();
         c.setActive(false);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiTestWorld t;
    int clicks = 0;
    t.button("button", *t.canvas, {0, 0}, 200, &clicks);
    // Covers the whole screen and is created after the button, so it is drawn over it.
    GameObject& cover = t.element("cover", *t.canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
    c.cover(cover);
    t.tap(kCentre);
    EXPECT_EQ(clicks, c.reachesButton ? 1 : 0);
    // A swallowed tap must not select the button underneath either.
    EXPECT_EQ(t.ui().selected() != nullptr, c.reachesButton);
  }
}

TEST(UiTapRouting, AButtonFiresOnReleaseInsideOnly) {
  UiTestWorld t;
  int clicks = 0;
  Button& b = t.button("b", *t.canvas, {0, 0}, 200, &clicks);

  t.down(kCentre);
  EXPECT_TRUE(b.isPressedVisual());
  EXPECT_EQ(clicks, 0);  // nothing until the finger lifts
  // The button reaches 100 from its centre, so 300 is well outside.
  t.move(kCentre + Vec2{300, 0});
  EXPECT_FALSE(b.isPressedVisual());
  t.up();
  EXPECT_EQ(clicks, 0);  // slid off: cancelled

  t.down(kCentre);
  t.move(kCentre + Vec2{300, 0});
  // Leaving the button doesn't end the press. Only the place of the release counts.
  t.move(kCentre + Vec2{50, 0});  // back inside
  t.up();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.isPressedVisual());

  // Down and up between two frames is still a tap.
  t.world.input().pointerDown(kCentre);
  // No frame has run since the finger went down, so the input has to keep both events for the next
  // one.
  t.world.input().pointerUp();
  t.frame();
  EXPECT_EQ(clicks, 2);

  // A finger that goes down beside the button and slides onto it does nothing.
  t.down(kCentre + Vec2{300, 0});
  // The press belongs to whatever was under the finger when it went down, here nothing.
  t.move(kCentre);
  t.up();
  EXPECT_EQ(clicks, 2);
}

TEST(UiTapRouting, AButtonSwitchedOffWhileHeldDoesNotFire) {
  UiTestWorld t;
  int clicks = 0;
  Button& b = t.button("b", *t.canvas, {0, 0}, 200, &clicks);
  t.down(kCentre);
  b.setInteractable(false);
  // The pressed look goes at once, without waiting for a frame.
  EXPECT_FALSE(b.isPressedVisual());
  t.up();
  // Made usable again, so that the second half tests deactivation alone.
  b.setInteractable(true);
  t.down(kCentre);
  b.gameObject().setActive(false);
  t.up();
  EXPECT_EQ(clicks, 0);
}

// Stands for game code that reads the pointer in its own update and must know whether the
// interface has the press.
struct PressProbe : Component {
  SOAK_COMPONENT(PressProbe)
  int presses = 0;
  bool over = false;
  bool started = false;
  void onUpdate() override {
    UiSystem& ui = UiSystem::of(world());
    // True only in the frame of the press, so the flag keeps the answer from that moment while the
    // finger moves on.
    if (world().input().pointerPressed()) {
      ++presses;
      over = ui.isPointerOverUi();
    }
    // Read again in each frame while the finger is down, to show that the answer survives a drag.
    if (world().input().pointerHeld()) started = ui.pressStartedOverUi();
  }
};

TEST(UiTapRouting, GameCodeCanTellThatAPressStartedOnTheInterface) {
  UiTestWorld t;
  t.button("pause", *t.canvas, {0, 800}, 120, nullptr);
  auto& probe = t.world.createObject("steering").addComponent<PressProbe>();
  t.frame();

  t.down(kCentre + Vec2{0, 800});  // on the button: seen in the same frame's callbacks
  EXPECT_EQ(probe.presses, 1);
  EXPECT_TRUE(probe.over);
  EXPECT_TRUE(probe.started);
  t.move(kCentre);  // dragged off: the press still began on the interface
  EXPECT_TRUE(probe.started);
  // This asks where the pointer is now, so it differs from the question of where the press began.
  EXPECT_FALSE(t.ui().isPointerOverUi());
  t.up();

  t.down(kCentre);  // on the open road
  EXPECT_FALSE(probe.over);
  EXPECT_FALSE(probe.started);
  t.up();
}

TEST(UiSelection, TheLastPressedControlIsSelected) {
  UiTestWorld t;
  // panel / row / settings button: the settings screen walks up two ancestors.
  GameObject& panel = t.element("StartPanel", *t.canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  // The row hangs from the top edge and is 200 high, so its centre is at y 1820, which is the tap
  // at 960 + 860 below.
  GameObject& row = t.element("TopRow", panel, {0, 1}, {1, 1}, {.5f, 1}, {0, 200});
  int clicks = 0;
  GameObject* seenPanel = nullptr;
  Button& settings = t.button("Settings", row, {0, 0}, 120, &clicks);
  // Reads the selection inside the click, so the button must be selected before its listeners run.
  // A null selection would crash here.
  settings.onClick.addListener([&] { seenPanel = t.ui().selected()->parent()->parent(); });
  Button& other = t.button("Other", panel, {0, 0}, 120, nullptr);

  t.tap(kCentre + Vec2{0, 860});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(t.ui().selected(), &settings.gameObject());
  EXPECT_EQ(seenPanel, &panel);

  t.tap(kCentre + Vec2{300, 300});  // empty space keeps the selection
  EXPECT_EQ(t.ui().selected(), &settings.gameObject());
  t.tap(kCentre);
  EXPECT_EQ(t.ui().selected(), &other.gameObject());

  t.world.destroy(other.gameObject());
  // The selection is checked after a frame has passed since the destroy, and must not point to the
  // removed object.
  t.frame();
  EXPECT_EQ(t.ui().selected(), nullptr);
}

}  // namespace
}  // namespace soak
