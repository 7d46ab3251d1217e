/*
 * Drives a ButtonHandler through whole levels built by the flow fixture and checks what the player
 * and the services would see: which panels are up, which scene is active, what is stored and which
 * events and calls went out. Scene loads asked for by a test take effect during a world step, so
 * the tests step a frame before looking at the new scene. The handler's instance and firstStart,
 * the collected gem count and the slider value are static, so they outlive a scene and some tests
 * set them by hand. events() and calls() hand over what has gathered since they were last read, so
 * a bare call discards earlier entries.
 */
#include <map>

#include "FlowFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/ui/UiSystem.h"
#include "services/ServicesConfig.h"

namespace soak::test {
namespace {

constexpr float kHandlerFrame = 1.0f / 60;

// Holds the fake build and the most recently built level. A load through makeBuild replaces
// `level` as a whole, so a pointer copied from it before a load belongs to the old scene, while
// reading through `level` afterwards gives the new one.
class ButtonHandlerTest : public FlowTest {
 protected:
  /// A build of "Controller Level", "Menu" and three level scenes built alike;
  /// `level` is the one loaded last, `loads` counts the loads of each scene.
  void makeBuild(LevelSetup setup = {}) {
    world.scenes().addScene("Controller Level", nullptr);
    world.scenes().addScene("Menu", nullptr);
    for (int i = 1; i <= 3; ++i) {
      std::string name = "Level " + std::to_string(i);
      // The loader runs long after makeBuild has returned, so name and setup are captured by
      // value. The fixture itself is captured by pointer and must outlive the world's scenes.
      world.scenes().addScene(name, [this, name, setup](World& w) {
        ++loads[name];
        level = buildLevel(w, setup);
      });
    }
  }
  /// Starts the app in `scene` and runs its first frame.
  void open(const std::string& scene, LevelSetup setup = {}) {
    makeBuild(setup);
    world.loadSceneNow(scene);
    world.step(kHandlerFrame);
  }
  std::string scene() const { return world.scenes().activeSceneName(); }
  // Looks the instance up afresh on each call, so it follows a change of controller after a load.
  // It needs a live instance.
  ButtonHandler& bh() { return *ButtonHandler::instance; }

  Level level;
  // Counts runs of the loaders registered by makeBuild. A test that swaps a loader with setScene
  // leaves that scene uncounted.
  std::map<std::string, int> loads;
};

// ---------------------------------------------------------------- single instance

TEST_F(ButtonHandlerTest, ASecondControllerRemovesItself) {
  Level first = buildLevel(world);
  GameObject& other = world.createObject("Other canvas");
  other.addComponent<ButtonHandler>();
  // The handle is taken before the step because the object is destroyed during it. Afterwards the
  // reference `other` must not be used, while the handle simply turns false.
  Ref<GameObject> otherRef(other);
  world.step(kHandlerFrame);
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(ButtonHandler::instance.get(), first.controller);
}

TEST_F(ButtonHandlerTest, ASurvivingControllerKeepsItsPlaceAcrossLoads) {
  open("Level 1", {.dontDestroyOnLoad = true});
  // A raw pointer is enough here because this controller is expected to live through the load. The
  // test without survival needs a handle instead.
  ButtonHandler* first = &bh();
  EXPECT_EQ(first->tub.get(), level.tub);
  world.scenes().loadScene("Level 2");
  world.step(kHandlerFrame);
  EXPECT_EQ(scene(), "Level 2");
  EXPECT_EQ(ButtonHandler::instance.get(), first);
  // Level 2 is built by the same buildLevel as Level 1, so a second canvas left behind would make
  // this 2.
  EXPECT_EQ(world.findAllWithTag("GameCanvas").size(), 1u);
}

TEST_F(ButtonHandlerTest, WithoutSurvivalEachLevelSceneBringsItsOwnController) {
  open("Level 1");
  // A handle, not an address: a new controller may be built where the old one was freed.
  const Ref<ButtonHandler> first(&bh());
  world.scenes().loadScene("Level 2");
  world.step(kHandlerFrame);
  ASSERT_TRUE(ButtonHandler::instance);
  EXPECT_FALSE(first) << "the first level's controller went with its scene";
  // By now `level` describes Level 2, so these two checks compare the handler with the new scene's
  // controller and tub, not with the first ones.
  EXPECT_EQ(ButtonHandler::instance.get(), level.controller);
  EXPECT_EQ(bh().tub.get(), level.tub);
}

// ---------------------------------------------------------------- starting and advancing

TEST_F(ButtonHandlerTest, TheFirstLevelOfARunWaitsOnTheStartPanel) {
  open("Level 1");
  EXPECT_TRUE(level.startPanel->activeSelf());
  EXPECT_FALSE(level.hud->activeSelf());
  EXPECT_EQ(level.follower->followSpeed(), 0);
  EXPECT_EQ(world.time().targetFrameRate, 60);
}

TEST_F(ButtonHandlerTest, LaterLevelsGoStraightToPlayUnlessTapToStartIsSet) {
  // Must come before open, because the choice between the start panel and the HUD has already been
  // made when open returns.
  ButtonHandler::firstStart = false;
  open("Level 1");
  EXPECT_FALSE(level.startPanel->activeSelf());
  EXPECT_TRUE(level.hud->activeSelf());
  EXPECT_EQ(level.follower->followSpeed(), 35);  // the HUD sets the standing tub going

  // Replaces the loader that makeBuild registered, so that just Level 2 asks for a tap although
  // firstStart is already false.
  world.scenes().setScene(
      "Level 2", [this](World& w) { level = buildLevel(w, {.showTapToStartAtEachLevel = true}); });
  world.scenes().loadScene("Level 2");
  world.step(kHandlerFrame);  // loads at the end of the frame
  world.step(kHandlerFrame);  // the new scene's first frame
  EXPECT_TRUE(level.startPanel->activeSelf());
  EXPECT_FALSE(level.hud->activeSelf());
}

TEST_F(ButtonHandlerTest, TheFirstStartPlaysTheSceneAlreadyShown) {
  open("Level 1");
  // The stored level and the shown scene disagree on purpose. The first start keeps the scene and
  // reports the stored number, hence "level_started 2" while Level 1 stays active.
  store().setInt("Level", 2);  // the loading screen chose this scene for another level
  // A leftover count from earlier play, which StartGame has to bring back to 0.
  GamePlayPanelController::collectedCollectableInLevel = 9;
  bh().StartGame();
  world.step(kHandlerFrame);
  EXPECT_EQ(scene(), "Level 1");
  EXPECT_FALSE(ButtonHandler::firstStart);
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, 0);
  EXPECT_EQ(events(), std::vector<std::string>{"level_started 2"});
  EXPECT_TRUE(level.hud->activeSelf());
  EXPECT_FALSE(level.startPanel->activeSelf());
  EXPECT_FALSE(level.completedPanel->activeSelf());
  EXPECT_EQ(level.follower->followSpeed(), 35);
  EXPECT_TRUE(level.tubController->startPanelClosed);
}

TEST_F(ButtonHandlerTest, LaterStartsLoadOnlyWhenTheSceneIsNotTheLevels) {
  open("Level 1");
  bh().StartGame();
  // Changed between the two starts so that the second one leaves a trace: the speed goes to 50
  // although no scene is loaded.
  RemoteVariables::normalSpeed = 50;
  bh().StartGame();  // "Level" 1 is this scene: nothing loads
  world.step(kHandlerFrame);
  EXPECT_EQ(loads["Level 1"], 1);
  EXPECT_EQ(level.follower->followSpeed(), 50);
  // Level numbers run on past the three scenes of the build, so the scene name and the stored
  // number differ here: scene "Level 3" is played as level 6.
  store().setInt("Level", 6);  // scene 3
  bh().StartGame();
  world.step(kHandlerFrame);
  EXPECT_EQ(scene(), "Level 3");
  // The loaded scene opens on the HUD and reports the start itself, once.
  world.step(kHandlerFrame);
  // The two entries for level 1 come from the first two StartGame calls. The third call loads a
  // scene and leaves the report to it; if both reported, "level_started 6" would appear twice.
  EXPECT_EQ(events(),
            (std::vector<std::string>{"level_started 1", "level_started 1", "level_started 6"}));
}

TEST_F(ButtonHandlerTest, EveryLevelThatBeginsPlayReportsItsStartOnce) {
  // The first level starts from the start panel's tap.
  open("Level 1");
  EXPECT_TRUE(events().empty());
  bh().StartGame();
  EXPECT_EQ(events(), std::vector<std::string>{"level_started 1"});
  // The next level opens straight on the HUD and reports its own start.
  store().setInt("Level", 2);
  // The start panel's StartGame has already cleared firstStart, yet the stored level must be set
  // before this call, since NextLevel picks its scene from it.
  bh().NextLevel();  // the first of the run only clears firstStart
  bh().NextLevel();
  // Two frames are needed: the load happens at the end of the first, and the new scene opens its
  // HUD and reports its start in the second.
  world.step(kHandlerFrame);
  world.step(kHandlerFrame);
  EXPECT_EQ(scene(), "Level 2");
  EXPECT_TRUE(level.hud->activeSelf());
  EXPECT_EQ(events(), std::vector<std::string>{"level_started 2"});
  // A retry plays the level again from its start.
  bh().GameOver();
  bh().RestartGame();
  world.step(kHandlerFrame);
  world.step(kHandlerFrame);
  EXPECT_EQ(events(), (std::vector<std::string>{"level_failed 2", "level_started 2"}));
  // Levels that cannot be passed never begin play.
  world.scenes().setScene("Level 3", [this](World& w) { level = buildLevel(w, {.passLevel = false}); });
  store().setInt("Level", 3);
  world.scenes().loadScene("Level 3");
  world.step(kHandlerFrame);
  world.step(kHandlerFrame);
  EXPECT_TRUE(level.hud->activeSelf());
  EXPECT_TRUE(events().empty());
}

TEST_F(ButtonHandlerTest, TheFirstNextLevelOfARunOnlyClearsFirstStart) {
  open("Level 1");
  // Makes Level 2 the wanted scene from the start, so staying on Level 1 after the first call is
  // due to firstStart and not to a lack of anything to load.
  store().setInt("Level", 2);
  bh().NextLevel();
  world.step(kHandlerFrame);
  EXPECT_EQ(scene(), "Level 1");
  EXPECT_FALSE(ButtonHandler::firstStart);
  bh().NextLevel();
  world.step(kHandlerFrame);
  EXPECT_EQ(scene(), "Level 2");
  bh().NextLevel();  // already the level's scene
  world.step(kHandlerFrame);
  EXPECT_EQ(loads["Level 2"], 1);
}

TEST_F(ButtonHandlerTest, WhenLevelsCannotBePassedNothingStartsEndsOrAdvances) {
  open("Level 1", {.passLevel = false});
  EXPECT_FALSE(level.startPanel->activeSelf());  // no start panel to tap
  // With firstStart cleared and level 2 stored, StartGame and NextLevel would normally load Level
  // 2. That leaves passLevel as the reason why nothing happens.
  ButtonHandler::firstStart = false;
  store().setInt("Level", 2);
  GamePlayPanelController::collectedCollectableInLevel = 4;
  bh().StartGame();
  bh().NextLevel();
  bh().LevelCompleted();
  world.step(kHandlerFrame);
  // The gem count is the exception: it is cleared even though no level starts.
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, 0);
  EXPECT_EQ(scene(), "Level 1");
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(store().getInt("Level"), 2);
  EXPECT_FALSE(level.completedPanel->activeSelf());
  EXPECT_FALSE(level.tubController->startPanelClosed);
}

TEST_F(ButtonHandlerTest, AFailedLevelReportsAndRetriesTheSameScene) {
  // The scene is Level 2 while the stored level is still 1. The failure is therefore reported as
  // level 1, and the retry has to reload the active scene rather than the one that belongs to the
  // stored number.
  open("Level 2");
  bh().StartGame();
  events();
  // Two leftovers cleared at different moments: GameOver resets the slider value, and RestartGame
  // resets the gem count at once, before the reload takes place in the next step.
  LevelSliderController::value = 40;
  GamePlayPanelController::collectedCollectableInLevel = 3;
  bh().GameOver();
  EXPECT_EQ(events(), std::vector<std::string>{"level_failed 1"});
  EXPECT_EQ(LevelSliderController::value, 0);
  EXPECT_TRUE(level.gameOverPanel->activeSelf());
  EXPECT_FALSE(level.hud->activeSelf());
  bh().RestartGame();
  EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, 0);
  world.step(kHandlerFrame);
  EXPECT_EQ(scene(), "Level 2");
  EXPECT_EQ(loads["Level 2"], 2);
}

// ---------------------------------------------------------------- completing

TEST_F(ButtonHandlerTest, CompletingReportsTheFinishedLevelAndStoresTheNext) {
  open("Level 1");
  bh().StartGame();
  // Discards the start event, so the next read holds nothing but the completion.
  events();
  LevelSliderController::value = 12;
  bh().LevelCompleted();
  EXPECT_EQ(events(), std::vector<std::string>{"level_completed 1"});
  EXPECT_EQ(store().getInt("Level"), 2);
  // The next level must be written out within LevelCompleted itself, so that progress is kept even
  // if the app closes right afterwards.
  EXPECT_FALSE(store().hasUnsavedChanges());
  EXPECT_EQ(LevelSliderController::value, 0);
  EXPECT_FALSE(level.hud->activeSelf());
  EXPECT_TRUE(level.completedPanel->activeSelf());
}

TEST_F(ButtonHandlerTest, MilestoneLevelsSendTheirAttributionTokens) {
  ServicesConfig& config = world.system<ServicesConfig>();
  // The path is relative, so the test has to run from the directory that contains src/content.
  ASSERT_TRUE(config.open("src/content"));
  open("Level 1");
  // Marks the review prompt as already shown. Otherwise completing level 1 would add review calls
  // to the list compared below.
  ArrayPrefs::setBool(store(), "AppRaterShown", true);
  std::vector<std::string> tokens;
  for (int milestone : {10, 20, 30, 40, 50}) tokens.push_back(config.attributionToken(milestone));
  // std::unique drops only neighbouring duplicates, so the tokens have to be sorted first for the
  // check to find any two that are equal.
  std::sort(tokens.begin(), tokens.end());
  EXPECT_EQ(std::unique(tokens.begin(), tokens.end()), tokens.end()) << "five different tokens";
  calls();
  // Milestones are mixed with their neighbours and with 60, a multiple of ten past the last
  // milestone. For 10 one call with its token is expected; for 9, 11, 51 and 60 the token is empty
  // and no call may go out.
  for (int finished : {1, 9, 10, 11, 20, 30, 40, 50, 51, 60}) {
    store().setInt("Level", finished);
    bh().LevelCompleted();
    EXPECT_EQ(events(), std::vector<std::string>{"level_completed " + std::to_string(finished)});
    EXPECT_EQ(store().getInt("Level"), finished + 1);
    std::string token = config.attributionToken(finished);
    std::vector<std::string> want;
    if (!token.empty()) want.push_back("attribution.trackEvent(" + token + ")");
    EXPECT_EQ(calls(), want) << finished;
    EXPECT_EQ(!token.empty(), finished % 10 == 0 && finished <= 50) << finished;
  }
}

TEST_F(ButtonHandlerTest, TheReviewPromptComesOnceAtItsLevel) {
  open("Level 1");
  // Templates are skipped because the world's object list can hold a template of the same name,
  // which is not a prompt on screen.
  auto prompts = [this] {
    int n = 0;
    for (GameObject* g : world.objects())
      if (g->name() == "ReviewManager" && !g->isTemplate()) ++n;
    return n;
  };
  store().setInt("Level", 2);  // rateUsLevel 2 wants the completion of level 1
  bh().LevelCompleted();
  EXPECT_EQ(prompts(), 0);
  EXPECT_FALSE(ArrayPrefs::getBool(store(), "AppRaterShown"));
  store().setInt("Level", 1);
  bh().LevelCompleted();
  EXPECT_EQ(prompts(), 1);
  EXPECT_TRUE(ArrayPrefs::getBool(store(), "AppRaterShown"));
  // Gives the services four rounds of pumping and stepping, so that a reply from one round can
  // lead to a call in the next. rfind with position 0 tests for the prefix "review.", and reading
  // calls() also empties the list for the next use.
  auto reviewCalls = [this] {
    for (int i = 0; i < 4; ++i) {
      sdks.pumpAll();
      world.step(kHandlerFrame);
    }
    int n = 0;
    for (const std::string& c : calls()) n += c.rfind("review.", 0) == 0 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(reviewCalls(), 2);  // the store's review flow is requested and launched
  // Puts the stored level back to the prompting one, so AppRaterShown is what holds back a second
  // prompt. The count stays at 1 because the first prompt object is still in the world.
  store().setInt("Level", 1);
  bh().LevelCompleted();
  EXPECT_EQ(prompts(), 1);
  EXPECT_EQ(reviewCalls(), 0);
}

TEST_F(ButtonHandlerTest, TheLevelEndStopsTheHostAndShowsTheLeaderboardAfterAPause) {
  open("Level 1");
  bh().StartGame();
  bh().CompletedLevelEnd();
  EXPECT_FALSE(level.host->canMove);
  EXPECT_FALSE(level.hud->activeSelf());
  EXPECT_TRUE(level.cameraEffect->activeSelf());
  // Brackets the pause: the leaderboard is still hidden after 1.4 seconds and must be up by 1.6.
  run(1.4f);
  EXPECT_FALSE(level.leaderboard->activeSelf());
  run(0.2f);
  EXPECT_TRUE(level.leaderboard->activeSelf());
}

TEST_F(ButtonHandlerTest, TheLeaderboardWaitsForAnOpenIslandPanel) {
  for (bool fill : {true, false}) {
    // Both rounds share one world. The old instance is let go and the scene list emptied, so that
    // open can register the same scene names again and build a fresh controller.
    ButtonHandler::instance.reset();
    world.scenes() = SceneManager();
    loads.clear();
    open("Level 1");
    GameObject* panel = fill ? level.fillPanel : level.mansionPanel;
    panel->setActive(true);
    bh().CompletedLevelEnd();
    // Well past the normal pause of about 1.5 seconds, so the open panel is what keeps the
    // leaderboard back. Once it closes, 0.1 seconds are enough, which shows that the pause does
    // not start over.
    run(3.0f);
    EXPECT_FALSE(level.leaderboard->activeSelf()) << fill;
    panel->setActive(false);
    run(0.1f);
    EXPECT_TRUE(level.leaderboard->activeSelf()) << fill;
  }
}

TEST_F(ButtonHandlerTest, NoThanksBurstsTheGemsOnceThenLoadsTheNextLevel) {
  open("Level 1");
  // Also clears firstStart. Without this, the move to the next level at the end would be the first
  // of the run and would stay on Level 1.
  bh().StartGame();
  bh().LevelCompleted();  // "Level" is 2 now
  bh().ShowDynamicBarAfterProgressSlider();
  EXPECT_TRUE(level.completed->dynamicRewardedBar->activeSelf());
  EXPECT_FALSE(level.completed->womanImage->activeSelf());
  bh().StartGameAfterMoneyAnimation();
  EXPECT_TRUE(level.completed->showingGems);
  bh().StartGameAfterMoneyAnimation();  // a second press starts nothing more
  run(1.4f);
  EXPECT_EQ(scene(), "Level 1");
  run(0.2f);
  EXPECT_EQ(scene(), "Level 2");
  run(2.0f);
  EXPECT_EQ(loads["Level 2"], 1);
}

// ---------------------------------------------------------------- pausing

TEST_F(ButtonHandlerTest, GoingToTheBackgroundPausesOnlyARunningLevel) {
  struct Case {
    const char* name;
    bool startLevel;  // else the start panel is still up
    bool onBonus;
    bool timeStopped;
    bool pauses;
  };
  for (Case c :
       {Case{"playing", true, false, false, true}, Case{"bonus walk", true, true, false, false},
        Case{"time already stopped", true, false, true, false},
        Case{"HUD hidden", false, false, false, false}}) {
    ButtonHandler::instance.reset();
    // StartGame in the case before cleared this flag. Left false, the level would open straight on
    // the HUD and the "HUD hidden" case could not be set up.
    ButtonHandler::firstStart = true;
    world.scenes() = SceneManager();
    open("Level 1");
    if (c.startLevel) bh().StartGame();
    // The bonus flag and the stopped time are set after StartGame, so that each case differs from
    // "playing" in one condition only.
    level.tubController->onBonus = c.onBonus;
    if (c.timeStopped) world.setTimeScale(0);
    world.setApplicationPaused(true);
    EXPECT_EQ(level.pausePanel->activeSelf(), c.pauses) << c.name;
    EXPECT_EQ(level.hud->activeSelf(), c.startLevel && !c.pauses) << c.name;
    // The world carries over to the next case, and a pause leaves its time scale at 0. Both are
    // put back so the next level opens with time running.
    world.setApplicationPaused(false);
    world.setTimeScale(1);
  }
}

TEST_F(ButtonHandlerTest, PauseAndResumeSwapPanelsAndGameTime) {
  open("Level 1");
  bh().ResumeGame();  // nothing is paused
  EXPECT_TRUE(level.startPanel->activeSelf());
  bh().StartGame();
  bh().PauseGame();
  EXPECT_TRUE(level.pausePanel->activeSelf());
  EXPECT_FALSE(level.hud->activeSelf());
  EXPECT_EQ(world.time().timeScale, 0);
  bh().PauseGame();  // already paused
  EXPECT_TRUE(level.pausePanel->activeSelf());
  bh().ResumeGame();
  EXPECT_FALSE(level.pausePanel->activeSelf());
  EXPECT_TRUE(level.hud->activeSelf());
  EXPECT_EQ(world.time().timeScale, 1);
  world.setApplicationPaused(false);  // coming back pauses nothing
  EXPECT_FALSE(level.pausePanel->activeSelf());
}

// ---------------------------------------------------------------- panels

TEST_F(ButtonHandlerTest, SettingsOpenFromThePressedButtonsPanelAndGoBack) {
  open("Level 1");
  // The button sits two levels below its panel, with a row in between, and so does Back in the
  // settings panel. The handler works out which panel to hide from the selected control's place in
  // the tree.
  GameObject& row = child(world, *level.startPanel, "Buttons", true);
  GameObject& settingsButton = child(world, row, "SettingsButton", true);
  GameObject& back = child(world, child(world, *level.settingsPanel, "Top", true), "Back", true);
  UiSystem& ui = UiSystem::of(world);
  // Stands in for the press: the handler reads the selected control, so it has to be set before
  // OpenSettings or Back is called.
  ui.setSelected(&settingsButton);
  bh().OpenSettings();
  EXPECT_FALSE(level.startPanel->activeSelf());
  EXPECT_TRUE(level.settingsPanel->activeSelf());
  ui.setSelected(&back);
  bh().Back();
  EXPECT_FALSE(level.settingsPanel->activeSelf());
  EXPECT_TRUE(level.startPanel->activeSelf());
}

TEST_F(ButtonHandlerTest, SettingsOpenedDuringARunHoldTheRunUntilBack) {
  open("Level 1");
  bh().StartGame();
  // The HUD's settings button sits in a button row directly on the HUD.
  GameObject& settingsButton =
      child(world, child(world, *level.hud, "Buttons", true), "SettingsButton", true);
  GameObject& back = child(world, child(world, *level.settingsPanel, "Bottom", true), "Back", true);
  UiSystem& ui = UiSystem::of(world);
  ui.setSelected(&settingsButton);
  bh().OpenSettings();
  EXPECT_FALSE(level.hud->activeSelf());
  EXPECT_FALSE(GamePlayPanelController::gameplayActive);
  EXPECT_TRUE(level.settingsPanel->activeSelf());
  EXPECT_EQ(world.time().timeScale, 0);
  // Exact comparison is right here: at time scale 0 each frame adds nothing to game time, so no
  // rounding can creep in.
  const double before = world.time().time;
  run(1);
  EXPECT_EQ(world.time().time, before);  // nothing rides on under the panel
  ui.setSelected(&back);
  bh().Back();
  EXPECT_TRUE(level.hud->activeSelf());
  EXPECT_TRUE(GamePlayPanelController::gameplayActive);
  EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(ButtonHandlerTest, SettingsWithoutAPressedControlOrItsPanelDoNothing) {
  open("Level 1");
  GameObject& lonely = world.createObject("Lonely");
  // Created beside the canvas rather than inside it, so its button has a parent but no panel of
  // the level above that.
  GameObject& shallow = world.createObject("Shallow", level.canvas->parent());
  GameObject& oneUp = child(world, shallow, "Button", true);
  UiSystem& ui = UiSystem::of(world);
  // The three selections cover no control at all, one without a parent and one with too few levels
  // above it. The cast gives the braced list a single element type, which a plain nullptr would
  // prevent.
  for (GameObject* selected : {static_cast<GameObject*>(nullptr), &lonely, &oneUp}) {
    ui.setSelected(selected);
    bh().OpenSettings();
    EXPECT_TRUE(level.startPanel->activeSelf());
    EXPECT_FALSE(level.settingsPanel->activeSelf());
  }
  // Opened by hand, since OpenSettings has just been shown to refuse these selections and Back
  // needs an open panel to leave alone.
  level.settingsPanel->setActive(true);
  for (GameObject* selected : {static_cast<GameObject*>(nullptr), &lonely, &oneUp}) {
    ui.setSelected(selected);
    bh().Back();
    EXPECT_TRUE(level.settingsPanel->activeSelf());
    EXPECT_TRUE(shallow.activeSelf());
  }
}

TEST_F(ButtonHandlerTest, IslandPanelsWaitWhileTheLeaderboardIsUp) {
  open("Level 1");
  level.leaderboard->setActive(true);
  // Requests made while the leaderboard is up are dropped, not queued: after it closes, both
  // panels are asked for again.
  bh().OpenMansionPanel(2);
  bh().OpenFillPanel("Pool", "3/20");
  EXPECT_FALSE(level.mansionPanel->activeSelf());
  EXPECT_FALSE(level.fillPanel->activeSelf());
  level.leaderboard->setActive(false);
  bh().OpenMansionPanel(2);
  bh().OpenFillPanel("Pool", "3/20");
  EXPECT_TRUE(level.mansionPanel->activeSelf());
  EXPECT_TRUE(level.fillPanel->activeSelf());

  bh().OpenCollectPeoplePanel(7);
  EXPECT_TRUE(level.collectPeoplePanel->activeSelf());
  // The label is reached by position, as the first child three levels down, so a change in the
  // order of the panel's children breaks this line.
  auto* label = level.collectPeoplePanel->child(0)->child(0)->child(0)->getComponent<TextLabel>();
  EXPECT_EQ(label->text(), "GET EXTRA 7 PEOPLE");
  bh().ClosePopUpPanels();
  EXPECT_FALSE(level.fillPanel->activeSelf());
  EXPECT_FALSE(level.collectPeoplePanel->activeSelf());
  EXPECT_TRUE(level.mansionPanel->activeSelf());  // not a pop-up that closes
  bh().UpgradeMansion();
  EXPECT_FALSE(level.mansionPanel->activeSelf());
  EXPECT_TRUE(level.hud->activeSelf());
}

// ---------------------------------------------------------------- feedback

TEST_F(ButtonHandlerTest, VibrationsHappenOnlyWhileTheSettingIsEnabled) {
  open("Level 1");
  // Opening the level initialises vibration whatever the setting is. Reading the call here also
  // keeps it out of the lists compared below.
  EXPECT_EQ(calls(), std::vector<std::string>{"vibration.init()"});
  // The empty entry stands for a setting that was never stored, so its key is deleted instead of
  // written. The match is exact and case-sensitive: "enabled" and "On" count as off.
  for (const char* setting : {"", "Disabled", "enabled", "On", "Enabled"}) {
    if (*setting)
      store().setString("Vibration", setting);
    else
      store().deleteKey("Vibration");
    bh().VibratePop();
    bh().Vibrate();
    bh().VibratePeek();
    bh().VibrateNope();
    std::vector<std::string> want;
    if (std::string(setting) == "Enabled")
      want = {"vibration.pop()", "vibration.vibrate()", "vibration.peek()", "vibration.nope()"};
    EXPECT_EQ(calls(), want) << "\"" << setting << "\"";
  }
}

TEST_F(ButtonHandlerTest, SoundsPlayOnceByIndex) {
  open("Level 1");
  bh().sounds = {std::make_shared<AudioClip>("pop", 0.2f),
                 std::make_shared<AudioClip>("coin", 0.3f)};
  // Throws away sounds queued while the level opened, so the next drain holds those of the three
  // calls below.
  world.system<AudioSystem>().drain();
  // Indices start at 0, so 1 is "coin". With two clips, 2 and -1 lie just outside the list and
  // must play nothing.
  bh().PlaySound(1);
  bh().PlaySound(2);
  bh().PlaySound(-1);
  auto played = world.system<AudioSystem>().drain();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "coin");
  EXPECT_TRUE(played[0].oneShot);
}

TEST_F(ButtonHandlerTest, GemsWithoutImageAddToTheShownCountAndTheLevelsGems) {
  open("Level 1");
  struct Case {
    const char* shown;
    const char* after;
  };
  int expectedLevelGems = 0;
  // Text counts as a number only if the whole of it is an integer in range; otherwise the count
  // starts from 0. So "12" gives 17 and "-2" gives 3, while "3x", " 4", "4.5" and the value too
  // large for an int all end at 5.
  for (Case c : {Case{"12", "17"}, Case{"0", "5"}, Case{"-2", "3"}, Case{"", "5"}, Case{"abc", "5"},
                 Case{"3x", "5"}, Case{" 4", "5"}, Case{"4.5", "5"}, Case{"99999999999", "5"}}) {
    level.hudGems->setText(c.shown);
    bh().CollectGemWithoutImage(5);
    // The level's own count grows by 5 each time whatever the label said, reaching 45 after the
    // nine cases, so it cannot be derived from the shown text.
    expectedLevelGems += 5;
    EXPECT_EQ(level.hudGems->text(), c.after) << "\"" << c.shown << "\"";
    EXPECT_EQ(GamePlayPanelController::collectedCollectableInLevel, expectedLevelGems);
  }
}

}  // namespace
}  // namespace soak::test
