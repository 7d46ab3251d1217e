#pragma once
// A small level for the game controller's tests: a canvas tagged "GameCanvas"
// with the controller and its panels, a tub on a road follower, a host, a house
// and a main camera with its effect children. Fields are set before the
// objects come alive, as a scene file would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticsClient.h"
#include "flow/ButtonHandler.h"
#include "island/ConstructionController.h"
#include "island/LevelEndPimpController.h"
#include "platform/core/World.h"
#include "platform/sdk/Sdks.h"
#include "platform/spline/SplineFollower.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "runner/TubController.h"
#include "screens/GamePlayPanelController.h"
#include "screens/LevelCompletedPanelController.h"
#include "screens/LevelSliderController.h"
#include "screens/PausePanelController.h"
#include "services/AdController.h"
#include "services/RManager.h"
#include "services/RemoteVariables.h"

namespace soak::test {

/// The objects of one built level.
struct Level {
  GameObject* canvas = nullptr;
  ButtonHandler* controller = nullptr;
  GameObject* startPanel = nullptr;
  GameObject* hud = nullptr;
  TextLabel* hudGems = nullptr;  ///< the label at 0/0/0 of the HUD
  GameObject* pausePanel = nullptr;
  GameObject* gameOverPanel = nullptr;
  GameObject* settingsPanel = nullptr;
  GameObject* completedPanel = nullptr;
  LevelCompletedPanelController* completed = nullptr;
  GameObject* leaderboard = nullptr;
  GameObject* fillPanel = nullptr;
  GameObject* mansionPanel = nullptr;
  GameObject* collectPeoplePanel = nullptr;
  GameObject* reviewTemplate = nullptr;
  GameObject* tub = nullptr;
  TubController* tubController = nullptr;
  SplineFollower* follower = nullptr;
  LevelEndPimpController* host = nullptr;
  GameObject* cameraEffect = nullptr;  ///< child 1 of the main camera
};

/// How the level's controller is set in the scene.
struct LevelSetup {
  bool dontDestroyOnLoad = false;
  bool passLevel = true;
  bool showTapToStartAtEachLevel = false;
};

/// An inactive child; the caller decides when it comes alive.
inline GameObject& child(World& w, GameObject& parent, std::string name, bool active = false) {
  GameObject& g = w.createObject(std::move(name), &parent);
  g.setActive(active);
  return g;
}

/// Builds the level into the active scene of `w` and brings it alive.
inline Level buildLevel(World& w, const LevelSetup& setup = {}) {
  Level l;
  GameObject& road = w.createObject("Road");
  l.follower = &road.addComponent<SplineFollower>();
  l.follower->setFollowSpeed(12);  // the tub stops it when created
  GameObject& tub = w.createObject("Tub", &road);
  tub.setTag("Tub");
  l.tub = &tub;
  l.tubController = &tub.addComponent<TubController>();

  GameObject& host = w.createObject("Host");
  host.setTag("Pimp");
  l.host = &host.addComponent<LevelEndPimpController>();
  l.host->canMove = true;
  GameObject& house = w.createObject("House");
  house.setTag("House");
  house.addComponent<ConstructionController>();
  GameObject& cam = w.createObject("Main Camera");
  cam.setTag("MainCamera");
  child(w, cam, "Effect 0");
  l.cameraEffect = &child(w, cam, "Effect 1");

  GameObject& canvas = w.createObject("GameCanvas");
  canvas.setActive(false);
  canvas.setTag("GameCanvas");
  l.canvas = &canvas;
  canvas.addComponent<AudioSource>();
  ButtonHandler& bh = canvas.addComponent<ButtonHandler>();
  l.controller = &bh;
  bh.collectableKeyName = "Gems";
  bh.dontDestroyOnLoad = setup.dontDestroyOnLoad;
  bh.passLevel = setup.passLevel;
  bh.showTapToStartAtEachLevel = setup.showTapToStartAtEachLevel;

  l.startPanel = &child(w, canvas, "StartPanel");
  l.hud = &child(w, canvas, "GamePlayPanel");
  GameObject& gemGroup = child(w, child(w, *l.hud, "Top", true), "Gems", true);
  l.hudGems = &child(w, gemGroup, "Count", true).addComponent<TextLabel>();
  l.hudGems->setText("0");
  l.hud->addComponent<GamePlayPanelController>();
  l.pausePanel = &child(w, canvas, "PausePanel");
  l.pausePanel->addComponent<PausePanelController>();
  l.gameOverPanel = &child(w, canvas, "GameOverPanel");
  l.settingsPanel = &child(w, canvas, "SettingsPanel");
  l.completedPanel = &child(w, canvas, "LevelCompletedPanel");
  l.completed = &l.completedPanel->addComponent<LevelCompletedPanelController>();
  l.completed->womanImage = &child(w, *l.completedPanel, "WomanImage", true);
  l.completed->dynamicRewardedBar = &child(w, *l.completedPanel, "DynamicRewardedBar");
  l.leaderboard = &child(w, canvas, "Leaderboard");
  l.fillPanel = &child(w, canvas, "FillPeoplePanel");
  l.mansionPanel = &child(w, canvas, "UpgradeMansionPanel");
  l.collectPeoplePanel = &child(w, canvas, "CollectPeoplePanel");
  GameObject& offer = child(w, child(w, *l.collectPeoplePanel, "Frame", true), "Offer", true);
  child(w, offer, "Text", true).addComponent<TextLabel>();

  l.reviewTemplate = &w.createTemplate("ReviewManager");
  l.reviewTemplate->addComponent<RManager>();

  bh.startPanel = l.startPanel;
  bh.gamePlayPanel = l.hud;
  bh.levelCompletedPanel = l.completedPanel;
  bh.leaderboard = l.leaderboard;
  bh.fillPeoplePanel = l.fillPanel;
  bh.upgradeMansionPanel = l.mansionPanel;
  bh.collectPeoplePanel = l.collectPeoplePanel;
  bh.reviewManager = l.reviewTemplate;
  // The private panels are set by name, as a scene file does.
  auto& types = TypeRegistry::global();
  types.add<ButtonHandler>();
  auto setRef = [&](const char* field, GameObject* target) {
    Status s =
        types.setFromScene(bh, field, Value::ofRef(Ref<Object>(static_cast<Object*>(target))));
    EXPECT_TRUE(s) << s.message;
  };
  setRef("pausePanel", l.pausePanel);
  setRef("gameOverPanel", l.gameOverPanel);
  setRef("settingsPanel", l.settingsPanel);

  canvas.setActive(true);
  return l;
}

/// A world with the simulated SDKs and fresh shared state.
class FlowTest : public ::testing::Test {
 protected:
  FlowTest() : sdks(makeSimulatedSdks()) {
    resetShared();
    world.provide<Sdks>(&sdks);
  }
  ~FlowTest() override { resetShared(); }

  static void resetShared() {
    ButtonHandler::instance.reset();
    ButtonHandler::firstStart = true;
    RemoteVariables::resetToDefaults();
    AdController::resetStatics();
    GamePlayPanelController::collectedCollectableInLevel = 0;
    GamePlayPanelController::bonusCollectableInLevel = 0;
    GamePlayPanelController::gameplayActive = false;
    LevelSliderController::value = 0;
    LevelSliderController::maxValue = 0;
  }

  KeyValueStore& store() { return world.system<KeyValueStore>(); }

  /// Runs frames of 1/60 s for `seconds` of real time.
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) world.step(1.0f / 60);
  }

  /// The SDK calls made since the last look, as text.
  std::vector<std::string> calls() { return sdks.log->drainText(); }

  /// "name level" of each analytics event since the last look.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (auto& e : world.system<AnalyticsClient>().drainEvents())
      out.push_back(e.name + " " + std::to_string(e.level));
    return out;
  }

  Sdks sdks;
  World world;
};

}  // namespace soak::test
