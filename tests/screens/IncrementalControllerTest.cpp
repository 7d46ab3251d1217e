/*
 * Checks how the capacity upgrade screen chooses between selling a seat for gems, giving one for a
 * video and offering nothing. Tests write the capacity level, gem balance and last pressed button
 * to the store, then call SetScreen() to have the offer worked out again and compare every visible
 * sign of it. Purchases are made by calling the button's handler directly, and the video's outcome
 * is delivered through the game controller's GiveReward(). The screen reads the store only when
 * refreshed, so a change made with progress() does not show until then.
 */
#include "screens/IncrementalController.h"

#include "ScreensTestWorld.h"
#include "analytics/AnalyticsClient.h"
#include "flow/StoredProgress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/StartPanelController.h"
#include "services/AdController.h"

namespace soak {
namespace {

// Compared with == in expectOffer(), so it must equal the screen's own grey exactly, not just
// closely.
constexpr Color kGrey{175.0f / 255.0f, 175.0f / 255.0f, 175.0f / 255.0f, 1};

/// The start panel with its balance display and the capacity upgrade screen:
/// a button (child 0 its level label), a video icon and a price tag (child 0 its label).
class IncrementalTest : public test::ScreensTest {
 protected:
  // The panel stays inactive until its references and the game controller are ready, because the
  // screen needs the controller's gem key when it starts.
  void SetUp() override {
    AdController::resetStatics();
    GameObject& start = world.createObject("StartPanel");
    start.setActive(false);
    balance = &world.createObject("Gems", &start);
    // The labels are found as child 0 of their owners, so each must be the first child created
    // there.
    balanceLabel = &label("Count", balance, "");
    GameObject& panel = world.createObject("IncrementalPanel", &start);
    button = &world.createObject("Button", &panel);
    buttonImage = &button->addComponent<Image>();
    buttonComponent = &button->addComponent<Button>();
    levelLabel = &label("Level", button, "");
    videoIcon = &world.createObject("VideoIcon", &panel);
    priceTag = &world.createObject("Price", &panel);
    priceImage = &priceTag->addComponent<Image>();
    priceLabel = &label("Text", priceTag, "");
    auto& startPanel = start.addComponent<StartPanelController>();
    set(startPanel, "collectableText", Ref<GameObject>(balance));
    startPanel.incrementalPanel = &panel;
    screen = &panel.addComponent<IncrementalController>();
    set(*screen, "incrementCapacityButton", Ref<GameObject>(button));
    set(*screen, "tubeCapacityRewardedIcon", Ref<GameObject>(videoIcon));
    set(*screen, "tubePriceIcon", Ref<GameObject>(priceTag));
    controller([&](ButtonHandler& bh) { bh.startPanel = &start; });
    start.setActive(true);
    frame();  // the screen copies the gem key and shows itself
    // Drops events logged during start-up, so later counts cover only the test's own actions.
    world.system<AnalyticsClient>().drainEvents();
  }
  void TearDown() override { AdController::resetStatics(); }

  // A null last button deletes the key, which is a different case from storing an empty string;
  // the table below uses both.
  void progress(int capacityLevel, int gems, const char* last) {
    store().setInt("StartCapacityLevel", capacityLevel);
    store().setInt(kGemKey, gems);
    if (last)
      store().setString("LastIncrementedButton", last);
    else
      store().deleteKey("LastIncrementedButton");
  }

  enum class Offer { Gems, Video, Disabled };
  // Video replaces the price tag with the icon, while a disabled offer keeps the tag but greys it
  // and blocks the button. Only the disabled state stops the pulse.
  void expectOffer(Offer offer) {
    EXPECT_EQ(screen->pulsing(), offer != Offer::Disabled);
    EXPECT_EQ(videoIcon->activeSelf(), offer == Offer::Video);
    EXPECT_EQ(priceTag->activeSelf(), offer != Offer::Video);
    EXPECT_EQ(buttonComponent->interactable(), offer != Offer::Disabled);
    const bool grey = offer == Offer::Disabled;
    // Matches "is grey" against "should be grey", so an active offer may have any colour but this
    // one.
    EXPECT_EQ(priceImage->color() == kGrey, grey);
    EXPECT_EQ(buttonImage->color() == kGrey, grey);
    EXPECT_EQ(priceLabel->getComponent<TextLabel>()->color() == kGrey, grey);
    EXPECT_EQ(levelLabel->getComponent<TextLabel>()->color() == kGrey, grey);
  }

  IncrementalController* screen = nullptr;
  GameObject* balance = nullptr;
  GameObject* balanceLabel = nullptr;
  GameObject* button = nullptr;
  Image* buttonImage = nullptr;
  Button* buttonComponent = nullptr;
  GameObject* levelLabel = nullptr;
  GameObject* videoIcon = nullptr;
  GameObject* priceTag = nullptr;
  Image* priceImage = nullptr;
  GameObject* priceLabel = nullptr;
};

// Enough gems wins whatever was pressed last. At level 2 the price is 400, so 399 gems is one
// short and the last button decides: "LevelIncrement" brings the video, while "Free" or an empty
// value disables the offer. The prices for levels 1 to 3 are 200 times the level.
TEST_F(IncrementalTest, TheOfferTakesOneOfThreeStates) {
  struct Case {
    int capacityLevel, gems;
    const char* last;
    Offer offer;
    const char* price;
  };
  const Case cases[] = {
      {1, 0, nullptr, Offer::Disabled, "200"},  // a new player
      {1, 200, nullptr, Offer::Gems, "200"},
      {3, 5000, "Free", Offer::Gems, "600"},
      {2, 399, "LevelIncrement", Offer::Video, "400"},
      {2, 399, "Free", Offer::Disabled, "400"},
      {2, 399, "", Offer::Disabled, "400"},
      // A tub with every seat it can carry is offered nothing more, even for gems.
      {StoredProgress::kMaxStartCapacityLevel, 100000, "LevelIncrement", Offer::Disabled, "7800"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.capacityLevel) + " " + std::to_string(c.gems) + " " +
                 (c.last ? c.last : "missing"));
    // Each case on a fresh look, as every start of the screen has.
    buttonImage->setColor({1, 1, 1, 1});
    priceImage->setColor({1, 1, 1, 1});
    levelLabel->getComponent<TextLabel>()->setColor({1, 1, 1, 1});
    priceLabel->getComponent<TextLabel>()->setColor({1, 1, 1, 1});
    buttonComponent->setInteractable(true);
    progress(c.capacityLevel, c.gems, c.last);
    screen->SetScreen();
    expectOffer(c.offer);
    EXPECT_EQ(textOf(*priceLabel), c.price);
    EXPECT_EQ(textOf(*levelLabel), "Level " + std::to_string(c.capacityLevel));
    EXPECT_EQ(textOf(*balanceLabel), std::to_string(c.gems));
  }
}

TEST_F(IncrementalTest, ExactlyThePriceBuysTheSeatAndLeavesNothing) {
  // The player's game level, unrelated to capacity; it should come back as the event's level,
  // while new_level carries the capacity.
  store().setInt("Level", 4);
  // Level 2 costs 400, so the balance lands on exactly 0 and the comparison must accept equality.
  progress(2, 400, nullptr);
  screen->SetScreen();
  screen->IncrementTubeCapacity();
  EXPECT_EQ(store().getInt(kGemKey), 0);
  EXPECT_EQ(store().getInt("StartCapacityLevel"), 3);
  EXPECT_EQ(store().getString("LastIncrementedButton"), "LevelIncrement");
  auto events = world.system<AnalyticsClient>().drainEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "player_level_incremented");
  EXPECT_EQ(events[0].level, 4);
  EXPECT_EQ(events[0].params, (std::vector<AnalyticsParam>{{"new_level", 3}}));
  // The purchase must already be written out, so that closing the game cannot lose it.
  EXPECT_FALSE(store().hasUnsavedChanges());
  // Too few gems for the next seat after a purchase: it is offered for a video.
  expectOffer(Offer::Video);
  EXPECT_EQ(textOf(*balanceLabel), "0");
  EXPECT_EQ(textOf(*priceLabel), "600");
  EXPECT_TRUE(AdController::rewardType.empty());  // no video was asked for
}

TEST_F(IncrementalTest, TheVideoSeatIsGrantedOnceThenTheOfferWaitsForGems) {
  store().setInt("Level", 6);
  progress(2, 100, "LevelIncrement");
  screen->SetScreen();
  expectOffer(Offer::Video);
  screen->IncrementTubeCapacity();
  // The press alone records "Free", yet the offer below still shows the video because nothing has
  // refreshed the screen.
  EXPECT_EQ(store().getString("LastIncrementedButton"), "Free");
  EXPECT_EQ(AdController::rewardType, "IncrementCapacity");
  EXPECT_EQ(store().getInt(kGemKey), 100);
  EXPECT_EQ(store().getInt("StartCapacityLevel"), 2);  // not before the video's result
  expectOffer(Offer::Video);  // a skipped or missing video leaves the screen as it was

  // Stands for a video watched to the end. The capacity goes from 2 to 3 with no gems taken, and
  // the refreshed screen finds "Free" with 100 gems against a price of 600, so the offer is
  // disabled.
  ButtonHandler::instance->GiveReward(true);
  EXPECT_EQ(store().getInt("StartCapacityLevel"), 3);
  EXPECT_EQ(store().getInt(kGemKey), 100);
  expectOffer(Offer::Disabled);
  EXPECT_EQ(textOf(*priceLabel), "600");
  // A press on the disabled offer still asks nothing of the player's gems.
  progress(3, 600, "Free");
  // Level 3 costs exactly the 600 gems now held. No colours are reset by hand, so this also shows
  // that SetScreen() lifts the grey left by the disabled offer.
  screen->SetScreen();
  expectOffer(Offer::Gems);
}

TEST_F(IncrementalTest, AtTheTopCapacityLevelAPressDoesNothing) {
  // The balance far exceeds the price, so only the capacity limit can stop the purchase. The
  // handler is called directly and has to check that limit itself, without relying on a disabled
  // button.
  progress(StoredProgress::kMaxStartCapacityLevel, 100000, "LevelIncrement");
  screen->IncrementTubeCapacity();
  EXPECT_EQ(store().getInt(kGemKey), 100000);
  EXPECT_EQ(store().getInt("StartCapacityLevel"), StoredProgress::kMaxStartCapacityLevel);
  EXPECT_TRUE(AdController::rewardType.empty());
  EXPECT_TRUE(world.system<AnalyticsClient>().drainEvents().empty());
}

TEST_F(IncrementalTest, TheButtonPulsesEveryThreeSecondsWhileOnOffer) {
  progress(1, 1000, nullptr);
  screen->SetScreen();
  ASSERT_TRUE(screen->pulsing());
  // The small margin keeps rounding errors from counting as movement.
  auto swollen = [&] { return button->transform().localScale().x > 1.0001f; };
  // Within each 3 s a punch of 2.5 s, then rest.
  for (int period = 0; period < 2; ++period) {
    // A punch swings both above and below normal size, so either direction counts.
    bool moved = false;
    for (int i = 0; i < 150; ++i) {  // 2.5 s
      frame();
      moved = moved || swollen() || button->transform().localScale().x < 0.9999f;
    }
    EXPECT_TRUE(moved) << period;
    frames(10);  // resting
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f);
    // Completes the period: 150 + 10 + 20 frames make 180, or 3 s, so the next round starts in
    // step with the next punch.
    frames(20);
  }
  screen->StartShakeCapacityLevelButton();  // a second start adds no second pulse
  progress(1, 0, nullptr);
  screen->SetScreen();
  EXPECT_FALSE(screen->pulsing());
  // Goes 20 frames past a full 180-frame period, to where a pulse left running would be in
  // mid-punch and fail the size check.
  frames(200);
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace soak
