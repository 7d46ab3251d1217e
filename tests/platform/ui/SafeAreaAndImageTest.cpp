/*
 * Checks that a screen's safe area becomes anchor fractions, that a panel fitted with them covers
 * that area in pixels, and that an image keeps its fill amount between 0 and 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "UiTestWorld.h"
#include "platform/ui/SafeArea.h"

namespace soak {
namespace {

using test::UiTestWorld;

TEST(SafeArea, AnchorsCoverTheSafeArea) {
  struct Case {
    const char* name;
    Rect safe;
    AnchorRange want;
  };
  // Each edge is divided by the screen size. With a home bar and a notch, the bottom is 96 / 1920
  // = .05 and the top is (96 + 1728) / 1920 = .95.
  const Case cases[] = {
      {"full screen", {0, 0, 1080, 1920}, {{0, 0}, {1, 1}}},
      {"notch on top", {0, 0, 1080, 1824}, {{0, 0}, {1, .95f}}},
      {"home bar and notch", {0, 96, 1080, 1728}, {{0, .05f}, {1, .95f}}},
      {"landscape cut-outs", {54, 0, 972, 1920}, {{.05f, 0}, {.95f, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    s.resize(1080, 1920);
    s.safeArea = c.safe;
    const AnchorRange got = safeAreaAnchors(s);
    EXPECT_NEAR(got.min.x, c.want.min.x, 1e-6f);
    EXPECT_NEAR(got.min.y, c.want.min.y, 1e-6f);
    EXPECT_NEAR(got.max.x, c.want.max.x, 1e-6f);
    EXPECT_NEAR(got.max.y, c.want.max.y, 1e-6f);
  }
  Screen none;
  none.width = 0;
  // A screen without width has no fractions to give, so the call throws.
  EXPECT_THROW(safeAreaAnchors(none), std::invalid_argument);
}

TEST(SafeArea, AFittedPanelCoversTheSafeAreaOnScreen) {
  UiTestWorld t(540, 1170);
  t.world.screen().safeArea = Rect{0, 40, 540, 1070};
  GameObject& panel = t.element("SafeArea", *t.canvas, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0});
  auto& rect = *RectTransform::of(panel);
  // The canvas scale is 0.5 here, but anchors are fractions, so the pixel result doesn't depend on
  // it. The panel's zero size delta adds no margin.
  fitToSafeArea(rect, t.world.screen());
  const Rect r = rect.screenRect();
  EXPECT_NEAR(r.y, 40, 1e-3f);
  EXPECT_NEAR(r.height, 1070, 1e-3f);
  EXPECT_NEAR(r.width, 540, 1e-3f);
}

TEST(Image, FillAmountIsClampedToZeroToOne) {
  const struct {
    float in, out;
  } cases[] = {{.25f, .25f}, {0, 0}, {1, 1}, {1.5f, 1}, {-2, 0}, {std::nanf(""), 0}};
  Image image;
  for (auto c : cases) {
    image.setFillAmount(c.in);
    EXPECT_EQ(image.fillAmount(), c.out) << c.in;
  }
}

}  // namespace
}  // namespace soak
