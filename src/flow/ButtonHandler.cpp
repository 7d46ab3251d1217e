/*
 * Runs the screen flow through one shared instance: it switches panels, starts, pauses and ends
 * levels, and plays sound and vibration feedback. onCreated settles which instance stays and
 * brings stored progress up to date before onStart picks the first panel. A run goes from
 * StartGame to GameOver, or to LevelCompleted, the money animation and NextLevel. The level number
 * lives in the key-value store; LevelCompleted advances it and NextLevel reads it, so their order
 * matters.
 */
#include "flow/ButtonHandler.h"

#include <charconv>

#include "analytics/AnalyticsClient.h"
#include "flow/LevelScenes.h"
#include "flow/ProgressKeys.h"
#include "flow/StoredProgress.h"
#include "island/ConstructionController.h"
#include "island/LevelEndPimpController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/sdk/Sdks.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"
#include "runner/TubController.h"
#include "screens/CarPanelController.h"
#include "screens/DynamicRewardedBarController.h"
#include "screens/FillPeoplePanelController.h"
#include "screens/GamePlayPanelController.h"
#include "screens/LevelCompletedPanelController.h"
#include "screens/LevelSliderController.h"
#include "screens/UpgradeMansionPanelController.h"
#include "services/AdController.h"
#include "services/RemoteVariables.h"
#include "services/ServicesConfig.h"

namespace soak {

namespace {

// Accepts an unset reference, so the flow methods can switch panels that a scene does not have
// without testing each one.
void show(const Ref<GameObject>& panel, bool on) {
  if (panel) panel->setActive(on);
}

// An unset panel counts as inactive, which makes PauseGame and ResumeGame do nothing when their
// source panel is missing.
bool isActive(const Ref<GameObject>& panel) {
  return panel && panel->activeSelf();
}

/// The label at child path 0/0/0 of `panel`, or null.
TextLabel* labelAt000(const Ref<GameObject>& panel) {
  if (!panel) return nullptr;
  GameObject* g = panel.get();
  // Takes the first child three times and stops at the first missing one, so a change in the
  // panel's hierarchy yields null instead of a wrong access.
  for (int i = 0; i < 3 && g; ++i) g = g->child(0);
  return g ? g->getComponent<TextLabel>() : nullptr;
}

/// A whole decimal number, or 0 for anything else (an empty or broken label).
int parseShownCount(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  // The whole text has to be consumed: "12" gives 12, while "12x", an empty text and a number too
  // large for an int give 0.
  return ec == std::errc() && end == last ? value : 0;
}

}  // namespace

// ---------------------------------------------------------------- engine moments

void ButtonHandler::onCreated() {
  // A second handler removes itself before it touches the store, the frame rate or the audio. An
  // instance already marked for destruction does not count, so its successor can take over.
  if (instance && instance.get() != this && !instance->gameObject().destroyRequested()) {
    world().destroy(gameObject());
    return;
  }
  instance = this;
  if (dontDestroyOnLoad) world().dontDestroyOnLoad(gameObject());
  world().setTargetFrameRate(60);
  ApplySettings();
  // Has to come before onStart, which reads the stored level to choose ads and analytics values
  // that a migration step may reset.
  InitializeProgressStore();
  audioSource = gameObject().getComponent<AudioSource>();
  tub = world().findWithTag("Tub");
  if (Sdks* sdks = world().service<Sdks>(); sdks && sdks->vibration) sdks->vibration->init();
}

void ButtonHandler::onStart() {
  // The start panel needs passLevel, plus either the first start or the setting that asks for a
  // tap at each level. In the other cases the HUD opens directly.
  const bool showStart = passLevel && (firstStart || showTapToStartAtEachLevel);
  show(showStart ? startPanel : gamePlayPanel, true);
  // A level that opens straight on the HUD begins play now, without a tap.
  if (!showStart && passLevel)
    world().system<AnalyticsClient>().levelStarted(
        world().system<KeyValueStore>().getInt(keys::Level, 1));
  if (gamePlayPanel)
    if (auto* hud = gamePlayPanel->getComponent<GamePlayPanelController>())
      hud->AdjustLevelSlider(openLevelSlider);

  const int level = world().system<KeyValueStore>().getInt(keys::Level, 1);
  // The timer starts only in timer mode, from interstitialStartLevel onwards, and when none is
  // running yet. The static flag keeps a handler in a later scene from starting it again.
  if (AdController::timerModeAt(level) && !AdController::interstatialTimerStarted &&
      level >= RemoteVariables::interstitialStartLevel && AdController::instance)
    AdController::instance->StartInterstitialTimer();
}

void ButtonHandler::onApplicationPause(bool paused) {
  // Returning to the application does not resume play; the pause panel stays until ResumeGame.
  // Game time already at zero, as after OpenSettings during a run, means play is held and needs no
  // second pause.
  if (!paused || world().time().timeScale == 0) return;
  // A tub in its bonus phase is left running, so no pause panel appears over it.
  if (tub)
    if (auto* t = tub->getComponent<TubController>(); t && t->onBonus) return;
  PauseGame();
}

// ---------------------------------------------------------------- progress store

void ButtonHandler::ApplySettings() {
  // Only the exact disabled value silences the game, so a missing or unknown setting leaves the
  // sound at full volume.
  const bool silent = world().system<KeyValueStore>().getString(keys::Sound) == keys::kDisabled;
  world().system<AudioSystem>().setMasterVolume(silent ? 0.0f : 1.0f);
}

namespace {

// Writes six arrays of thirteen entries, so their lengths need to stay equal when a construction
// is added. Steps 1.05 and 1.08 both call this; an install below 1.05 runs it twice in one pass
// with the same result.
void islandReset(KeyValueStore& s) {
  ArrayPrefs::setIntArray(s, keys::ConstructionsLevel, std::vector<std::int32_t>(13, 0));
  ArrayPrefs::setIntArray(s, keys::Level1ConstructionsNeed,
                          {20, 15, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ArrayPrefs::setIntArray(s, keys::Level2ConstructionsNeed,
                          {50, 0, 25, 60, 50, 0, 0, 0, 0, 0, 0, 0, 0});
  ArrayPrefs::setIntArray(s, keys::Level3ConstructionsNeed,
                          {70, 30, 40, 70, 0, 50, 50, 0, 0, 0, 0, 0, 0});
  ArrayPrefs::setIntArray(s, keys::Level4ConstructionsNeed,
                          {110, 0, 0, 0, 0, 0, 0, 100, 110, 90, 70, 0, 0});
  ArrayPrefs::setIntArray(s, keys::Level5ConstructionsNeed,
                          {200, 80, 0, 0, 0, 0, 0, 100, 0, 0, 0, 150, 150});
}

}  // namespace

void ButtonHandler::InitializeProgressStore() {
  KeyValueStore& s = world().system<KeyValueStore>();
  // A damaged or hand-edited save is read as far as it can be before any step
  // decides what to reset.
  if (StoredProgress::repairKinds(s, collectableKeyName)) s.save();
  // Every step tests the version read once here, so an old install runs every
  // step above its version in order.
  const float v = s.getFloat(keys::Version);
  // A scene without a gem key has no balance to reset.
  auto resetGems = [&] {
    if (!collectableKeyName.empty()) s.setInt(collectableKeyName, 0);
  };
  // Stamps and saves after each step, so a start that is cut short continues with the first
  // unfinished step. The tests use the same float literals as the stamps, so a stored 1.05f is not
  // below 1.05f and that step does not run again.
  auto done = [&s](float version) {
    s.setFloat(keys::Version, version);
    s.save();
  };
  // A step without data changes still records its version. An install at 1.04 skips the steps up
  // to here and below and runs 1.05 to 1.09 in one pass.
  if (v < 1.00f) done(1.00f);
  if (v < 1.01f) {
    s.deleteKey(keys::PlayerPrefsInitialized);
    s.deleteKey(keys::HighestScore);
    s.deleteKey(keys::collectable);
    ArrayPrefs::setBoolArray(s, keys::OwnedHottubs, {true, false, false, false, false});
    resetGems();
    s.setInt(keys::SelectedHottub, 0);
    s.setInt(keys::Level, 1);
    s.setInt(keys::MarlinLevel, 1);
    s.setString(keys::Vibration, std::string(keys::kEnabled));
    done(1.01f);
  }
  if (v < 1.02f) done(1.02f);
  // Resets the level and gems once more, also for installs that already passed 1.01, and removes
  // the MarlinLevel key which that step created.
  if (v < 1.03f) {
    s.setInt(keys::Level, 1);
    s.setInt(keys::StartCapacityLevel, 1);
    s.setInt(keys::MultiplierLevel, 1);
    s.deleteKey(keys::collectable);
    s.deleteKey(keys::MarlinLevel);
    resetGems();
    done(1.03f);
  }
  if (v < 1.04f) done(1.04f);
  if (v < 1.05f) {
    s.setInt(keys::CharLevel, 0);
    s.setInt(keys::HouseLevel, 1);
    islandReset(s);
    s.setInt(keys::PlayerRank, 500);
    done(1.05f);
  }
  // Creates the name, tutorial, rating and rewarded car entries with their starting values.
  // AppRaterShown is the flag that LevelCompleted later tests before it asks for a rating.
  if (v < 1.06f) {
    s.setInt(keys::MansionPopulation, 0);
    ArrayPrefs::setBool(s, keys::ClickTutorialShown, false);
    ArrayPrefs::setBool(s, keys::TutorialShown, false);
    ArrayPrefs::setBool(s, keys::AppRaterShown, false);
    s.setString(keys::TempPlayerName, "");
    s.setString(keys::PlayerName, "");
    ArrayPrefs::setIntArray(s, keys::RewardedCars, {0, 0, 0, 0});
    done(1.06f);
  }
  if (v < 1.07f) done(1.07f);
  // Repeats the island reset for installs that come from 1.05 to 1.07, which discards their
  // construction levels.
  if (v < 1.08f) {
    islandReset(s);
    done(1.08f);
  }
  // Drops a temporary name that was never taken over and sets up the outfit defaults. The four
  // selected items also appear in the owned list written below; Swimsuit1 is owned in addition but
  // not worn.
  if (v < 1.09f) {
    s.deleteKey(keys::TempPlayerName);
    s.setString(keys::Gender, "Male");
    s.setString(keys::SelectedHat, "Hat0");
    s.setString(keys::SelectedSkin, "Skin0");
    s.setString(keys::SelectedSwimsuit, "Swimsuit0");
    s.setString(keys::SelectedGlasses, "Glasses0");
    for (auto key : {keys::Pet0Name, keys::Pet1Name, keys::Pet2Name, keys::Pet3Name})
      s.setString(key, "");
    ArrayPrefs::setStringArray(
        s, keys::OwnedItems,
        std::vector<std::string>{"Hat0", "Skin0", "Swimsuit0", "Swimsuit1", "Glasses0"});
    done(1.09f);
  }
}

// ---------------------------------------------------------------- level flow

void ButtonHandler::StartGame() {
  // Cleared before the passLevel test, so the gem count of a run starts at zero even in scenes
  // that do not advance levels.
  GamePlayPanelController::collectedCollectableInLevel = 0;
  if (!passLevel) return;
  const int level = world().system<KeyValueStore>().getInt(keys::Level, 1);
  bool loadingLevel = false;
  if (firstStart) {
    // The loading screen already loaded this level's scene.
    firstStart = false;
  } else if (auto scene = storedLevelSceneName(world());
             scene && *scene != world().scenes().activeSceneName()) {
    // The advertisement is requested only on this path, where another scene has to be loaded. A
    // first start, or a level whose scene is already active, goes on without one.
    if (AdController::timerModeAt(level)) AdController::ShowInterstitial();
    world().scenes().loadScene(*scene);
    // The level's own scene reports its start when its play begins, so it goes out once.
    loadingLevel = true;
  }
  // Reported here only when play starts in the present scene. After a load, the new scene's
  // onStart reports it if it opens straight on the HUD, and otherwise its own StartGame does.
  if (!loadingLevel) world().system<AnalyticsClient>().levelStarted(level);
  show(gamePlayPanel, true);
  show(startPanel, false);
  show(levelCompletedPanel, false);
  // The tub was looked up by tag in onCreated. It gets its speed only now, after the start panel
  // is dismissed.
  if (tub)
    if (auto* t = tub->getComponent<TubController>()) {
      if (t->splineFollower) t->splineFollower->setFollowSpeed(RemoteVariables::normalSpeed);
      t->startPanelClosed = true;
      if (RemoteVariables::useNameOnPlayerIngame) t->SetInGamePlayerName();
    }
}

void ButtonHandler::PauseGame() {
  // Only a visible HUD can be paused, so a pause request on the start, settings or game over
  // screen leaves that screen as it is.
  if (!isActive(gamePlayPanel)) return;
  show(gamePlayPanel, false);
  show(pausePanel, true);
}

void ButtonHandler::ResumeGame() {
  // The mirror of PauseGame: without an active pause panel, the HUD is not brought up over another
  // screen.
  if (!isActive(pausePanel)) return;
  show(pausePanel, false);
  show(gamePlayPanel, true);
}

void ButtonHandler::RestartGame() {
  GamePlayPanelController::collectedCollectableInLevel = 0;
  // Reloads the active scene by name. The stored level is not touched, so the same level is played
  // again.
  world().scenes().loadScene(world().scenes().activeSceneName());
  show(gamePlayPanel, true);
  show(gameOverPanel, false);
}

void ButtonHandler::GameOver() {
  world().system<AnalyticsClient>().levelFailed(
      world().system<KeyValueStore>().getInt(keys::Level, 1));
  // The slider value is static and outlives the scene, so it is cleared here and in LevelCompleted
  // before another run begins.
  LevelSliderController::value = 0;
  show(gameOverPanel, true);
  show(gamePlayPanel, false);
}

void ButtonHandler::CompletedLevelEnd() {
  // The closing sequence waits several times, so it runs as a routine and this call returns
  // without waiting for the leaderboard.
  startRoutine(CompletedLevelEndRoutine());
}

Routine ButtonHandler::CompletedLevelEndRoutine() {
  const int level = world().system<KeyValueStore>().getInt(keys::Level, 1);
  // From interstitialStartLevel onwards, a level in bonus mode ends its bonus state here and
  // starts the interstitial interval afresh.
  if (level >= RemoteVariables::interstitialStartLevel && AdController::bonusModeAt(level)) {
    AdController::onBonus = false;
    AdController::ResetInterstitialTimer();
  }
  if (GameObject* host = world().findWithTag("Pimp"))
    if (auto* walk = host->getComponent<LevelEndPimpController>()) walk->canMove = false;
  show(gamePlayPanel, false);
  // The effect is found by position, so it has to stay the second child of the main camera.
  if (GameObject* cam = world().findWithTag("MainCamera"))
    if (GameObject* effect = cam->child(1)) effect->setActive(true);
  // After 1.5 seconds the routine checks every 0.1 seconds until the fill and upgrade panels are
  // closed, then shows the leaderboard. OpenMansionPanel and OpenFillPanel in turn refuse to open
  // once it is active, so the screens do not overlap.
  co_await waitSeconds(1.5f);
  while (isActive(fillPeoplePanel) || isActive(upgradeMansionPanel)) co_await waitSeconds(0.1f);
  show(leaderboard, true);
}

void ButtonHandler::LevelCompleted() {
  if (!passLevel) return;
  KeyValueStore& s = world().system<KeyValueStore>();
  const int level = StoredProgress::level(s);
  const int next = StoredProgress::saturatingAdd(level, 1);
  // Compared with the level about to start: with rateUsLevel at 5, completing level 4 triggers the
  // request. The flag is set even without a review object, so the request is made once at most.
  if (RemoteVariables::rateUsLevel == next && !ArrayPrefs::getBool(s, keys::AppRaterShown)) {
    ArrayPrefs::setBool(s, keys::AppRaterShown, true);
    if (reviewManager) world().instantiate(*reviewManager);
  }
  // Analytics and attribution both use the level just finished, while the store moves on to the
  // next one.
  world().system<AnalyticsClient>().levelCompleted(level);
  LevelSliderController::value = 0;
  show(gamePlayPanel, false);
  show(levelCompletedPanel, true);
  s.setInt(keys::Level, next);
  // Writes out the new level and, when it was set above, the rating flag together.
  s.save();
  if (Sdks* sdks = world().service<Sdks>(); sdks && sdks->attribution) {
    std::string token = world().system<ServicesConfig>().attributionToken(level);
    // A level without a configured token sends no attribution event.
    if (!token.empty()) sdks->attribution->trackEvent(token);
  }
}

void ButtonHandler::StartGameAfterMoneyAnimation() {
  LevelCompletedPanelController* screen =
      levelCompletedPanel ? levelCompletedPanel->getComponent<LevelCompletedPanelController>()
                          : nullptr;
  // The triple claim offer is closed before the animation starts, so it is no longer open while
  // the gems are counted and the next level is prepared.
  if (screen && screen->dynamicRewardedBar)
    if (auto* bar = screen->dynamicRewardedBar->getComponent<DynamicRewardedBarController>())
      bar->CloseClaim3X();
  startRoutine(MoneyAnimationRoutine());
}

Routine ButtonHandler::MoneyAnimationRoutine() {
  auto* screen = levelCompletedPanel
                     ? levelCompletedPanel->getComponent<LevelCompletedPanelController>()
                     : nullptr;
  // A screen that is already showing its gems ends the routine at once, so a repeated press does
  // not add another NextLevel call.
  if (!screen || screen->showingGems) co_return;
  screen->ShowGems();
  // Gives the gem animation 1.5 seconds, since NextLevel may replace the scene.
  co_await waitSeconds(1.5f);
  NextLevel();
}

void ButtonHandler::ShowDynamicBarAfterProgressSlider() {
  if (!levelCompletedPanel) return;
  auto* screen = levelCompletedPanel->getComponent<LevelCompletedPanelController>();
  if (!screen) return;
  // The bar takes the place of the image on the completed screen, so the two are switched
  // together.
  show(screen->dynamicRewardedBar, true);
  show(screen->womanImage, false);
}

void ButtonHandler::NextLevel() {
  if (!passLevel) return;
  // On the very first start the right scene is already loaded, so the flag is used up and nothing
  // else happens.
  if (firstStart) {
    firstStart = false;
    return;
  }
  const int level = StoredProgress::level(world().system<KeyValueStore>());
  // LevelCompleted has already advanced the stored number, so one is subtracted: after finishing
  // level 7 the store holds 8 and the mode of level 7 decides about the advertisement.
  if (AdController::timerModeAt(level - 1)) AdController::ShowInterstitial();
  if (auto scene = storedLevelSceneName(world());
      scene && *scene != world().scenes().activeSceneName())
    world().scenes().loadScene(*scene);
}

void ButtonHandler::UpgradeMansion() {
  // The construction is upgraded before the panels change, and the HUD comes back even when the
  // scene has no house.
  if (GameObject* house = world().findWithTag("House"))
    if (auto* c = house->getComponent<ConstructionController>()) c->UpgradeMansion();
  show(upgradeMansionPanel, false);
  show(gamePlayPanel, true);
}

// ---------------------------------------------------------------- panels

void ButtonHandler::OpenSettings() {
  // The panel to hide is derived from the pressed control: its parent's parent. A settings button
  // therefore has to sit exactly two levels below its panel; with nothing selected, or too few
  // parents, the call does nothing.
  GameObject* pressed = UiSystem::of(world()).selected();
  GameObject* holder = pressed && pressed->parent() ? pressed->parent()->parent() : nullptr;
  if (!holder) return;
  lastPanel = holder;
  // Settings opened during a run hold the run: game time stops until Back shows the
  // HUD again (the HUD runs game time when it becomes active).
  if (holder == gamePlayPanel.get() && holder->activeSelf()) world().setTimeScale(0);
  holder->setActive(false);
  show(settingsPanel, true);
}

void ButtonHandler::Back() {
  // Uses the same two-level rule as OpenSettings to find the panel to close. lastPanel remembers a
  // single step, so this returns to the panel that OpenSettings hid last.
  GameObject* pressed = UiSystem::of(world()).selected();
  GameObject* holder = pressed && pressed->parent() ? pressed->parent()->parent() : nullptr;
  if (!holder) return;
  holder->setActive(false);
  show(lastPanel, true);
}

// This opener and the five below only switch their own panel on; whatever was visible stays
// visible beneath or beside it.
void ButtonHandler::OpenCustomizationPanel() {
  show(customizationPanel, true);
}
void ButtonHandler::OpenNamePanel() {
  show(namingPanel, true);
}
void ButtonHandler::OpenDrivePanel() {
  show(drivePanel, true);
}
void ButtonHandler::Openx2RewardPanel() {
  show(x2rewardPanel, true);
}
void ButtonHandler::OpenPetPanel() {
  show(petPanel, true);
}
void ButtonHandler::OpenYatchPanel() {
  show(yatchPanel, true);
}

void ButtonHandler::OpenCollectPeoplePanel(int count) {
  show(collectPeoplePanel, true);
  // The text depends on the label staying at child path 0/0/0; if it is moved, the panel still
  // opens but keeps its old text.
  if (TextLabel* label = labelAt000(collectPeoplePanel))
    label->setText("GET EXTRA " + std::to_string(count) + " PEOPLE");
}

void ButtonHandler::OpenMansionPanel(int mansionIndex) {
  // The leaderboard closes the level, so a construction reached late no longer opens a panel over
  // it.
  if (isActive(leaderboard) || !upgradeMansionPanel) return;
  upgradeMansionPanel->setActive(true);
  if (auto* p = upgradeMansionPanel->getComponent<UpgradeMansionPanelController>())
    p->OpenCorrectMansionImage(mansionIndex);
}

void ButtonHandler::OpenFillPanel(std::string placeName, std::string remainingAmount) {
  // Same rule as in OpenMansionPanel, because CompletedLevelEndRoutine checks this panel only
  // until the leaderboard appears.
  if (isActive(leaderboard) || !fillPeoplePanel) return;
  fillPeoplePanel->setActive(true);
  if (auto* p = fillPeoplePanel->getComponent<FillPeoplePanelController>())
    p->OpenFillPeoplePanel(std::move(placeName), std::move(remainingAmount));
}

void ButtonHandler::OpenCarPanel(int carIndex) {
  if (!carPanel) return;
  carPanel->setActive(true);
  if (auto* p = carPanel->getComponent<CarPanelController>()) p->ChangeCarImage(carIndex);
}

void ButtonHandler::ClosePopUpPanels() {
  // The list holds pointers, so the Refs themselves are not copied. The mansion, naming, pet and
  // customization panels are not in it and stay as they are.
  for (auto* panel :
       {&fillPeoplePanel, &yatchPanel, &carPanel, &collectPeoplePanel, &drivePanel, &x2rewardPanel})
    show(*panel, false);
}

// ---------------------------------------------------------------- feedback

namespace {

Vibration* enabledVibration(World& world) {
  // Read from the store at each call, so a changed setting applies to the next vibration. Only the
  // exact enabled value allows it, whereas sound stays on unless it is exactly disabled.
  if (world.system<KeyValueStore>().getString(keys::Vibration) != keys::kEnabled) return nullptr;
  Sdks* sdks = world.service<Sdks>();
  return sdks ? sdks->vibration.get() : nullptr;
}

}  // namespace

void ButtonHandler::VibratePop() {
  if (Vibration* v = enabledVibration(world())) v->pop();
}
void ButtonHandler::Vibrate() {
  if (Vibration* v = enabledVibration(world())) v->vibrate();
}
void ButtonHandler::VibratePeek() {
  if (Vibration* v = enabledVibration(world())) v->peek();
}
void ButtonHandler::VibrateNope() {
  if (Vibration* v = enabledVibration(world())) v->nope();
}

void ButtonHandler::PlaySound(int index) {
  // Tests for a negative index before the cast to an unsigned type, so an index out of range is
  // ignored rather than read.
  if (!audioSource || index < 0 || static_cast<std::size_t>(index) >= sounds.size()) return;
  // A slot can be empty, because setSoundNames keeps unnamed entries as null; such an index plays
  // nothing.
  if (sounds[static_cast<std::size_t>(index)])
    audioSource->playOneShot(sounds[static_cast<std::size_t>(index)]);
}

void ButtonHandler::CollectGemWithoutImage(int gemAmount) {
  // The label's own text serves as the running total: "12" and 5 gems give "17", while an
  // unreadable text counts as 0 and gives "5".
  if (TextLabel* label = labelAt000(gamePlayPanel))
    label->setText(
        std::to_string(StoredProgress::saturatingAdd(parseShownCount(label->text()), gemAmount)));
  // Counted apart from the label, so the level's total stays right when the HUD has no label.
  // Nothing is written to the store here.
  int& collected = GamePlayPanelController::collectedCollectableInLevel;
  collected = StoredProgress::saturatingAdd(collected, gemAmount);
}

// ---------------------------------------------------------------- reflection

namespace {

// A scene names its shared sounds; the front end finds the samples by name. The
// length only tells how long a clip counts as playing, which nobody asks of
// these one-shots, so every named clip counts as a short effect.
constexpr float kSoundEffectLength = 0.5f;

std::vector<std::string> soundNames(const ButtonHandler& bh) {
  std::vector<std::string> names;
  // An empty slot becomes an empty name, so each later sound keeps its index when the list is
  // written and read back.
  for (const auto& clip : bh.sounds) names.push_back(clip ? clip->name() : std::string());
  return names;
}

void setSoundNames(ButtonHandler& bh, const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<const AudioClip>> clips;
  // The reverse of soundNames: an empty name becomes a null clip instead of being dropped, since
  // PlaySound addresses clips by position.
  for (const auto& name : names)
    clips.push_back(name.empty() ? nullptr : std::make_shared<AudioClip>(name, kSoundEffectLength));
  bh.sounds = std::move(clips);
}

}  // namespace

// Registers fields and operations under string names, which have to stay in step with whatever
// looks them up. The sounds go through a property with a getter and setter, because they are held
// as clip objects but exposed as names.
void ButtonHandler::reflect(TypeBuilder<ButtonHandler>& t) {
  t.field("noAdsAvailableObject", &ButtonHandler::noAdsAvailableObject)
      .field("lastPanel", &ButtonHandler::lastPanel, Access::Private)
      .staticField("instance", &ButtonHandler::instance)
      .staticField("firstStart", &ButtonHandler::firstStart)
      .field("pausePanel", &ButtonHandler::pausePanel, Access::SceneSet)
      .field("startPanel", &ButtonHandler::startPanel)
      .field("settingsPanel", &ButtonHandler::settingsPanel, Access::SceneSet)
      .field("gamePlayPanel", &ButtonHandler::gamePlayPanel)
      .field("gameOverPanel", &ButtonHandler::gameOverPanel, Access::SceneSet)
      .field("namingPanel", &ButtonHandler::namingPanel, Access::SceneSet)
      .field("claim3XButton", &ButtonHandler::claim3XButton, Access::SceneSet)
      .field("drivePanel", &ButtonHandler::drivePanel)
      .field("collectPeoplePanel", &ButtonHandler::collectPeoplePanel)
      .field("yatchPanel", &ButtonHandler::yatchPanel)
      .field("carPanel", &ButtonHandler::carPanel)
      .field("fillPeoplePanel", &ButtonHandler::fillPeoplePanel)
      .field("x2rewardPanel", &ButtonHandler::x2rewardPanel)
      .field("petPanel", &ButtonHandler::petPanel)
      .field("upgradeMansionPanel", &ButtonHandler::upgradeMansionPanel)
      .field("customizationPanel", &ButtonHandler::customizationPanel)
      .field("leaderboard", &ButtonHandler::leaderboard)
      .field("joystick", &ButtonHandler::joystick)
      .field("levelCompletedPanel", &ButtonHandler::levelCompletedPanel)
      .field("reviewManager", &ButtonHandler::reviewManager)
      .field("gemImageTemplate", &ButtonHandler::gemImageTemplate)
      .field("dontDestroyOnLoad", &ButtonHandler::dontDestroyOnLoad)
      .field("passLevel", &ButtonHandler::passLevel)
      .field("activateCollectable", &ButtonHandler::activateCollectable)
      .field("showingGems", &ButtonHandler::showingGems)
      .field("collectableKeyName", &ButtonHandler::collectableKeyName)
      .field("showTapToStartAtEachLevel", &ButtonHandler::showTapToStartAtEachLevel)
      .field("openLevelSlider", &ButtonHandler::openLevelSlider)
      .property<std::vector<std::string>>("sounds", soundNames, setSoundNames)
      .field("audioSource", &ButtonHandler::audioSource)
      .field("tub", &ButtonHandler::tub)
      .op("ApplySettings", &ButtonHandler::ApplySettings)
      .op("InitializeProgressStore", &ButtonHandler::InitializeProgressStore)
      .op("StartGame", &ButtonHandler::StartGame)
      .op("PauseGame", &ButtonHandler::PauseGame)
      .op("ResumeGame", &ButtonHandler::ResumeGame)
      .op("RestartGame", &ButtonHandler::RestartGame)
      .op("GameOver", &ButtonHandler::GameOver)
      .op("CompletedLevelEnd", &ButtonHandler::CompletedLevelEnd)
      .op("LevelCompleted", &ButtonHandler::LevelCompleted)
      .op("StartGameAfterMoneyAnimation", &ButtonHandler::StartGameAfterMoneyAnimation)
      .op("ShowDynamicBarAfterProgressSlider", &ButtonHandler::ShowDynamicBarAfterProgressSlider)
      .op("NextLevel", &ButtonHandler::NextLevel)
      .op("UpgradeMansion", &ButtonHandler::UpgradeMansion)
      .op("OpenSettings", &ButtonHandler::OpenSettings)
      .op("Back", &ButtonHandler::Back)
      .op("OpenCustomizationPanel", &ButtonHandler::OpenCustomizationPanel)
      .op("OpenNamePanel", &ButtonHandler::OpenNamePanel)
      .op("OpenDrivePanel", &ButtonHandler::OpenDrivePanel)
      .op("Openx2RewardPanel", &ButtonHandler::Openx2RewardPanel)
      .op("OpenPetPanel", &ButtonHandler::OpenPetPanel)
      .op("OpenYatchPanel", &ButtonHandler::OpenYatchPanel)
      .op("OpenCollectPeoplePanel", &ButtonHandler::OpenCollectPeoplePanel)
      .op("OpenMansionPanel", &ButtonHandler::OpenMansionPanel)
      .op("OpenFillPanel", &ButtonHandler::OpenFillPanel)
      .op("OpenCarPanel", &ButtonHandler::OpenCarPanel)
      .op("ClosePopUpPanels", &ButtonHandler::ClosePopUpPanels)
      .op("VibratePop", &ButtonHandler::VibratePop)
      .op("Vibrate", &ButtonHandler::Vibrate)
      .op("VibratePeek", &ButtonHandler::VibratePeek)
      .op("VibrateNope", &ButtonHandler::VibrateNope)
      .op("PlaySound", &ButtonHandler::PlaySound)
      .op("CollectGemWithoutImage", &ButtonHandler::CollectGemWithoutImage);
  // Passes on the same builder, so the reward entries join the type registered here.
  reflectRewards(t);
}

}  // namespace soak
