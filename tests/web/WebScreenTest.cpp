#include "app/WebScreen.h"

#include <gtest/gtest.h>

#include <limits>

namespace soak {
namespace {

/// A canvas filling a viewport of `w` x `h` CSS pixels at `ratio`.
WebPageMetrics fullPage(double w, double h, double ratio) {
  WebPageMetrics m;
  m.viewportWidth = m.canvasWidth = w;
  m.viewportHeight = m.canvasHeight = h;
  m.pixelRatio = ratio;
  return m;
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}

TEST(WebScreenTest, TheCanvasIsDrawnAtTheDevicesPixels) {
  const struct {
    double w, h, ratio;
    int width, height;
  } cases[] = {
      {390, 844, 3, 1170, 2532},    // a phone
      {360, 740, 2.75, 990, 2035},  // an odd ratio rounds to whole pixels
      {540, 960, 1, 540, 960},      // a desktop window
      {400, 800, 0, 400, 800},      // no ratio reported: one pixel each
      {0, 0, 2, 2, 2},              // not laid out yet: still a drawable canvas
      {1200, 2000, 2, 1536, 2560},  // a huge screen is drawn no larger than the cap
  };
  for (const auto& c : cases) {
    WebScreen s = WebScreen::from(fullPage(c.w, c.h, c.ratio));
    EXPECT_EQ(s.width, c.width) << c.w << "x" << c.h << "@" << c.ratio;
    EXPECT_EQ(s.height, c.height) << c.w << "x" << c.h << "@" << c.ratio;
  }
}

TEST(WebScreenTest, NoInsetsLeaveTheWholeCanvasSafe) {
  WebScreen s = WebScreen::from(fullPage(390, 844, 3));
  expectRect(s.safeArea, 0, 0, 1170, 2532);
}

TEST(WebScreenTest, ANotchAndAHomeBarShrinkTheSafeAreaFromTheBottomLeft) {
  WebPageMetrics m = fullPage(390, 844, 3);
  m.insetTop = 47;     // the notch
  m.insetBottom = 34;  // the home bar
  WebScreen s = WebScreen::from(m);
  expectRect(s.safeArea, 0, 34 * 3, 1170, (844 - 47 - 34) * 3);

  m = fullPage(844, 390, 2);  // the phone on its side: the notch is at a side
  m.insetLeft = 47;
  m.insetRight = 47;
  m.insetBottom = 21;
  s = WebScreen::from(m);
  expectRect(s.safeArea, 94, 42, (844 - 94) * 2, (390 - 21) * 2);
}

TEST(WebScreenTest, ACanvasAwayFromTheEdgesIsClearOfTheirInsets) {
  // A portrait column in the middle of a landscape window with side insets.
  WebPageMetrics m;
  m.viewportWidth = 1000;
  m.viewportHeight = 600;
  m.canvasLeft = 275;
  m.canvasWidth = 450;
  m.canvasHeight = 600;
  m.pixelRatio = 2;
  m.insetLeft = 40;
  m.insetRight = 300;  // reaches 25 CSS pixels into the column
  m.insetTop = 10;
  WebScreen s = WebScreen::from(m);
  EXPECT_EQ(s.width, 900);
  EXPECT_EQ(s.height, 1200);
  expectRect(s.safeArea, 0, 0, (450 - 25) * 2, (600 - 10) * 2);
}

TEST(WebScreenTest, InsetsLargerThanTheCanvasOrNotNumbersLeaveAnEmptyOrWholeArea) {
  WebPageMetrics m = fullPage(300, 500, 1);
  m.insetTop = 400;
  m.insetBottom = 400;  // together more than the height: nothing is safe, nothing negative
  m.insetLeft = -30;    // a negative inset is no inset
  m.insetRight = std::numeric_limits<double>::quiet_NaN();
  WebScreen s = WebScreen::from(m);
  expectRect(s.safeArea, 0, 100, 300, 0);
}

}  // namespace
}  // namespace soak
