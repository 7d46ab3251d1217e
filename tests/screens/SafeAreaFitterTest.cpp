// A fitted panel follows the screen: a phone turned or a browser window resized while
// the game runs gives the panel the new safe area, whether it is open or opens later.

#include "ScreensTestWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "screens/SafeAreaFitter.h"

namespace soak {
namespace {

using SafeAreaFollowTest = test::ScreensTest;

AnchorRange anchorsOf(const GameObject& panel) {
  const RectTransform* r = RectTransform::of(panel);
  return r ? AnchorRange{r->anchorMin(), r->anchorMax()} : AnchorRange{};
}

void expectAnchors(const GameObject& panel, AnchorRange want) {
  const AnchorRange got = anchorsOf(panel);
  EXPECT_FLOAT_EQ(got.min.x, want.min.x);
  EXPECT_FLOAT_EQ(got.min.y, want.min.y);
  EXPECT_FLOAT_EQ(got.max.x, want.max.x);
  EXPECT_FLOAT_EQ(got.max.y, want.max.y);
}

// A 390 x 844 point phone at three pixels a point: a notch of 47 points, a home bar of 34.
constexpr int kW = 1170, kH = 2532;
constexpr Rect kNotched{0, 102, 1170, 2289};
const AnchorRange kNotchedAnchors{{0, 102.0f / kH}, {1, 2391.0f / kH}};

TEST_F(SafeAreaFollowTest, AnOpenPanelTakesTheNewSafeAreaOnTheNextFrame) {
  world.screen().resize(kW, kH);
  GameObject& panel = world.createObject("Panel");
  panel.addComponent<SafeAreaFitter>();
  expectAnchors(panel, {{0, 0}, {1, 1}});

  world.screen().safeArea = kNotched;  // the page measured its insets a moment later
  frame();
  expectAnchors(panel, kNotchedAnchors);

  world.screen().resize(kH, kW);  // turned: the notch is now at the left
  world.screen().safeArea = Rect{141, 63, 2391 - 141, 1107 - 63};
  frame();
  expectAnchors(panel, {{141.0f / kH, 63.0f / kW}, {2391.0f / kH, 1107.0f / kW}});
}

TEST_F(SafeAreaFollowTest, AHiddenPanelIsFittedAgainAsItOpens) {
  world.screen().resize(kW, kH);
  GameObject& panel = world.createObject("Panel");
  panel.addComponent<SafeAreaFitter>();
  panel.setActive(false);
  world.screen().safeArea = kNotched;
  frame();
  expectAnchors(panel, {{0, 0}, {1, 1}});  // hidden panels are left alone
  panel.setActive(true);
  expectAnchors(panel, kNotchedAnchors);  // right from its first drawn frame
}

TEST_F(SafeAreaFollowTest, AnUnchangedScreenLeavesThePanelsOwnAnchorsAlone) {
  world.screen().resize(kW, kH);
  world.screen().safeArea = kNotched;
  GameObject& panel = world.createObject("Panel");
  panel.addComponent<SafeAreaFitter>();
  // Something else (a tween, the driver) moves the anchors: the fitter does not fight it.
  RectTransform::of(panel)->setAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
  frames(3);
  expectAnchors(panel, {{0.1f, 0.1f}, {0.9f, 0.9f}});
}

TEST_F(SafeAreaFollowTest, AScreenThatGetsASizeLaterFitsThePanelThen) {
  world.screen().width = 0;
  GameObject& panel = world.createObject("Panel");
  panel.addComponent<SafeAreaFitter>();
  frame();
  world.screen().resize(kW, kH);
  world.screen().safeArea = kNotched;
  frame();
  expectAnchors(panel, kNotchedAnchors);
}

}  // namespace
}  // namespace soak
