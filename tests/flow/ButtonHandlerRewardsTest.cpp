/*
 * Exercises the level controller's rewarded-video cycle: a claim sets AdController::rewardType and
 * asks for a video, and the result reaches GiveReward, which pays and closes panels according to
 * that kind. Some tests go through the simulated ad mediation, while others set the kind and call
 * GiveReward directly. The fixture registers level scenes that rebuild the whole object tree on
 * loading, so its pointers are refreshed with every level. Much of the state is static or in the
 * store, so tests set what they depend on first. The last tests cover interstitials and the
 * spacing of the gem burst.
 */
#include <map>
#include <optional>

#include "FlowFixture.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "platform/ui/Image.h"
#include "screens/DynamicRewardedBarController.h"
#include "screens/IncrementalController.h"
#include "screens/StartPanelController.h"

namespace soak::test {
namespace {

constexpr float kFrame = 1.0f / 60;

/// The level of the flow tests with the ad controller, the pop-up panels, the
/// multiplier bar's claim button, the gem template and the capacity upgrade screen.
class RewardsTest : public FlowTest {
 protected:
  void SetUp() override {
    world.scenes().addScene("Controller Level", nullptr);
    world.scenes().addScene("Menu", nullptr);
    for (int i = 1; i <= 3; ++i) {
      std::string name = "Level " + std::to_string(i);
      // The name is captured by value because the loader runs long after this loop's string is
      // gone. Each load replaces level and the pointers set by addRewardObjects, so a pointer
      // copied before a level change must not be used after it.
      world.scenes().addScene(name, [this, name](World& w) {
        ++loads[name];
        w.createObject("Ads").addComponent<AdController>();
        level = buildLevel(w);
        addRewardObjects(w);
      });
    }
    world.loadSceneNow("Level 1");
    // The mediation's start is reported first and delivered by the step. Only then are the events
    // and SDK calls drained, so tests begin with empty logs.
    ads().reportInitialised();
    step();
    ButtonHandler::firstStart = false;
    events();
    calls();
  }

  void addRewardObjects(World& w) {
    ButtonHandler& bh = *level.controller;
    GameObject& canvas = *level.canvas;
    // The table holds the addresses of the controller's fields, so one loop can create each panel
    // and store it in its field. The panels start closed; tests open them when they need to see
    // them close.
    for (auto [field, name] : std::initializer_list<std::pair<Ref<GameObject>*, const char*>>{
             {&bh.drivePanel, "DrivePanel"},
             {&bh.carPanel, "CarPanel"},
             {&bh.x2rewardPanel, "X2RewardPanel"},
             {&bh.yatchPanel, "YatchPanel"}}) {
      GameObject& panel = w.createObject(name, &canvas);
      panel.setActive(false);
      *field = &panel;
    }
    GameObject& notice = w.createObject("NoAdsNotice", &canvas);
    notice.addComponent<Image>();
    notice.setActive(false);
    bh.noAdsAvailableObject = &notice;

    // The multiplier bar with its claim button, and the balance label of the screen.
    GameObject& bar = *level.completed->dynamicRewardedBar;
    bar.setTag("DynamicRewardedBar");
    barController = &bar.addComponent<DynamicRewardedBarController>();
    GameObject& claim = w.createObject("Claim3XButton", &bar);
    // The gem burst test measures its spread from this point, (500, 400). The balance label is
    // placed far off at (900, 1800), so gems still spreading cannot be mistaken for gems that have
    // arrived.
    claim.transform().setPosition(Vec3(500, 400, 0));
    GameObject& balance = w.createObject("Balance", level.completedPanel);
    balance.transform().setPosition(Vec3(900, 1800, 0));
    balanceLabel = &balance.addComponent<TextLabel>();
    level.completed->collectableText = &balance;
    GameObject& gem = w.createTemplate("GemImage");
    gem.addComponent<Image>();
    bh.gemImageTemplate = &gem;

    // The capacity upgrade screen on the start panel.
    auto& start = level.startPanel->addComponent<StartPanelController>();
    GameObject& upgrade = w.createObject("IncrementalPanel", level.startPanel);
    start.incrementalPanel = &upgrade;
    incremental = &upgrade.addComponent<IncrementalController>();
    GameObject& button = w.createObject("Button", &upgrade);
    button.addComponent<Button>();
    w.createObject("Level", &button).addComponent<TextLabel>();
    GameObject& priceTag = w.createObject("Price", &upgrade);
    priceTag.addComponent<Image>();
    priceLabel = &w.createObject("Text", &priceTag).addComponent<TextLabel>();
    auto& types = TypeRegistry::global();
    // IncrementalController has to be registered before its fields can be set by name further
    // down.
    types.add<IncrementalController>();
    for (auto [field, target] : {std::pair<const char*, GameObject*>{"claim3XButton", &claim},
                                 {"namingPanel", &w.createObject("NamingPanel", &canvas)}})
      EXPECT_TRUE(types.setFromScene(bh, field, Value::ofRef(Ref<Object>(target))));
    for (auto [field, target] :
         {std::pair<const char*, GameObject*>{"incrementCapacityButton", &button},
          {"tubePriceIcon", &priceTag}})
      EXPECT_TRUE(types.setFromScene(*incremental, field, Value::ofRef(Ref<Object>(target))));
    claimButton = &claim;
  }

  SimulatedAdMediation& ads() { return static_cast<SimulatedAdMediation&>(*sdks.ads); }
  // Looks the controller up on each call, so a test can go on using it after a level change has
  // replaced the earlier one.
  ButtonHandler& bh() { return *ButtonHandler::instance; }
  std::string scene() const { return world.scenes().activeSceneName(); }
  // SDK callbacks are delivered before the world's frame, so a video result that is waiting is
  // handled within the same step.
  void step() {
    sdks.pumpAll();
    world.step(kFrame);
  }
  void play(float seconds) {
    // The small slack absorbs rounding in the running sum. play(0.1f) should be 6 frames; if six
    // additions of 1/60 came out just under 0.1, a seventh would run without it.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) step();
  }
  /// Every analytics event since the last look, with its parameters.
  std::vector<AnalyticsEvent> fullEvents() { return world.system<AnalyticsClient>().drainEvents(); }
  std::vector<std::string> calls() {
    // This drains the whole SDK log and keeps only the requests for rewarded videos, so every
    // other logged call is lost to later readers.
    std::vector<std::string> out;
    for (auto& c : sdks.log->drain())
      if (c.sdk == "ads" && c.call == "showRewarded") out.push_back(c.text());
    return out;
  }
  std::vector<GameObject*> popUps() {
    return {level.fillPanel,     level.collectPeoplePanel, bh().drivePanel.get(),
            bh().carPanel.get(), bh().x2rewardPanel.get(), bh().yatchPanel.get()};
  }
  void openPopUps() {
    for (GameObject* p : popUps()) p->setActive(true);
  }
  bool popUpsOpen() {
    for (GameObject* p : popUps())
      if (!p->activeSelf()) return false;
    return true;
  }
  // Not the opposite of popUpsOpen(): with some panels open and some closed, both return false. A
  // test that expects either one therefore also catches a partial close.
  bool popUpsClosed() {
    for (GameObject* p : popUps())
      if (p->activeSelf()) return false;
    return true;
  }
  int gems() { return store().getInt("Gems"); }
  int gemImages() {
    // The flying copies have the same name as their template, so the template is left out, and so
    // are gems already marked for removal.
    int n = 0;
    for (GameObject* g : world.objects())
      if (g->name() == "GemImage" && !g->isTemplate() && !g->destroyRequested()) ++n;
    return n;
  }

  Level level;
  std::map<std::string, int> loads;
  DynamicRewardedBarController* barController = nullptr;
  IncrementalController* incremental = nullptr;
  GameObject* claimButton = nullptr;
  TextLabel* balanceLabel = nullptr;
  TextLabel* priceLabel = nullptr;
};

// ---------------------------------------------------------------- claims

TEST_F(RewardsTest, EveryClaimNamesItsKindAndAsksForAVideoAtItsLevel) {
  struct Case {
    void (ButtonHandler::*claim)();
    const char* kind;
    int level;  // with the stored "Level" at 5
  };
  const Case cases[] = {
      {&ButtonHandler::ClaimIncrementCapacity, "IncrementCapacity", 5},
      {&ButtonHandler::ClaimNameCharacter, "WriteCharacterName", 5},
      {&ButtonHandler::ClaimGolfCar, "GolfCar", 5},
      {&ButtonHandler::ClaimFillPeople, "TopUp", 5},
      {&ButtonHandler::ClaimCar, "GarageCar", 5},
      {&ButtonHandler::ClaimX2People, "X2People", 5},
      {&ButtonHandler::ClaimCollectableReward, "Collectable", 4},  // the level just finished
      {&ButtonHandler::ClaimAdditionalPeople, "AdditionalPeople", 5},
  };
  store().setInt("Level", 5);
  // Every video that does get shown ends as skipped, so no claim in this test is paid and the
  // stored level stays at 5.
  ads().setAutoResult(RewardedResult::Skipped);
  for (bool available : {false, true}) {
    ads().setRewardedAvailable(available);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.kind) + (available ? " available" : " none"));
      // Reopened for every case, because a claim with a video available closes them all.
      openPopUps();
      (bh().*c.claim)();
      EXPECT_EQ(AdController::rewardType, c.kind);
      std::vector<std::string> names;
      for (auto& e : fullEvents()) {
        names.push_back(e.name);
        EXPECT_EQ(e.level, c.level) << e.name;
      }
      // The impression event is expected in both rounds, even when no video can be shown. Only the
      // Collectable claim reports a click as well, and it does so first.
      std::vector<std::string> want{"rw_ad_impression"};
      if (std::string(c.kind) == "Collectable") want.insert(want.begin(), "RW_Claim3X_Clicked");
      EXPECT_EQ(names, want);
      if (available) {
        EXPECT_EQ(calls(),
                  std::vector<std::string>{"ads.showRewarded(" + std::string(c.kind) + ")"});
        EXPECT_TRUE(popUpsClosed());
      } else {
        // No video: the notice flashes and the panel that asked stays usable.
        EXPECT_TRUE(calls().empty());
        EXPECT_TRUE(popUpsOpen());
        EXPECT_TRUE(bh().noAdsAvailableObject->activeSelf());
      }
      AdController::isShowingRewarded = false;  // the skipped result is not awaited here
      // Delivers the automatic skipped result now and throws its events away, so they are not
      // counted against the next claim.
      sdks.pumpAll();
      fullEvents();
    }
  }
}

// ---------------------------------------------------------------- results

TEST_F(RewardsTest, EachKindPaysAndClosesThePopUpsAsItsRowSays) {
  struct Case {
    const char* kind;
    bool completed;
    std::vector<std::string> events;  // all at the stored level
    bool closes;
  };
  // The two car kinds close the pop-ups whatever the result, while TopUp, AdditionalPeople and
  // X2People close them only when watched, so a skipped offer can be tried again. Naming and
  // capacity leave them alone. A kind the controller does not know must neither report an event
  // nor close anything.
  const Case cases[] = {
      {"GolfCar", true, {"RW_GolfCarClaimed"}, true},
      {"GolfCar", false, {}, true},
      {"GarageCar", true, {"RW_GarageCarClaimed"}, true},
      {"GarageCar", false, {}, true},
      {"TopUp", true, {"RW_TopUp"}, true},
      {"TopUp", false, {}, false},
      {"AdditionalPeople", true, {"RW_AdditionalPeople"}, true},
      {"AdditionalPeople", false, {}, false},
      {"X2People", true, {"RW_X2People"}, true},
      {"X2People", false, {}, false},
      {"WriteCharacterName", true, {"RW_CharacterNamed"}, false},
      {"WriteCharacterName", false, {}, false},
      {"IncrementCapacity", true, {"RW_CapacityUpgraded"}, false},
      {"IncrementCapacity", false, {}, false},
      {"CustomizationItem", true, {}, false},  // not the game controller's kind
      {"", true, {}, false},
      {"Nonsense", false, {}, false},
  };
  store().setInt("Level", 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.completed ? " watched" : " skipped"));
    openPopUps();
    // Setting the kind by hand stands in for the claim, so no video is involved.
    AdController::rewardType = c.kind;
    bh().GiveReward(c.completed);
    std::vector<std::string> names;
    for (auto& e : fullEvents()) {
      names.push_back(e.name);
      EXPECT_EQ(e.level, 7);
    }
    EXPECT_EQ(names, c.events);
    EXPECT_EQ(c.closes ? popUpsClosed() : popUpsOpen(), true);
    // None of these kinds may change the level; the Collectable reward, which does, has its own
    // tests.
    EXPECT_EQ(scene(), "Level 1");
  }
}

TEST_F(RewardsTest, TheTopUpFillsTheBuildingLastEnteredOnlyWhenWatched) {
  GameObject& place = world.createObject("Place");
  auto& building = place.addComponent<ConstructionController>();
  building.neededLevelOfConstructor = 10;
  building.currentLevelOfConstructor = 3;
  level.host->lastEnteredConstruction = &place;
  AdController::rewardType = "TopUp";
  // The skipped result comes first and must leave both the building and the reward kind as they
  // were, since the watched call below relies on the same kind. The building then goes from 3
  // straight to its needed 10.
  bh().GiveReward(false);
  EXPECT_EQ(building.currentLevelOfConstructor, 3);
  bh().GiveReward(true);
  EXPECT_EQ(building.currentLevelOfConstructor, 10);
}

TEST_F(RewardsTest, TheNamingRewardStoresTheTypedNameOnlyWhenWatched) {
  store().setString("PlayerName", "Old");
  store().setString("TempPlayerName", "Bubbles");
  AdController::rewardType = "WriteCharacterName";
  bh().GiveReward(false);
  EXPECT_EQ(store().getString("PlayerName"), "Old");
  EXPECT_EQ(store().getString("TempPlayerName"), "Bubbles");
  // Watched, without a signboard in the scene: the name is still stored.
  bh().GiveReward(true);
  EXPECT_EQ(store().getString("PlayerName"), "Bubbles");
  // The temporary name is emptied, not deleted: the key still exists and holds an empty string.
  EXPECT_TRUE(store().hasKey("TempPlayerName"));
  EXPECT_EQ(store().getString("TempPlayerName"), "");
}

TEST_F(RewardsTest, TheCapacityRewardReportsTheNewLevelBeforeRaisingIt) {
  store().setInt("Level", 3);
  store().setInt("StartCapacityLevel", 4);
  AdController::rewardType = "IncrementCapacity";
  bh().GiveReward(true);
  auto e = fullEvents();
  // Fatal, because the checks below index the first event.
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].name, "RW_CapacityUpgraded");
  EXPECT_EQ(e[0].level, 3);
  // The parameter is the stored capacity level plus one, 4 + 1 = 5, while the event's own level
  // stays the game level, 3.
  EXPECT_EQ(e[0].params, (std::vector<AnalyticsParam>{{"new_level", 5}}));
  EXPECT_EQ(store().getInt("StartCapacityLevel"), 5);
  EXPECT_EQ(priceLabel->text(), "1000");  // the screen shows the next price
  EXPECT_EQ(level.tubController->currentUpperCapacity, 10);
}

// ---------------------------------------------------------------- the multiplier reward

TEST_F(RewardsTest, AWatchedMultiplierVideoPaysTheMultipliedGemsWithTheBurst) {
  store().setInt("Gems", 100);
  store().setInt("Level", 3);  // level 2 has just been completed
  GamePlayPanelController::collectedCollectableInLevel = 7;
  level.completedPanel->setActive(true);
  // The bar has to be shown and run for a frame before the claim, which takes its multiplier from
  // it.
  bh().ShowDynamicBarAfterProgressSlider();
  step();
  ads().setRewardedAvailable(true);
  bh().ClaimCollectableReward();
  // Read after the claim, because the multiplier depends on the bar at that moment. With a
  // multiplier of 3, for example, the 7 gems would become 21 and the balance 121.
  const int multiplied = GamePlayPanelController::bonusCollectableInLevel;
  EXPECT_EQ(multiplied, 7 * barController->rewardMultiplier);
  fullEvents();

  ads().finishRewarded(RewardedResult::Finished);
  step();
  std::vector<std::pair<std::string, int>> got;
  for (auto& e : fullEvents()) got.emplace_back(e.name, e.level);
  // The two events carry different levels: the ad event uses the stored level, 3, and the claim
  // event the level just completed, 2.
  EXPECT_EQ(got,
            (std::vector<std::pair<std::string, int>>{{"rw_ad_completed", 3}, {"RW_Claim3X", 2}}));
  // The store is credited at once, before any gem lands; the label on the screen follows later.
  // Leaving during the animation therefore cannot lose the reward.
  EXPECT_EQ(gems(), 100 + multiplied);
  EXPECT_TRUE(bh().showingGems);
  // Sixteen gems fly from the claim button, spaced apart, under its parent.
  EXPECT_EQ(gemImages(), 16);
  std::vector<Vec3> spots;
  for (GameObject* g : world.objects())
    if (g->name() == "GemImage" && !g->isTemplate()) {
      EXPECT_EQ(g->parent(), claimButton->parent());
      EXPECT_EQ(g->transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
    }
  // From here the checks follow the burst in time: spread out at 0.65 s, label updated by 0.75 s,
  // all gems gone by 1.35 s, still on the old level at 1.85 s and on the next one by 2.15 s. A
  // change to the animation's timing has to keep to these marks.
  play(0.65f);
  for (GameObject* g : world.objects())
    if (g->name() == "GemImage" && !g->isTemplate()) spots.push_back(g->transform().position());
  ASSERT_EQ(spots.size(), 16u);
  for (std::size_t i = 0; i < spots.size(); ++i) {
    // Each gem may lie up to 200 from the claim button on either axis, so x runs from 300 to 700
    // and y from 200 to 600.
    EXPECT_LE(std::abs(spots[i].x - 500), 200.0f);
    EXPECT_LE(std::abs(spots[i].y - 400), 200.0f);
    // Compares each gem with the ones before it, which covers all 120 pairs of the 16. The limit
    // of 60 is the same one that CanPlace applies.
    for (std::size_t j = 0; j < i; ++j) EXPECT_GE(mathf::distance(spots[i], spots[j]), 60.0f);
  }
  play(0.1f);
  EXPECT_EQ(balanceLabel->text(), std::to_string(100 + multiplied));
  play(0.6f);
  EXPECT_EQ(gemImages(), 0);  // each is gone once it reaches the balance
  play(0.5f);                 // 1.85 s into the burst
  EXPECT_EQ(scene(), "Level 1");
  play(0.3f);
  EXPECT_EQ(scene(), "Level 3");
  EXPECT_EQ(store().getInt("Gems"), 100 + multiplied);
}

TEST_F(RewardsTest, ASkippedMultiplierVideoCreditsNothingAndGoesOnAtOnce) {
  store().setInt("Gems", 100);
  store().setInt("Level", 2);
  GamePlayPanelController::collectedCollectableInLevel = 9;
  level.completedPanel->setActive(true);
  bh().ShowDynamicBarAfterProgressSlider();
  step();
  ads().setRewardedAvailable(true);
  bh().ClaimCollectableReward();
  fullEvents();
  ads().finishRewarded(RewardedResult::Skipped);
  step();
  // A skipped video reports neither a completion nor a claim.
  EXPECT_TRUE(fullEvents().empty());
  step();
  EXPECT_EQ(scene(), "Level 2");
  // The 9 gems collected in the level are not added here either; the balance stays exactly as it
  // was.
  EXPECT_EQ(gems(), 100);
  EXPECT_EQ(gemImages(), 0);
}

// ---------------------------------------------------------------- the interstitial schedule

TEST_F(RewardsTest, TheGameControllerStartsTheCountdownByTypeAndLevel) {
  struct Case {
    int type, mode1StartLevel, level;
    bool started;
  };
  // With type 1 and a mode-1 level of 5, level 3 is below it and starts the countdown, while level
  // 5 is not and does not. With a mode-1 level of 0, level 2 is not below it either, so the
  // countdown stays off.
  const Case cases[] = {
      {0, 0, 1, false},  // below the interstitial start level (2)
      {0, 0, 2, true},  {0, 0, 7, true},
      {1, 5, 3, true},                     // type 1 below its mode-1 level is timer mode
      {1, 5, 5, false},                    // bonus mode: the bonus walk starts it
      {1, 0, 2, false}, {2, 0, 4, false},  // no schedule
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.mode1StartLevel) + " " +
                 std::to_string(c.level));
    RemoteVariables::showInterstitialType = c.type;
    RemoteVariables::interstitial_mode_1_start_level = c.mode1StartLevel;
    // The flag is static and an earlier case may have set it, so it is cleared before each load.
    AdController::interstatialTimerStarted = false;
    store().setInt("Level", c.level);
    // The scene is "Level 2" in every case; the level that counts is the stored one, written
    // before the load so that the new controller finds it.
    world.scenes().loadScene("Level 2");
    step();
    step();
    EXPECT_EQ(AdController::interstatialTimerStarted, c.started);
  }
}

TEST_F(RewardsTest, EveryLevelChangeShowsAnInterstitialUntilARewardedResult) {
  store().setInt("Level", 3);
  ads().setInterstitialReady(true);
  AdController::canShowInterstitial = true;  // the countdown has run out
  auto shows = [this] {
    // Counting drains the log, so each call reports only what was shown since the previous one.
    int n = 0;
    for (auto& c : sdks.log->drain()) n += c.call == "showInterstitial" ? 1 : 0;
    return n;
  };
  // Two changes in a row without touching the flag show that an interstitial does not use it up.
  for (int change = 0; change < 2; ++change) {
    bh().NextLevel();
    step();
    EXPECT_EQ(shows(), 1) << change;
    EXPECT_EQ(world.time().timeScale, 0.0f);  // game time stands still under it
    ads().dismissInterstitial();
    step();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    store().setInt("Level", store().getInt("Level") + 1);
  }
  // A rewarded video's result clears the flag: the next change shows nothing.
  AdController::rewardType = "GolfCar";
  ads().setRewardedAvailable(true);
  ads().setAutoResult(RewardedResult::Skipped);
  AdController::ShowRewarded(5);
  step();
  EXPECT_FALSE(AdController::canShowInterstitial);
  // The count is ignored; the call only clears the log, so that the final check covers the last
  // level change alone.
  shows();
  bh().NextLevel();
  step();
  EXPECT_EQ(shows(), 0);
}

TEST_F(RewardsTest, BurstSpacingCountsEveryEntryOfTheList) {
  // The list has its full 16 entries from the start, and those not yet placed still sit at zero.
  // They count like any other entry, so nothing closer than 60 to the origin is accepted.
  std::vector<Vec3> list(16, Vec3(0, 0, 0));
  list[3] = Vec3(100, 100, 0);
  // (100, 140, 0) is about 172 from the origin but only 40 from the filled entry, so it is
  // refused. The last candidate differs from zero only in z, which shows that the distance is
  // measured in all three dimensions.
  const std::pair<Vec3, bool> cases[] = {
      {Vec3(59.9f, 0, 0), false},  // too near an entry still at zero
      {Vec3(60, 0, 0), true},      // exactly 60 apart is far enough
      {Vec3(100, 140, 0), false},  // too near a filled entry
      {Vec3(-200, 200, 0), true}, {Vec3(0, 0, 60), true},
  };
  for (auto [candidate, ok] : cases)
    EXPECT_EQ(ButtonHandler::CanPlace(list, candidate), ok)
        << candidate.x << "," << candidate.y << "," << candidate.z;
}

}  // namespace
}  // namespace soak::test
