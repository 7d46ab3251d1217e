// The level-completed screen: the earning, the multiplier bar's zones and buttons,
// the evolved picture, and the no-thanks gem burst.
#include <gtest/gtest.h>

#include "ScreensTestWorld.h"
#include "analytics/AnalyticsClient.h"
#include "flow/ProgressKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/DynamicRewardedBarController.h"
#include "screens/LevelCompletedPanelController.h"

namespace soak::test {
namespace {

// 333 degrees is the first of the right-hand x3 zone: its range starts there, and it is
// tested before the wide x2 zone.
TEST(MultiplierZones, TheFirstMatchingZoneWinsAtEveryBoundary) {
  struct Case {
    float angle;
    int zone;
  };
  // Zone 2 wraps around zero, covering 0 to just under 8 and 352 to 360. Elsewhere the lower bound
  // belongs to the zone: 27 is zone 0 while 26.9 is zone 1, and 45 already falls in the wide zone
  // 4. Angles outside 0 to 360 give -1.
  for (const Case& c : {Case{27, 0}, Case{44.9f, 0}, Case{26.9f, 1}, Case{8, 1}, Case{7.9f, 2},
                        Case{0, 2}, Case{352, 2}, Case{360, 2}, Case{351.9f, 3}, Case{333, 3},
                        Case{332.9f, 4}, Case{45, 4}, Case{180, 4}, Case{-1, -1}, Case{361, -1}}) {
    EXPECT_EQ(DynamicRewardedBarController::ZoneOf(c.angle), c.zone) << c.angle;
  }
  const int want[] = {2, 3, 5, 3, 2};
  for (int z = 0; z < 5; ++z) EXPECT_EQ(DynamicRewardedBarController::MultiplierOf(z), want[z]);
  // An index outside the five zones pays x2, so the -1 that ZoneOf() returns for a bad angle still
  // yields a usable multiplier.
  EXPECT_EQ(DynamicRewardedBarController::MultiplierOf(-1), 2);
  EXPECT_EQ(DynamicRewardedBarController::MultiplierOf(5), 2);
}

// Builds the completed screen with its bar, picture and buttons, all hidden, inside the handler's
// setup callback. A test then stores its level or flags and calls open(), which sets the gems
// earned and activates the screen. The balance starts at 100 gems, so expected totals are 100 plus
// the earning.
class LevelCompletedTest : public ScreensTest {
 protected:
  void SetUp() override {
    handler = &controller([&](ButtonHandler& h) {
      screen = &world.createObject("LevelCompletedPanel", &h.gameObject());
      screen->setActive(false);
      screen->addComponent<RectTransform>();
      screen->addComponent<Image>();
      // Not handed to the panel by the fixture; the tests watch its child count to see the burst
      // gems come and go.
      holder = &world.createObject("Title", screen);
      gems = &label("Gems", screen, "0");
      earningLabel = &label("Earning", screen);
      levelLabel = &label("Level", screen);
      woman = &world.createObject("Woman", screen);
      woman->addComponent<Image>();
      // Nested under the picture so that the shine is the first child of the first child, which is
      // how the evolved-people test reaches it.
      GameObject& fill = world.createObject("Fill", woman);
      fill.addComponent<Image>();
      world.createObject("Shine", &fill).setActive(false);
      woman->setActive(false);
      barObject = &world.createObject("Bar", screen);
      barObject->setActive(false);
      barObject->setTag("DynamicRewardedBar");
      pointer = &world.createObject("Pointer", barObject);
      claim = &world.createObject("Claim", barObject);
      claim->addComponent<Button>();
      // Tests read the claim button's labels by index: the multiplier is child 0 and the amount is
      // child 1.
      GameObject& multiplierLabel = label("Multiplier", claim, "x2");
      GameObject& amount = label("Amount", claim);
      std::vector<Ref<TextLabel>> zones;
      // The five labels start as "z", a text the bar does not write itself, so a test can tell an
      // untouched zone from a repainted one.
      for (int i = 0; i < 5; ++i)
        zones.emplace_back(label("Zone", barObject, "z").getComponent<TextLabel>());
      next = &world.createObject("NoThanks", screen);
      next->addComponent<Button>();
      // The plain label is made first so that the amount is child 1, the one the no-thanks test
      // reads.
      label("Label", next, "NO");
      label("Amount", next);
      getButton = &world.createObject("Get", screen);
      getButton->setActive(false);
      bar = &barObject->addComponent<DynamicRewardedBarController>();
      bar->pointerParent = pointer;
      bar->noThanksButton = next;
      bar->claim3XButton = claim;
      bar->barMultiplierTexts = zones;
      bar->rewardText = amount.getComponent<TextLabel>();
      bar->rewardMultiplierText = multiplierLabel.getComponent<TextLabel>();
      bar->swingTime = 0;  // the pointer stays where a test puts it
      panel = &screen->addComponent<LevelCompletedPanelController>();
      panel->womanImage = woman;
      panel->collectableText = gems;
      panel->dynamicRewardedBar = barObject;
      set(*panel, "getButton", Ref<GameObject>(getButton));
      set(*panel, "nextButton", Ref<GameObject>(next));
      set(*panel, "earningCollectableText",
          Ref<TextLabel>(earningLabel->getComponent<TextLabel>()));
      set(*panel, "levelText", Ref<TextLabel>(levelLabel->getComponent<TextLabel>()));
      set(*panel, "womanImages", std::vector<std::string>{"W0", "W1", "W2", "W3", "W4", "W5"});
      GameObject& gem = world.createTemplate("Gem");
      gem.addComponent<RectTransform>();
      set(*panel, "moneyImage", Ref<GameObject>(&gem));
      h.levelCompletedPanel = screen;
    });
    store().setInt(kGemKey, 100);
  }
  // The earning is a static that the screen reads as it opens, so it is set before activation. The
  // one frame run here counts towards the waits that tests measure afterwards.
  void open(int gemsInLevel) {
    GamePlayPanelController::collectedCollectableInLevel = gemsInLevel;
    screen->setActive(true);
    frame();
  }
  std::string zoneText(int i) {
    return bar->barMultiplierTexts[static_cast<std::size_t>(i)]->text();
  }
  Color zoneColor(int i) { return bar->barMultiplierTexts[static_cast<std::size_t>(i)]->color(); }
  // Turns the pointer about z, the angle the bar maps to a zone. It stays there because the swing
  // time is 0.
  void point(float degrees) { pointer->transform().setLocalEulerAngles(Vec3(0, 0, degrees)); }

  ButtonHandler* handler = nullptr;
  GameObject* screen = nullptr;
  GameObject* holder = nullptr;
  GameObject* gems = nullptr;
  GameObject* earningLabel = nullptr;
  GameObject* levelLabel = nullptr;
  GameObject* woman = nullptr;
  GameObject* barObject = nullptr;
  GameObject* pointer = nullptr;
  GameObject* claim = nullptr;
  GameObject* next = nullptr;
  GameObject* getButton = nullptr;
  DynamicRewardedBarController* bar = nullptr;
  LevelCompletedPanelController* panel = nullptr;
};

// The earning is displayed next to the balance but not yet added to it: the gem label stays at 100
// with 12 earned.
TEST_F(LevelCompletedTest, TheScreenShowsTheLevelTheBalanceAndTheEarning) {
  store().setInt(keys::Level, 3);
  open(12);
  EXPECT_EQ(textOf(*levelLabel), "Level 3");
  EXPECT_EQ(textOf(*gems), "100");
  EXPECT_EQ(textOf(*earningLabel), "+12");
  EXPECT_EQ(LevelCompletedPanelController::earning, 12);
  EXPECT_TRUE(barObject->activeSelf());
  EXPECT_FALSE(woman->activeSelf());
}

// 2.75 s is 165 frames at 60 a second. With the frame from open(), the button is checked after 161
// frames, still hidden, and after 167, shown.
TEST_F(LevelCompletedTest, NoThanksWaitsTwoAndThreeQuarterSecondsAndShowsThePlainCount) {
  open(12);
  EXPECT_FALSE(next->activeSelf());
  frames(160);  // 2.67 s
  EXPECT_FALSE(next->activeSelf());
  frames(6);
  ASSERT_TRUE(next->activeSelf());
  EXPECT_EQ(textOf(*next->child(1)), "+12");
}

// The labels are rewritten when the zone changes, not each frame, so pointing at the starting zone
// leaves the "z" text. At 3 degrees the middle zone pays 10 x 5 = 50; at 340 degrees zone 3 takes
// over and the middle label turns white again. UpdateRewardMultiplier() then fixes x3, a bonus of
// 10 x 3 = 30, and locks both buttons so the choice cannot change.
TEST_F(LevelCompletedTest, ThePointerHighlightsTheZoneUnderItAndTheVideoFixesIt) {
  open(10);
  point(30);  // zone 0, as at the start: nothing changes
  frame();
  EXPECT_EQ(zoneText(0), "z");
  EXPECT_EQ(textOf(*claim->child(0)), "x2");
  point(3);  // the middle
  frame();
  EXPECT_EQ(textOf(*claim->child(0)), "x5");
  EXPECT_EQ(textOf(*claim->child(1)), "+50");
  EXPECT_EQ(zoneColor(2), (Color{0, 210.0f / 255.0f, 1, 1}));
  point(340);
  frame();
  EXPECT_EQ(textOf(*claim->child(0)), "x3");
  EXPECT_EQ(zoneColor(2), (Color{1, 1, 1, 1}));
  EXPECT_EQ(bar->selectedPlace(), 3);
  bar->UpdateRewardMultiplier();
  EXPECT_EQ(bar->rewardMultiplier, 3);
  EXPECT_EQ(GamePlayPanelController::bonusCollectableInLevel, 30);
  EXPECT_FALSE(next->getComponent<Button>()->interactable());
  EXPECT_FALSE(claim->getComponent<Button>()->interactable());
}

// The balance label runs ahead of the store: after 45 frames it shows the new total while the
// saved value is still 100, and the save has followed by frame 75, when the flying gems are gone.
// A second press during the burst must not add another 16 gems.
TEST_F(LevelCompletedTest, DecliningFliesTheGemsToTheBalanceThenStartsTheNextLevel) {
  for (int gemsInLevel : {7, 0}) {
    SCOPED_TRACE(gemsInLevel);
    store().setInt(kGemKey, 100);
    open(gemsInLevel);
    handler->StartGameAfterMoneyAnimation();
    EXPECT_TRUE(panel->showingGems);
    EXPECT_FALSE(claim->getComponent<Button>()->interactable());
    EXPECT_EQ(holder->childCount(), 16u) << "the burst plays even for no gems";
    handler->StartGameAfterMoneyAnimation();  // a second press does nothing
    EXPECT_EQ(holder->childCount(), 16u);
    frames(45);  // 0.75 s: the gems head for the balance
    EXPECT_EQ(textOf(*gems), std::to_string(100 + gemsInLevel));
    EXPECT_EQ(store().getInt(kGemKey), 100);
    frames(30);
    EXPECT_EQ(store().getInt(kGemKey), 100 + gemsInLevel);
    EXPECT_EQ(holder->childCount(), 0u);
    screen->setActive(false);
    // Declining disabled the claim button, so it is enabled again for the next round to see it
    // being disabled once more.
    claim->getComponent<Button>()->setInteractable(true);
  }
}

// The stored level has already moved on to 4, so the event must carry 4 - 1 = 3, the level just
// played. Events sent while opening are drained first so that the click is the first one left.
TEST_F(LevelCompletedTest, TheClaimButtonAsksTheGameControllerForTheMultiplierVideo) {
  store().setInt(keys::Level, 4);  // already the next level
  open(5);
  world.system<AnalyticsClient>().drainEvents();
  bar->CallRewarded();
  auto sent = world.system<AnalyticsClient>().drainEvents();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].name, "RW_Claim3X_Clicked");
  EXPECT_EQ(sent[0].level, 3);
}

// The required distance is 60 and the limit itself counts as far enough: 59.9 is refused and 60
// accepted. The 16 placed positions match the size of the burst.
TEST_F(LevelCompletedTest, BurstGemsLandApart) {
  const std::vector<Vec3> placed(16, Vec3(0, 0, 0));
  EXPECT_FALSE(LevelCompletedPanelController::CanPlace(placed, Vec3(59.9f, 0, 0)));
  EXPECT_TRUE(LevelCompletedPanelController::CanPlace(placed, Vec3(60, 0, 0)));
}

// Character level 2 picks picture W2. On this path the 8 gems are saved as the screen opens,
// giving 108, whereas declining saves them after the burst. About half a second later the get
// button and the shine appear, and the handler then swaps the picture for the bar. The flag is set
// before open() because the screen chooses its path while opening.
TEST_F(LevelCompletedTest, EvolvedPeopleShowTheirPictureAndCreditTheEarningAtOnce) {
  store().setInt(keys::CharLevel, 2);
  panel->giveWoman = true;
  open(8);
  EXPECT_FALSE(barObject->activeSelf());
  EXPECT_TRUE(woman->activeSelf());
  EXPECT_FALSE(next->activeSelf());
  EXPECT_EQ(woman->getComponent<Image>()->sprite(), "W2");
  EXPECT_EQ(store().getInt(kGemKey), 108);
  frames(32);
  EXPECT_TRUE(getButton->activeSelf());
  EXPECT_TRUE(woman->child(0)->child(0)->activeSelf());
  handler->ShowDynamicBarAfterProgressSlider();
  EXPECT_TRUE(barObject->activeSelf());
  EXPECT_FALSE(woman->activeSelf());
  screen->setActive(false);
  EXPECT_FALSE(panel->giveWoman) << "forgotten when the screen hides";
}

// The six pictures have indices 0 to 5, so level 6 has none and the screen takes the normal path
// even with giveWoman set. The earning is then shown but not yet saved, which leaves the balance
// at 100.
TEST_F(LevelCompletedTest, BeyondTheLastPictureTheBarShowsAtOnce) {
  store().setInt(keys::CharLevel, 6);
  panel->giveWoman = true;
  open(8);
  EXPECT_TRUE(barObject->activeSelf());
  EXPECT_FALSE(woman->activeSelf());
  EXPECT_EQ(textOf(*earningLabel), "+8");
  EXPECT_EQ(store().getInt(kGemKey), 100);
}

}  // namespace
}  // namespace soak::test
