/*
 * Checks where interface elements end up on screen and how the canvas scale turns layout units
 * into pixels. Each layout test builds a world for one screen size, places elements by anchors,
 * pivot, size delta and anchored position, and compares the resulting rectangle in pixels, whose x
 * and y are the lower left corner with y growing upwards. Several tests resize the screen or edit
 * the element and read again without running a frame, so those reads must already reflect the
 * change. The canvas tests cover the scale factor that the layout numbers depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "UiTestWorld.h"

namespace soak {
namespace {

using test::UiTestWorld;

// Compares to a thousandth of a pixel, since scales such as 2/3 don't give exact floats. A failure
// is reported at these lines, so looping tests need SCOPED_TRACE to tell which case failed.
void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

struct LayoutCase {
  const char* name;
  // Canvas units, except the anchors and pivot, which are fractions of the parent and of the
  // element. sizeDelta is added to the span between the anchors: 1080 wide with -40 gives 1040.
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Rect onTallPhone;   // 1080 x 1920, canvas scale 1
  Rect onSmallPhone;  // 540 x 1170, canvas scale 0.5, canvas 1080 x 2340 units
};

// In the top right case the anchor is at (1080, 1920), and the offset (-10, -20) puts the pivot at
// (1070, 1900). As the pivot is the element's own top right corner, subtracting 200 x 100 gives
// (870, 1800). On the small phone the canvas is 2340 units high, so the same steps give (870,
// 2220) units, and half of that is (435, 1110) pixels.
const LayoutCase kLayouts[] = {
    {"centred",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {200, 100},
     {0, 0},
     {440, 910, 200, 100},
     {220, 560, 100, 50}},
    {"top right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {200, 100},
     {-10, -20},
     {870, 1800, 200, 100},
     {435, 1110, 100, 50}},
    {"stretched with a margin",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {-40, -40},
     {0, 0},
     {20, 20, 1040, 1880},
     {10, 10, 520, 1150}},
    {"bar along the bottom",
     {0, 0},
     {1, 0},
     {.5f, 0},
     {0, 150},
     {0, 30},
     {0, 30, 1080, 150},
     {0, 15, 540, 75}},
    {"pivot at a corner",
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 100},
     {50, -100},
     {590, 860, 100, 100},
     {295, 535, 50, 50}},
};

TEST(RectTransform, RectanglesFollowAnchorsPivotAndSizeOnTwoScreens) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    UiTestWorld t(1080, 1920);
    GameObject& e =
        t.element("e", *t.canvas, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored);
    auto& rect = *RectTransform::of(e);
    expectRect(rect.screenRect(), c.onTallPhone);

    // The same element after the screen changes keeps its anchored position.
    t.world.screen().resize(540, 1170);
    // No frame runs between the resize and this read, so a rectangle cached for the old screen
    // would fail here.
    expectRect(rect.screenRect(), c.onSmallPhone);
    EXPECT_NEAR(rect.anchoredPosition().x, c.anchored.x, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, c.anchored.y, 1e-3f);

    // Built on the small screen from the start, it lands in the same place.
    UiTestWorld small(540, 1170);
    GameObject& e2 = small.element("e", *small.canvas, c.anchorMin, c.anchorMax, c.pivot,
                                   c.sizeDelta, c.anchored);
    expectRect(RectTransform::of(e2)->screenRect(), c.onSmallPhone);
  }
}

TEST(RectTransform, NestedRectanglesFollowTheirParents) {
  UiTestWorld t(1080, 1920);
  // The bottom half of the screen, 50 units in from each side.
  GameObject& panel = t.element("panel", *t.canvas, {0, 0}, {1, .5f}, {.5f, .5f}, {-100, 0});
  // The panel spans x 50 to 1030 and y 0 to 960, so this element's top right corner is pinned at
  // (1030, 960) and its lower left is (930, 860).
  GameObject& corner = t.element("corner", panel, {1, 1}, {1, 1}, {1, 1}, {100, 100});
  // Stretched over a 100 unit parent with a delta of -20, it is 80 units wide and sits 10 units in
  // on each side.
  GameObject& inner = t.element("inner", corner, {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20});
  expectRect(RectTransform::of(panel)->screenRect(), {50, 0, 980, 960});
  expectRect(RectTransform::of(corner)->screenRect(), {930, 860, 100, 100});
  expectRect(RectTransform::of(inner)->screenRect(), {940, 870, 80, 80});

  t.world.screen().resize(540, 1170);
  // The canvas is now 1080 x 2340 units, so the panel's top edge is at 1170. The inner element
  // starts at (940, 1080) units, which scale 0.5 turns into (470, 540).
  expectRect(RectTransform::of(inner)->screenRect(), {470, 540, 40, 40});

  // Growing the parent carries the corner element along with its anchor.
  t.world.screen().resize(1080, 1920);
  // The panel is now 1080 - 300 = 780 wide around x 540, so its right edge is at 930 and the
  // pinned element starts at 830.
  RectTransform::of(panel)->setSizeDelta({-300, 0});
  expectRect(RectTransform::of(corner)->screenRect(), {830, 860, 100, 100});
}

TEST(RectTransform, LayoutPassUpdatesWorldPositionsBeforeDrawing) {
  UiTestWorld t(1080, 1920);
  GameObject& e = t.element("e", *t.canvas, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10});
  // Settles the layout for the first screen, so that the second frame has to replace positions
  // that were already worked out.
  t.frame();
  t.world.screen().resize(720, 1280);  // scale 2/3
  Vec3 seen{};
  // The hook reads the plain Transform, as drawing code might, without asking the RectTransform
  // for a rectangle first. It gets the new position only if the layout pass ran earlier in the
  // frame.
  t.world.setDrawHook([&](World&) { seen = e.transform().position(); });
  t.frame();
  // The pivot (top right corner) is 10 units in from the screen's top right corner.
  EXPECT_NEAR(seen.x, 720 - 10 * 2.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(seen.y, 1280 - 10 * 2.0f / 3.0f, 1e-3f);
}

TEST(RectTransform, TransformMovesAreKeptAndBecomeTheAnchoredPosition) {
  UiTestWorld t(1080, 1920);
  GameObject& e = t.element("e", *t.canvas, {1, 0}, {1, 0}, {.5f, .5f}, {100, 100});
  auto& rect = *RectTransform::of(e);
  // A tween or a move of the Transform places the pivot in screen pixels.
  e.transform().setPosition({100, 200, 0});
  // The pivot is the centre, so the rectangle starts half its size below and to the left of (100,
  // 200).
  expectRect(rect.screenRect(), {50, 150, 100, 100});
  // Anchored positions are measured from the anchor, here the lower right corner at x 1080, which
  // gives -980.
  EXPECT_NEAR(rect.anchoredPosition().x, 100 - 1080, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().y, 200, 1e-3f);

  // New anchors keep that anchored position.
  rect.setAnchors({0, 0}, {0, 0});
  EXPECT_NEAR(rect.anchoredPosition().x, 100 - 1080, 1e-3f);
  // With the anchor now at x 0, the kept offset of -980 puts the pivot off screen, and the left
  // edge is 50 further left at -1030.
  expectRect(rect.screenRect(), {-1030, 150, 100, 100});

  // Both anchors are the same point, so the span between them is zero and the size delta equals
  // the size.
  rect.setSize({300, 40});
  EXPECT_EQ(rect.sizeDelta(), (Vec2{300, 40}));
  rect.setAnchors({0, 0}, {1, 0});  // stretched across: size delta is relative again
  // The same size needs a different delta now: the anchors span 1080, so the stored width is 300 -
  // 1080 = -780, while the height still has no span.
  rect.setSize({300, 40});
  EXPECT_EQ(rect.sizeDelta(), (Vec2{300 - 1080, 40}));
  EXPECT_EQ(rect.size(), (Vec2{300, 40}));
}

TEST(RectTransform, ReparentingKeepsTheScreenPlaceAndRereadsTheAnchoredPosition) {
  UiTestWorld t(1080, 1920);
  GameObject& left = t.element("left", *t.canvas, {0, 0}, {.5f, 1}, {.5f, .5f}, {0, 0});
  GameObject& right = t.element("right", *t.canvas, {.5f, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  GameObject& e = t.element("e", left, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, 50}, {10, 0});
  auto& rect = *RectTransform::of(e);
  // Taken before the move, with the pivot at x 270 + 10 = 280, as the left half has its centre at
  // 270.
  const Rect before = rect.screenRect();
  e.setParent(&right);
  expectRect(rect.screenRect(), before);
  // The right half has its centre at 810, so keeping the pivot at 280 takes an offset of -530.
  EXPECT_NEAR(rect.anchoredPosition().x, 10 - 540, 1e-3f);
  // From now on it follows its new parent.
  RectTransform::of(right)->setAnchors({.75f, 0}, {1, 1});
  // The parent now covers x 810 to 1080, so its centre goes from 810 to 945 and the child moves
  // 135 with it.
  EXPECT_NEAR(rect.screenRect().x, before.x + 135, 1e-3f);
}

TEST(RectTransform, CopiesOfTemplatesLandWhereTheyAreAsked) {
  UiTestWorld t(1080, 1920);
  GameObject& panel = t.element("panel", *t.canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});

  // Placed at a screen point, under a parent (a burst of gem images).
  GameObject& gem = t.world.createTemplate("gem");
  gem.addComponent<RectTransform>().setSizeDelta({60, 60});
  gem.addComponent<Image>();
  // This overload takes a world position, which becomes the pivot's place on screen despite the
  // parent.
  GameObject& copy = t.world.instantiate(gem, Vec3{300, 400, 0}, identityRotation(), &panel);
  // Scaling happens around the pivot: 60 units become 30 pixels, from 15 below and left of (300,
  // 400).
  copy.transform().setLocalScale({.5f, .5f, .5f});
  expectRect(RectTransform::of(copy)->screenRect(), {285, 385, 30, 30});

  // Copied with local values kept: a template laid out against the screen keeps its anchors.
  GameObject& badge = t.world.createTemplate("badge");
  auto& br = badge.addComponent<RectTransform>();
  br.setAnchors({1, 1}, {1, 1});
  br.setPivot({1, 1});
  br.setSizeDelta({100, 100});
  br.setAnchoredPosition({-10, -10});
  // Without a position, the template's offset is applied to the new parent's corner: 1080 - 10 -
  // 100 = 970 and 1920 - 10 - 100 = 1810.
  GameObject& b = t.world.instantiate(badge, &panel);
  expectRect(RectTransform::of(b)->screenRect(), {970, 1810, 100, 100});
}

TEST(RectTransform, RejectsNonFiniteValues) {
  UiTestWorld t;
  GameObject& e = t.element("e", *t.canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  auto& rect = *RectTransform::of(e);
  const float nan = std::nanf("");
  EXPECT_THROW(rect.setAnchors({nan, 0}, {1, 1}), std::invalid_argument);
  EXPECT_THROW(rect.setPivot({0, std::numeric_limits<float>::infinity()}), std::invalid_argument);
  EXPECT_THROW(rect.setSizeDelta({nan, nan}), std::invalid_argument);
  EXPECT_THROW(rect.setAnchoredPosition({nan, 0}), std::invalid_argument);
  EXPECT_EQ(rect.anchorMin(), (Vec2{0, 0}));  // unchanged by the failed call
}

struct ScaleCase {
  int width, height;
  Canvas::ScaleMode mode;
  float match;
  float scale;
};

TEST(Canvas, ScaleFactorMatchesWidthHeightOrABlend) {
  // The reference is 1080 x 1920, and match runs from 0 for width to 1 for height. The blend is
  // geometric: 1440 x 1920 has ratios 1.333 and 1, so a match of .5 gives the square root of
  // 1.333, about 1.155, and not the average 1.167.
  const ScaleCase cases[] = {
      {1080, 1920, Canvas::ScaleMode::ScaleWithScreenSize, 0, 1},
      {540, 960, Canvas::ScaleMode::ScaleWithScreenSize, 0, .5f},
      {1080, 2340, Canvas::ScaleMode::ScaleWithScreenSize, 0, 1},
      {1080, 2340, Canvas::ScaleMode::ScaleWithScreenSize, 1, 2340.0f / 1920.0f},
      {1440, 1920, Canvas::ScaleMode::ScaleWithScreenSize, .5f, std::sqrt(1440.0f / 1080.0f)},
      {1080, 1920, Canvas::ScaleMode::ConstantPixelSize, 0, 1},
  };
  for (const ScaleCase& c : cases) {
    UiTestWorld t(c.width, c.height);
    auto& canvas = *t.canvas->getComponent<Canvas>();
    canvas.setScaleMode(c.mode);
    canvas.setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
    // The canvas root sits at the screen centre with that scale, and its rectangle is the screen.
    t.frame();
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    EXPECT_EQ(t.canvas->transform().position(), (Vec3{w / 2, h / 2, 0}));
    EXPECT_NEAR(t.canvas->transform().localScale().x, c.scale, 1e-5f);
    // The rectangle is in pixels, so it equals the screen whatever the scale is.
    expectRect(RectTransform::of(*t.canvas)->screenRect(), {0, 0, w, h});
  }
}

TEST(Canvas, RejectsBadScaleSettings) {
  UiTestWorld t;
  auto& canvas = *t.canvas->getComponent<Canvas>();
  EXPECT_THROW(canvas.setReferenceResolution({0, 1920}), std::invalid_argument);
  EXPECT_THROW(canvas.setConstantScale(-1), std::invalid_argument);
  // An out of range match is clamped, unlike the settings above, which throw.
  canvas.setMatchWidthOrHeight(3);
  EXPECT_EQ(canvas.matchWidthOrHeight(), 1);
}

}  // namespace
}  // namespace soak
