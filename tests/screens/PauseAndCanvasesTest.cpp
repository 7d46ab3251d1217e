/*
 * Checks how panels control game time and how the set of canvases stays unique. Showing the pause
 * panel sets the time scale to 0 and showing the HUD sets it to 1; hiding either changes nothing,
 * so the last one shown decides. The canvases tests follow a static reference to the first set,
 * which survives scene loads while later copies remove themselves.
 */
#include "ScreensTestWorld.h"
#include "screens/CanvasesController.h"
#include "screens/PausePanelController.h"

namespace soak {
namespace {

// Both panels start inactive, so a test decides the order in which they are shown, and that order
// is what sets the time scale.
class PauseTest : public test::ScreensTest {
 protected:
  PauseTest() {
    hud = &world.createObject("HUD");
    hud->setActive(false);
    hud->addComponent<GamePlayPanelController>();
    pause = &world.createObject("Pause");
    pause->setActive(false);
    pause->addComponent<PausePanelController>();
  }
  GameObject* hud = nullptr;
  GameObject* pause = nullptr;
};

TEST_F(PauseTest, ThePausePanelStopsGameTimeAndTheHudStartsItAgain) {
  hud->setActive(true);
  frame();
  const double before = world.time().time;
  hud->setActive(false);
  pause->setActive(true);
  EXPECT_EQ(world.time().timeScale, 0.0f);
  frames(10);
  // Exact equality is right here: at scale 0 the ten frames add nothing at all to the game time.
  EXPECT_EQ(world.time().time, before);  // no game time passes while paused

  pause->setActive(false);
  hud->setActive(true);
  EXPECT_EQ(world.time().timeScale, 1.0f);
  frame();
  EXPECT_GT(world.time().time, before);
}

// The HUD sets the scale to 1 outright rather than restoring a remembered value. Had the pause put
// back what it found, the 0 set before it would have kept the game frozen.
TEST_F(PauseTest, TimeAlreadyStoppedStaysStoppedAndResumingStillRestoresIt) {
  hud->setActive(true);
  world.setTimeScale(0);  // an interstitial stopped time
  hud->setActive(false);
  pause->setActive(true);
  EXPECT_EQ(world.time().timeScale, 0.0f);
  pause->setActive(false);
  EXPECT_EQ(world.time().timeScale, 0.0f);  // leaving the pause alone does not restart time
  hud->setActive(true);
  EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(PauseTest, TheLastPanelShownDecidesWhetherTimeRuns) {
  // Both up at once (a scene that leaves both on): whichever became active last wins.
  hud->setActive(true);
  pause->setActive(true);
  EXPECT_EQ(world.time().timeScale, 0.0f);
  // Hiding and showing again is needed because the HUD acts on becoming active, and it already
  // was.
  hud->setActive(false);
  hud->setActive(true);
  EXPECT_EQ(world.time().timeScale, 1.0f);
}

using CanvasesTest = test::ScreensTest;

TEST_F(CanvasesTest, TheFirstCanvasesStayAcrossLoadsAndLaterCopiesRemoveThemselves) {
  GameObject& first = world.createObject("Canvases");
  auto& kept = first.addComponent<CanvasesController>();
  EXPECT_EQ(CanvasesController::canvasesController.get(), &kept);
  EXPECT_TRUE(world.survivesLoads(first));

  GameObject& second = world.createObject("Canvases");
  second.addComponent<CanvasesController>();
  // The copy is gone after a frame; until then two roots share the name.
  frame();
  EXPECT_EQ(world.findRoot("Canvases"), &first);
  EXPECT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(CanvasesController::canvasesController.get(), &kept);

  // Once the registered set is gone, the next one takes its place.
  world.destroy(first);
  // The static must not keep pointing at the destroyed set, or the third one would take itself for
  // a copy and go.
  frame();
  GameObject& third = world.createObject("Canvases");
  auto& next = third.addComponent<CanvasesController>();
  EXPECT_EQ(CanvasesController::canvasesController.get(), &next);
  EXPECT_TRUE(world.survivesLoads(third));
}

}  // namespace
}  // namespace soak
