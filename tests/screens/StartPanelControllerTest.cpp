#include "screens/StartPanelController.h"

#include <cmath>
#include <vector>

#include "ScreensTestWorld.h"
#include "platform/core/Mathf.h"

namespace soak {
namespace {

class StartPanelTest : public test::ScreensTest {
 protected:
  /// The start panel with a balance display and a customisation button; made
  /// active last, which creates it.
  StartPanelController& startPanel() {
    GameObject& panelObject = world.createObject("StartPanel");
    panelObject.setActive(false);
    balance = &world.createObject("Balance", &panelObject);
    balanceLabel = &label("Label", balance, "");
    button = &world.createObject("Customize", &panelObject);
    auto& p = panelObject.addComponent<StartPanelController>();
    p.customizationButton = button;
    set(p, "collectableText", Ref<GameObject>(balance));
    panelObject.setActive(true);
    return p;
  }

  /// How far the button is turned about the screen axis, in degrees either way.
  float buttonTurn() const {
    float z = mathf::toEuler(button->transform().localRotation()).z;
    return z > 180 ? 360 - z : z;
  }

  GameObject* balance = nullptr;
  GameObject* balanceLabel = nullptr;
  GameObject* button = nullptr;
};

TEST_F(StartPanelTest, TheCustomisationButtonPulsesAtOnceAndThenEveryThreeSeconds) {
  startPanel();
  EXPECT_TRUE(button->activeSelf());
  // Sample every 1/8 s (exact in binary) for 9.5 s and note when the button
  // starts to turn.
  std::vector<double> turnedAt;
  bool wasTurned = false;
  for (int i = 0; i < 76; ++i) {
    frame(0.125f);
    const bool turned = buttonTurn() > 0.01f;
    if (turned && !wasTurned) turnedAt.push_back(world.time().time);
    wasTurned = turned;
  }
  // The first pulse starts on creation (and shows at the first frame); a pulse
  // lasts 2 s and ends where it started; the next ones start at 3, 6 and 9 s.
  EXPECT_EQ(turnedAt, (std::vector<double>{0.125, 3.0, 6.0, 9.0}));
}

TEST_F(StartPanelTest, APulseSwingsAboutTheScreenAxisByAtMostTenDegrees) {
  startPanel();
  float most = 0;
  for (int i = 0; i < 20; ++i) {
    frame(0.1f);
    const Vec3 e = mathf::toEuler(button->transform().localRotation());
    EXPECT_NEAR(std::fmod(e.x + 180, 360), 180, 0.01f);
    EXPECT_NEAR(std::fmod(e.y + 180, 360), 180, 0.01f);
    most = std::max(most, buttonTurn());
  }
  EXPECT_GT(most, 3.0f);
  EXPECT_LE(most, 10.01f);
  EXPECT_NEAR(buttonTurn(), 0, 0.01f);  // back where it started after 2 s
}

TEST_F(StartPanelTest, WithoutTheCustomisationButtonOptionTheButtonIsHiddenAndStill) {
  RemoteVariables::useCustomizationButtonOnStart = false;
  startPanel();
  EXPECT_FALSE(button->activeSelf());
  button->setActive(true);  // even when something shows it later, it never pulses
  for (int i = 0; i < 40; ++i) {
    frame(0.1f);
    EXPECT_EQ(buttonTurn(), 0);
  }
}

TEST_F(StartPanelTest, TheBalanceLabelShowsTheStoredGems) {
  StartPanelController& p = startPanel();
  p.UpdateCollectableText();  // no game controller to name the key yet: nothing shown
  EXPECT_EQ(textOf(*balanceLabel), "");
  controller();
  store().setInt(kGemKey, 1250);
  p.UpdateCollectableText();
  EXPECT_EQ(textOf(*balanceLabel), "1250");
}

TEST_F(StartPanelTest, ThePanelShowsTheStoredBalanceFromItsFirstFrame) {
  // A returning player's gems, with the panel opened by the game controller at app start.
  controller();
  store().setInt(kGemKey, 340);
  startPanel();
  EXPECT_EQ(textOf(*balanceLabel), "340");
  // Shown again later (another start panel of the run), it shows the balance of then.
  balance->parent()->setActive(false);
  store().setInt(kGemKey, 15);
  balance->parent()->setActive(true);
  EXPECT_EQ(textOf(*balanceLabel), "15");
}

TEST_F(StartPanelTest, APanelWithoutItsObjectsIsHarmless) {
  GameObject& bare = world.createObject("Bare");
  auto& p = bare.addComponent<StartPanelController>();
  p.UpdateCollectableText();
  p.VibrateButton();
  frames(5, 1.0f);
  SUCCEED();
}

}  // namespace
}  // namespace soak
