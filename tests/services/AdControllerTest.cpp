/*
 * Drives the ad controller through a scripted ads network and checks what it asks of that network,
 * which analytics events it sends and how its static schedule changes. A test starts the
 * controller, reports the network ready, sets remote variables and the stored level, then lets
 * frames pass and answers as the network would, by a dismissal, a rewarded result or a loaded
 * banner. The schedule, reward kind and flags are statics shared with the game, so tests set them
 * directly. Reading the recorded calls or events also empties them, so an expectation covers what
 * happened since the last read.
 */
#include "ServicesFixture.h"
#include "ads/AdsManager.h"
#include "flow/ButtonHandler.h"
#include "flow/LevelController.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "screens/DynamicRewardedBarController.h"
#include "screens/GamePlayPanelController.h"
#include "services/ServicesConfig.h"

namespace soak::testing {
namespace {

// The key is 64 characters followed by 22 more, 86 in all, the length the first test checks. The
// three unit ids differ in their last two characters, so a mixed-up pair shows in a comparison.
const char* kConfig = R"({
  "ads": {
    "appKey": "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_abcdefghijklmnopqrstuv",
    "bannerAdUnit": "00000000000000b1",
    "interstitialAdUnit": "00000000000000c1",
    "rewardedAdUnit": "00000000000000d1"
  },
  "attributionTokens": {"10": "aaaaa1", "20": "aaaaa2", "30": "aaaaa3", "40": "aaaaa4",
                        "50": "aaaaa5"}
})";

class AdControllerTest : public ServicesFixture {
 protected:
  /// An ad controller whose ads manager has reported that it is ready.
  AdController& startAds(bool sdkReady = true) {
    auto& ac = world->createObject("Ads").addComponent<AdController>();
    // A test that passes false wants to look at the state before the network answers, and makes
    // the report itself.
    if (sdkReady) {
      ads().reportInitialised();
      frame();
    }
    // Discards what start-up recorded, so that a test can compare complete lists of its own calls
    // and events.
    calls();
    events();
    return ac;
  }
  // The stored level decides whether interstitials are allowed and which mode applies, and it is
  // the number sent with the interstitial events.
  void level(int n) { store().setInt("Level", n); }
  /// The bonus walk begins, as the tub starts it.
  void bonusStart(AdController&) { AdController::BeginBonusWalk(); }
  /// A bare game controller, enough to receive rewarded results.
  ButtonHandler& controller() {
    return world->createObject("Canvas").addComponent<ButtonHandler>();
  }
  // Type 1 is bonus mode from its start level upward. A start level of 0 puts the levels used here
  // in bonus mode, so the level then matters only for the general interstitial start level.
  void bonusMode() {
    RemoteVariables::showInterstitialType = 1;
    RemoteVariables::interstitial_mode_1_start_level = 0;
  }
};

TEST_F(AdControllerTest, StartsTheAdsManagerWithTheConfiguredUnits) {
  ASSERT_TRUE(world->system<ServicesConfig>().parse(kConfig));
  // The flags are set to the opposite of what start-up must leave, so the false values below prove
  // a reset rather than a default.
  AdController::canShowInterstitial = AdController::interstatialTimerStarted = true;
  AdController::onBonus = true;
  // A wait of 45 differs from the 30 seen in the other tests, which shows that the count is taken
  // from this variable at start-up.
  RemoteVariables::interstitialWaitTime = 45;
  auto& ac = startAds(false);
  EXPECT_EQ(AdController::instance.get(), &ac);
  EXPECT_FALSE(AdController::initialized);
  EXPECT_FALSE(AdController::canShowInterstitial);
  EXPECT_FALSE(AdController::interstatialTimerStarted);
  EXPECT_FALSE(AdController::onBonus);
  EXPECT_EQ(AdController::remainingInterstitialTime, 45);
  EXPECT_EQ(ads().units().banner, "00000000000000b1");
  EXPECT_EQ(ads().units().interstitial, "00000000000000c1");
  EXPECT_EQ(ads().units().rewarded, "00000000000000d1");
  EXPECT_EQ(ac._bannerAdUnits, (std::vector<std::string>{"00000000000000b1"}));
  EXPECT_EQ(ac._appKey.size(), 86u);

  // Ready: one of each full-screen kind loads, and then the banner.
  ads().reportInitialised();
  frame();
  EXPECT_TRUE(AdController::initialized);
  // The order is part of the check: the banner is requested after both full-screen kinds.
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.loadInterstitial()", "ads.loadRewarded()",
                                               "ads.loadBanner()"}));
}

TEST_F(AdControllerTest, UnitsSetInTheSceneWin) {
  ASSERT_TRUE(world->system<ServicesConfig>().parse(kConfig));
  // The object is built as a template so that its fields are filled in before the controller
  // starts in makeLive, as scene data would be. Set after that, they would come too late for the
  // initialise call.
  GameObject& g = world->createTemplate("Ads");
  auto& ac = g.addComponent<AdController>();
  ac._bannerAdUnits = {"1111111111111111"};
  ac._appKey = "scene-key";
  world->makeLive(g);
  EXPECT_EQ(ads().units().banner, "1111111111111111");
  // The choice is made field by field: the scene names a banner unit but no interstitial unit, so
  // this one still comes from the configuration.
  EXPECT_EQ(ads().units().interstitial, "00000000000000c1");
  // Reads the log itself because the arguments are needed: initialise must be the first recorded
  // call, with the scene's key as its first argument.
  auto init = sdks.log->drain().front();
  EXPECT_EQ(init.call, "initialise");
  EXPECT_EQ(init.args.front(), "scene-key");
}

TEST_F(AdControllerTest, ALaterCopyRemovesItselfAndLeavesTheScheduleAlone) {
  world->scenes().addScene("A",
                           [](World& w) { w.createObject("Ads").addComponent<AdController>(); });
  world->scenes().addScene("B",
                           [](World& w) { w.createObject("Ads").addComponent<AdController>(); });
  world->loadSceneNow("A");
  AdController* first = AdController::instance.get();
  // A start-up would put the flag back to false and the count back to the configured wait, so true
  // and 7 survive only if the copy leaves the shared schedule untouched.
  AdController::canShowInterstitial = true;
  AdController::remainingInterstitialTime = 7;
  calls();
  world->scenes().loadScene("B");
  // Two frames let the scene change and the removal of the copy finish before the objects are
  // counted.
  frame();
  frame();
  EXPECT_EQ(AdController::instance.get(), first);
  EXPECT_TRUE(AdController::canShowInterstitial);
  EXPECT_EQ(AdController::remainingInterstitialTime, 7);
  EXPECT_TRUE(calls().empty());  // no second initialise
  // Managers are counted as well as controllers, because a copy that removed itself but left its
  // ads manager behind would still be a leftover.
  int controllers = 0, managers = 0;
  for (auto* g : world->objects()) {
    controllers += g->getComponent<AdController>() ? 1 : 0;
    managers += g->getComponent<AdsManager>() ? 1 : 0;
  }
  EXPECT_EQ(controllers, 1);
  EXPECT_EQ(managers, 1);
}

// In timer mode the countdown only raises canShowInterstitial; the ad itself waits for a
// ShowInterstitial call at a level change. The count goes from 30 to 1 after 29 s, and the next
// second raises the flag and puts the count back to 30.
TEST_F(AdControllerTest, TimerModeCountdownSetsTheFlagAndLevelChangesShow) {
  auto& ac = startAds();
  level(2);
  ads().setInterstitialReady(true);
  ac.StartInterstitialTimer();
  EXPECT_TRUE(AdController::interstatialTimerStarted);
  EXPECT_EQ(AdController::remainingInterstitialTime, 30);

  // Before the countdown expires nothing is shown at a level change.
  AdController::ShowInterstitial();
  EXPECT_TRUE(calls().empty());
  seconds(29);
  EXPECT_EQ(AdController::remainingInterstitialTime, 1);
  EXPECT_FALSE(AdController::canShowInterstitial);
  seconds(1);
  EXPECT_TRUE(AdController::canShowInterstitial);
  EXPECT_EQ(AdController::remainingInterstitialTime, 30);

  // A second start does not start a second countdown.
  ac.StartInterstitialTimer();
  seconds(3);
  // One countdown takes 3 s off 30 and leaves 27; two running side by side would leave 24.
  EXPECT_EQ(AdController::remainingInterstitialTime, 27);

  AdController::ShowInterstitial();
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, int>>{{"int_ad_impression", 1}}));
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.showInterstitial(LevelChange)"}));
  // The pause is checked after a frame, once the network's report that the ad is up has been
  // handled.
  frame();
  EXPECT_EQ(world->time().timeScale, 0.0f);

  // Everything on game time stands still while the interstitial is up.
  seconds(20);
  EXPECT_EQ(AdController::remainingInterstitialTime, 27);
  ads().dismissInterstitial();
  frame();
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, int>>{{"int_ad_completed", 2}}));

  // The flag stays set: the next level change shows again, until a rewarded result.
  calls();
  AdController::ShowInterstitial();
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.showInterstitial(LevelChange)"}));
  ads().dismissInterstitial();
  frame();
  // Even a skipped video clears the flag, so a player who has just dealt with a rewarded ad gets
  // no interstitial until the countdown expires again.
  ac.RewardedAdResultCallback(RewardedResult::Skipped);
  EXPECT_FALSE(AdController::canShowInterstitial);
  events();
  calls();
  AdController::ShowInterstitial();
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(events().empty());
}

TEST_F(AdControllerTest, NothingIsShownWhenNotReadyOrBelowTheStartLevel) {
  startAds();
  // The flag is raised by hand so that it cannot be the reason for silence. The three attempts
  // then fail in turn on the level, on readiness and on the schedule type.
  AdController::canShowInterstitial = true;
  // Level 1 is refused while level 2 is served in the timer test, so these two values sit on
  // either side of the start level.
  level(1);
  ads().setInterstitialReady(true);
  AdController::ShowInterstitial();
  level(2);
  ads().setInterstitialReady(false);
  AdController::ShowInterstitial();
  RemoteVariables::showInterstitialType = 2;  // no schedule at all
  ads().setInterstitialReady(true);
  AdController::ShowInterstitial();
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(AdController::canShowInterstitial);  // the next change tries again
}

TEST_F(AdControllerTest, DismissalResumesThePausedGame) {
  auto& canvas = world->createObject("Canvas");
  auto& handler = canvas.addComponent<ButtonHandler>();
  // The HUD is a plain object without GamePlayPanelController, which would itself set the time
  // scale to 1 when shown. The restart of time below must therefore come from the dismissal.
  GameObject& hud = world->createObject("HUD");
  GameObject& pause = world->createObject("Pause");
  // Panels are assigned through reflection, and the pause panel through setFromScene, the route
  // for fields that code keeps private.
  TypeRegistry registry;
  registry.add<ButtonHandler>();
  ASSERT_TRUE(registry.set(handler, "gamePlayPanel", Value::ofRef(Ref<Object>(&hud))));
  ASSERT_TRUE(registry.setFromScene(handler, "pausePanel", Value::ofRef(Ref<Object>(&pause))));
  startAds();
  hud.setActive(false);
  pause.setActive(true);
  level(3);
  ads().setInterstitialReady(true);
  AdController::canShowInterstitial = true;
  AdController::ShowInterstitial();
  frame();
  ASSERT_EQ(world->time().timeScale, 0.0f);
  ads().dismissInterstitial();
  frame();
  EXPECT_EQ(world->time().timeScale, 1.0f);
  EXPECT_FALSE(pause.activeSelf());
  EXPECT_TRUE(hud.activeSelf());
}

// In bonus mode the countdown shows the ad itself, with no ShowInterstitial call. The first wait
// is 5 s, and once an ad shows, the count goes to the 30 s repeat wait.
TEST_F(AdControllerTest, BonusModeShowsDuringTheWalkOnly) {
  bonusMode();
  auto& ac = startAds();
  level(3);
  ads().setInterstitialReady(true);
  bonusStart(ac);
  EXPECT_EQ(AdController::remainingInterstitialTime, 5);  // the start keeps the bonus wait

  seconds(4);
  EXPECT_TRUE(calls().empty());
  seconds(1);
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.showInterstitial(BonusWalk)"}));
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, int>>{{"int_ad_impression", 3}}));
  EXPECT_EQ(AdController::remainingInterstitialTime, 30);
  frame();
  EXPECT_EQ(world->time().timeScale, 0.0f);
  // Ten seconds under the ad must not shorten the next wait, as game time is stopped.
  seconds(10);
  EXPECT_EQ(AdController::remainingInterstitialTime, 30);
  ads().dismissInterstitial();
  frame();
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, int>>{{"int_ad_completed", 3}}));
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.loadInterstitial()"}));  // the next one

  // Later ones every 30 s of the walk.
  seconds(29.5f);
  EXPECT_TRUE(calls().empty());
  seconds(1);
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.showInterstitial(BonusWalk)"}));
  frame();
  ads().dismissInterstitial();
  frame();
  calls();

  // The level end completes: the count is held until the next walk.
  AdController::onBonus = false;
  AdController::ResetInterstitialTimer();
  // Ninety seconds is three repeat waits, so a countdown still running between walks would have
  // asked for an ad by now.
  seconds(90);
  EXPECT_EQ(AdController::remainingInterstitialTime, 30);
  EXPECT_TRUE(calls().empty());
  // A new walk begins with the short first wait again, not with the 30 s held over.
  bonusStart(ac);
  seconds(5);
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.showInterstitial(BonusWalk)"}));
  EXPECT_FALSE(AdController::canShowInterstitial);  // bonus mode never uses the flag
}

TEST_F(AdControllerTest, BonusWaitsComeFromTheSafeReaders) {
  bonusMode();
  auto& ac = startAds();
  level(3);
  ads().setInterstitialReady(true);
  // With a single piece the first wait is 2 and the absent repeat wait falls back to 30, without
  // reading past the end of the list.
  RemoteVariables::interstitialTypeOneStartAndFrequency = {"2"};  // no repeat piece
  bonusStart(ac);
  seconds(2);
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.showInterstitial(BonusWalk)"}));
  EXPECT_EQ(AdController::remainingInterstitialTime, 30);
}

TEST_F(AdControllerTest, TheBonusWalkStartsTheCountdownWithGuardedWaits) {
  // {frequency pieces, stored level, expected first wait, expected repeat wait}; a first
  // wait of 0 means the walk does not count at all.
  struct Case {
    std::vector<std::string> pieces;
    int level;
    int first, repeat;
  };
  // A piece counts if it is a whole number above zero, and spaces around it are accepted: " 4" and
  // "12 " give 4 and 12. Zero, negative, fractional, empty and non-numeric pieces fall back to 5
  // for the first wait and 30 for the repeat.
  const Case cases[] = {
      {{"5", "30"}, 3, 5, 30}, {{"0", "30"}, 3, 5, 30},   {{"-3", "x"}, 3, 5, 30},
      {{"7", "0"}, 3, 7, 30},  {{" 4", "12 "}, 3, 4, 12}, {{"2.5", "9"}, 3, 5, 9},
      {{"", ""}, 3, 5, 30},    {{"5", "30"}, 1, 0, 0},  // below the interstitial start level
  };
  bonusMode();
  auto& ac = startAds();
  ads().setInterstitialReady(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces.empty() ? std::string() : c.pieces[0]);
    AdController::onBonus = false;
    // 99 is none of the expected waits, so finding it unchanged proves that the refused walk did
    // not touch the count.
    AdController::remainingInterstitialTime = 99;
    RemoteVariables::interstitialTypeOneStartAndFrequency = c.pieces;
    level(c.level);
    AdController::BeginBonusWalk();
    if (c.first == 0) {
      EXPECT_FALSE(AdController::onBonus);
      EXPECT_EQ(AdController::remainingInterstitialTime, 99);
      continue;
    }
    EXPECT_TRUE(AdController::onBonus);
    EXPECT_EQ(AdController::remainingInterstitialTime, c.first);
    calls();
    seconds(static_cast<float>(c.first));
    EXPECT_EQ(calls(), (std::vector<std::string>{"ads.showInterstitial(BonusWalk)"}));
    EXPECT_EQ(AdController::remainingInterstitialTime, c.repeat);
    frame();
    // Without the dismissal game time would stay stopped and the next case's countdown would never
    // run.
    ads().dismissInterstitial();
    frame();
  }
  // BeginBonusWalk has started the countdown itself: this test never calls StartInterstitialTimer.
  EXPECT_TRUE(AdController::interstatialTimerStarted);
  (void)ac;

  // Timer mode has no bonus walk countdown.
  RemoteVariables::showInterstitialType = 0;
  AdController::onBonus = false;
  level(3);
  AdController::BeginBonusWalk();
  EXPECT_FALSE(AdController::onBonus);
}

TEST_F(AdControllerTest, TypeOneSwitchesFromTimerToBonusModeByLevel) {
  RemoteVariables::showInterstitialType = 1;
  RemoteVariables::interstitial_mode_1_start_level = 5;
  // The start level itself belongs to bonus mode: with 5 configured, 4 is the last timer level.
  EXPECT_TRUE(AdController::timerModeAt(4));
  EXPECT_FALSE(AdController::bonusModeAt(4));
  EXPECT_FALSE(AdController::timerModeAt(5));
  EXPECT_TRUE(AdController::bonusModeAt(5));
  RemoteVariables::showInterstitialType = 3;
  EXPECT_FALSE(AdController::timerModeAt(1));
  EXPECT_FALSE(AdController::bonusModeAt(9));

  // Timer mode under type 1 also restarts the count at the repeat wait.
  RemoteVariables::showInterstitialType = 1;
  startAds();
  // Level 4 is below the start level of 5, so timer rules apply and the raised flag is enough,
  // even with onBonus set.
  level(4);
  ads().setInterstitialReady(true);
  AdController::canShowInterstitial = true;
  AdController::onBonus = true;
  AdController::ShowInterstitial();
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, int>>{{"int_ad_impression", 4}}));
  EXPECT_EQ(AdController::remainingInterstitialTime, 30);
}

TEST_F(AdControllerTest, ARewardedVideoHoldsTheCountdownAtItsStart) {
  auto& ac = startAds();
  level(2);
  ac.StartInterstitialTimer();
  seconds(10);
  EXPECT_EQ(AdController::remainingInterstitialTime, 20);
  ads().setRewardedAvailable(true);
  AdController::rewardType = "GolfCar";
  AdController::ShowRewarded(2);
  EXPECT_TRUE(AdController::isShowingRewarded);
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, int>>{{"rw_ad_impression", 2}}));
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.showRewarded(GolfCar)"}));
  // Forty seconds would use up a whole 30 s countdown. Instead the count returns from 20 to 30 and
  // stays there, so no interstitial falls due right behind the video.
  seconds(40);
  EXPECT_EQ(AdController::remainingInterstitialTime, 30);
  EXPECT_FALSE(AdController::canShowInterstitial);

  ads().finishRewarded(RewardedResult::Finished);
  frame();
  EXPECT_FALSE(AdController::isShowingRewarded);
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, int>>{{"rw_ad_completed", 2}}));
  seconds(10);
  EXPECT_EQ(AdController::remainingInterstitialTime, 20);
}

TEST_F(AdControllerTest, RewardedResultsSendTheCompletionOnlyWhenFinished) {
  auto& ac = startAds();
  level(4);
  const std::pair<RewardedResult, bool> cases[] = {{RewardedResult::Failed, false},
                                                   {RewardedResult::Skipped, false},
                                                   {RewardedResult::Finished, true}};
  for (auto [result, completedEvent] : cases) {
    // Both flags are raised again for each result, since the previous pass cleared them.
    AdController::isShowingRewarded = AdController::canShowInterstitial = true;
    ac.RewardedAdResultCallback(result);
    EXPECT_FALSE(AdController::isShowingRewarded);
    EXPECT_FALSE(AdController::canShowInterstitial);
    EXPECT_EQ(events().size(), completedEvent ? 1u : 0u) << toString(result);
  }
  AdController::isShowingRewarded = true;
  // 7 is none of the three results tested above. The video must still count as playing, and no
  // flag may change on such a value.
  ac.RewardedAdResultCallback(static_cast<RewardedResult>(7));
  EXPECT_TRUE(AdController::isShowingRewarded);  // an unknown result changes nothing
}

TEST_F(AdControllerTest, AClaimDuringAVideoStartsNoSecondOneAndLosesNoResult) {
  controller();
  auto& ac = startAds();
  level(4);
  ads().setRewardedAvailable(true);
  AdController::rewardType = "GolfCar";
  AdController::ShowRewarded(4);
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.showRewarded(GolfCar)"}));
  events();

  // A second claim while the video plays: nothing more is asked of the network.
  AdController::rewardType = "TopUp";
  AdController::ShowRewarded(4);
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(AdController::rewardType, "GolfCar");
  EXPECT_TRUE(AdController::isShowingRewarded);

  // The first video's result pays what it was asked for, once.
  ads().finishRewarded(RewardedResult::Finished);
  // The second frame gives a repeated payout the chance to appear in the list of events.
  frame();
  frame();
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, int>>{{"rw_ad_completed", 4},
                                                                {"RW_GolfCarClaimed", 4}}));
  // Afterwards a claim is served again.
  calls();
  AdController::rewardType = "TopUp";
  AdController::ShowRewarded(4);
  EXPECT_EQ(calls(), (std::vector<std::string>{"ads.showRewarded(TopUp)"}));
  (void)ac;
}

TEST_F(AdControllerTest, ResultsAreRoutedByRewardKind) {
  // {result, reward kind, events after the result}
  struct Case {
    RewardedResult result;
    const char* kind;
    std::vector<std::pair<std::string, int>> events;
  };
  const Case cases[] = {
      {RewardedResult::Finished, "X2People", {{"rw_ad_completed", 6}, {"RW_X2People", 6}}},
      // Failed counts as watched, without the completion event.
      {RewardedResult::Failed, "X2People", {{"RW_X2People", 6}}},
      {RewardedResult::Skipped, "X2People", {}},
      // The screens' own kinds never reach the game controller; without their
      // screens they are dropped.
      {RewardedResult::Finished, "PetItem", {{"rw_ad_completed", 6}}},
      {RewardedResult::Finished, "CustomizationItem", {{"rw_ad_completed", 6}}},
      {RewardedResult::Finished, "SomethingElse", {{"rw_ad_completed", 6}}},
  };
  // With a game controller present, a missing reward event can be put down to the kind or the
  // result and not to an absent receiver.
  controller();
  auto& ac = startAds();
  level(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + toString(c.result));
    AdController::rewardType = c.kind;
    // Stands in for a playing video, so the result can be delivered directly without the network.
    AdController::isShowingRewarded = true;
    ac.RewardedAdResultCallback(c.result);
    EXPECT_EQ(events(), c.events);
  }
}

TEST_F(AdControllerTest, WithoutAGameControllerAResultIsDroppedAndTheCountdownReset) {
  auto& ac = startAds();
  level(2);
  ac.StartInterstitialTimer();
  seconds(10);
  // This kind gives an RW_X2People event when a game controller exists, so its absence below shows
  // the result was dropped. The count, at 20 after 10 s, must still return to 30.
  AdController::rewardType = "X2People";
  AdController::isShowingRewarded = AdController::canShowInterstitial = true;
  ac.RewardedAdResultCallback(RewardedResult::Finished);
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, int>>{{"rw_ad_completed", 2}}));
  EXPECT_EQ(AdController::remainingInterstitialTime, 30);
  EXPECT_FALSE(AdController::canShowInterstitial);
}

TEST_F(AdControllerTest, TheMultiplierVideoFixesTheBarsMultiplierWhenItStarts) {
  GameObject& bar = world->createObject("Bar");
  bar.setTag("DynamicRewardedBar");
  auto& c = bar.addComponent<DynamicRewardedBarController>();
  // The bonus is the level's gems times the multiplier: 12 gathered at x5 give 60. It stays 0
  // while no video is available, because the bar has not been stopped.
  GamePlayPanelController::collectedCollectableInLevel = 12;
  GamePlayPanelController::bonusCollectableInLevel = 0;
  startAds();
  AdController::rewardType = "Collectable";
  AdController::ShowRewarded(3);  // no video: the bar keeps swinging
  EXPECT_EQ(GamePlayPanelController::bonusCollectableInLevel, 0);
  ads().setRewardedAvailable(true);
  AdController::ShowRewarded(3);
  // The pointer rests at 0 degrees, in the x5 zone.
  EXPECT_EQ(c.rewardMultiplier, 5);
  EXPECT_EQ(GamePlayPanelController::bonusCollectableInLevel, 60);
  // These statics outlive the test's world, so they are put back by hand for the tests that
  // follow.
  GamePlayPanelController::collectedCollectableInLevel = 0;
  GamePlayPanelController::bonusCollectableInLevel = 0;
}

TEST_F(AdControllerTest, NoVideoFlashesTheNoticeForOneSecond) {
  auto& canvas = world->createObject("Canvas");
  auto& handler = canvas.addComponent<ButtonHandler>();
  GameObject& notice = world->createObject("NoAds");
  auto& image = notice.addComponent<Image>();
  notice.setActive(false);
  handler.noAdsAvailableObject = Ref<GameObject>(&notice);
  startAds();
  AdController::rewardType = "TopUp";
  AdController::ShowRewarded(5);
  // The impression is sent even though no video plays, and it carries the level passed to
  // ShowRewarded, as this test stores none.
  EXPECT_EQ(events(), (std::vector<std::pair<std::string, int>>{{"rw_ad_impression", 5}}));
  // Left set, this flag would make the second request below count as a claim during a video, and
  // it would be ignored.
  EXPECT_FALSE(AdController::isShowingRewarded);
  EXPECT_TRUE(notice.activeSelf());
  EXPECT_NEAR(image.color().a, 240.0f / 255.0f, 1e-6);
  EXPECT_EQ(image.color().r, 1.0f);
  seconds(0.5f);
  EXPECT_NEAR(image.color().a, 0.5f * 240.0f / 255.0f, 1e-3);  // linear
  // A second request restarts the flash from the full notice.
  AdController::ShowRewarded(5);
  EXPECT_NEAR(image.color().a, 240.0f / 255.0f, 1e-6);
  // A full second counted from the second request ends the flash: the notice is hidden and the
  // tween handle is cleared.
  seconds(1);
  EXPECT_FALSE(notice.activeSelf());
  EXPECT_FALSE(AdController::fadeTween);
}

// Adds a loading scene holding the level controller and the ad controller, with empty scenes to
// move on to. The stored level of 2 makes "Level 2" the expected destination, so the active
// scene's name tells whether loading has ended.
class BannerTest : public AdControllerTest {
 protected:
  void SetUp() override {
    auto& scenes = world->scenes();
    scenes.addScene("Controller Level", [](World& w) {
      w.createObject("Loading").setTag("Level Controller");
      w.findRoot("Loading")->addComponent<LevelController>();
      w.createObject("Ads").addComponent<AdController>();
    });
    scenes.addScene("Menu", [](World&) {});
    scenes.addScene("Level 1", [](World&) {});
    scenes.addScene("Level 2", [](World&) {});
    level(2);
  }
};

TEST_F(BannerTest, AnEarlyBannerEndsTheLoadingScreenAtOnce) {
  world->loadSceneNow("Controller Level");
  frame();
  ads().reportInitialised();
  frame();
  // The network being ready is not enough to leave the loading screen; the loaded banner is what
  // ends it.
  EXPECT_EQ(world->scenes().activeSceneName(), "Controller Level");
  ads().reportBannerLoaded();
  frame();
  // Under one second of game time shows that the banner ended the loading screen, not the expiry
  // of its wait.
  EXPECT_LT(world->time().time, 1.0);
  EXPECT_EQ(world->scenes().activeSceneName(), "Level 2");
  EXPECT_TRUE(ads().bannerVisible());
  // The banner stays up, and the end of the wait does nothing more.
  seconds(5);
  EXPECT_EQ(world->scenes().activeSceneName(), "Level 2");
  EXPECT_TRUE(ads().bannerVisible());
}

TEST_F(BannerTest, ABannerAfterTheLoadingScreenOnlyShows) {
  world->loadSceneNow("Controller Level");
  ads().reportInitialised();
  seconds(5);
  EXPECT_EQ(world->scenes().activeSceneName(), "Level 2");
  // The stored level is changed so that a second scene load would be visible: it would go to
  // "Level 1", whereas reloading "Level 2" would look like nothing had happened.
  store().setInt("Level", 1);
  ads().reportBannerLoaded();
  frame();
  frame();
  EXPECT_EQ(world->scenes().activeSceneName(), "Level 2");
  EXPECT_TRUE(ads().bannerVisible());
}

TEST_F(AdControllerTest, ReflectionNamesTheDataAndOperations) {
  TypeRegistry registry;
  registry.add<AdController>();
  const TypeInfo& info = *registry.find(AdController::kTypeName);
  // Scenes and callers find these members by their exact text, odd spellings included, so renaming
  // one in the class means changing its registration users too.
  for (const char* name :
       {"initialized", "instance", "remainingInterstitialTime", "canShowInterstitial",
        "interstatialTimerStarted", "rewardType", "isShowingRewarded", "onBonus"})
    EXPECT_NE(info.staticField(name), nullptr) << name;
  for (const char* name :
       {"_bannerAdUnits", "_interstitialAdUnits", "_rewardedVideoAdUnits", "_appKey"})
    EXPECT_NE(info.field(name), nullptr) << name;
  for (const char* name :
       {"StartInterstitialTimer", "ResetInterstitialTimer", "ShowInterstitial", "ShowBanner",
        "ShowRewarded", "RewardedWatched", "OnCorvidAdsSdkInitializedEvent",
        "OnCorvidAdsInterstitialShownEvent", "OnCorvidAdsInterstitialDismissedEvent",
        "OnBannerLoaded", "RewardedAdResultCallback"})
    EXPECT_NE(info.operation(name), nullptr) << name;
  auto& ac = startAds();
  Value result;
  // Calls the handler by name with a text argument and expects its real effect, stopped time,
  // straight away with no frame in between.
  ASSERT_TRUE(registry.call(ac, "OnCorvidAdsInterstitialShownEvent", {Value::of(std::string("x"))},
                            result));
  EXPECT_EQ(world->time().timeScale, 0.0f);
}

}  // namespace
}  // namespace soak::testing
