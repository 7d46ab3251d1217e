/*
 * Builds a small world in code and lets tests drive it by calling trigger handlers directly and
 * stepping fixed frames. build() wires the game controller and its panels first, then the islands,
 * runs the caller's changes to the store, and only then adds the host, which picks the island to
 * show. Tests next add followers, deliver them to buildings, and read the results from the store,
 * the objects and the drained logs. Static state shared between tests is reset before and after
 * each one. Helpers find parts by child position, so the order in which objects are created
 * matters.
 */
#pragma once
// A small island estate for the level end's tests: the game controller with its HUD
// and island panels, the main camera with its effect children, five islands under
// "EndLevels" laid out by the need tables, the host and its followers.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsClient.h"
#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "island/ConstructionController.h"
#include "island/IslandTypes.h"
#include "island/LevelEndPassengerController.h"
#include "island/LevelEndPimpController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TextLabel3D.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/Sdks.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextLabel.h"
#include "screens/FillPeoplePanelController.h"
#include "screens/GamePlayPanelController.h"
#include "screens/LevelCompletedPanelController.h"
#include "screens/UpgradeMansionPanelController.h"

namespace soak::island {

// The fixed step for the tests, so timings come out the same on each run whatever the speed of the
// machine.
inline constexpr float kFrame = 1.0f / 60.0f;

/// The building types of each island, as the need tables ask for them.
inline const std::vector<std::vector<ConstructionType>> kIslands = {
    {ConstructionType::Pool, ConstructionType::Barbeque},
    {ConstructionType::Barbeque, ConstructionType::Bar, ConstructionType::Sunbed},
    {ConstructionType::Pool, ConstructionType::Barbeque, ConstructionType::Bar,
     ConstructionType::VolleyballCourt, ConstructionType::Tramboline},
    {ConstructionType::Disco, ConstructionType::Cinema, ConstructionType::Hottub,
     ConstructionType::TennisCourt},
    {ConstructionType::Pool, ConstructionType::Disco, ConstructionType::GolfCourse,
     ConstructionType::Heliport},
};

// These values are static and outlive a test's world. Left alone, an unlocked house, an old level
// table or a reference to a destroyed controller would carry over into the next test.
inline void resetIsland() {
  ButtonHandler::instance.reset();
  ButtonHandler::firstStart = true;
  ConstructionController::isHouseActive = false;
  ConstructionController::currentHouseLevel = 0;
  ConstructionController::neededLevels.clear();
  ConstructionController::currentLevels.clear();
  GamePlayPanelController::collectedCollectableInLevel = 0;
}

class IslandTest : public ::testing::Test {
 protected:
  // The reset comes first so that nothing built afterwards sees state from an earlier test. The
  // kits are provided and the island types registered before build() creates its first object.
  IslandTest() : sdks(makeSimulatedSdks()) {
    resetIsland();
    world.provide<Sdks>(&sdks);
    registerIslandTypes(TypeRegistry::global());
  }
  // The body of a destructor runs before the members are destroyed, so the static reference to the
  // controller is dropped while the world still exists.
  ~IslandTest() override { resetIsland(); }

  KeyValueStore& store() { return world.system<KeyValueStore>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  // Rounds to the nearest whole frame. Without the added half, 0.2 s could come out as 11.99
  // frames and be cut to 11 instead of 12.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  GameObject& labelled(const std::string& name, GameObject& parent) {
    GameObject& g = world.createObject(name, &parent);
    world.createObject("Text", &g).addComponent<TextLabel>();
    return g;
  }

  /// Builds the estate; `beforeStart` runs once the store is migrated (the game
  /// controller exists), before the host picks its island.
  template <class F>
  void build(F beforeStart) {
    GameObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    // Four effects, all switched off, so that a test can see which one gets turned on. Tests
    // address them by index, and the one for completing a house is child 3.
    for (int i = 0; i < 4; ++i)
      world.createObject("Effect" + std::to_string(i), &cam).setActive(false);

    GameObject& canvas = world.createObject("GameCanvas");
    // The canvas stays inactive while the controller and its panels are put together. Activating
    // it further down starts the controller with its references and sounds already in place.
    canvas.setActive(false);
    canvas.addComponent<AudioSource>();
    controller = &canvas.addComponent<ButtonHandler>();
    controller->collectableKeyName = "Gems";
    controller->dontDestroyOnLoad = false;
    // The clips are named after their index, so a test can tell from "s8" or "s9" which sound was
    // played.
    for (int i = 0; i < 12; ++i)
      controller->sounds.push_back(std::make_shared<AudioClip>("s" + std::to_string(i), 0.5f));
    hud = &world.createObject("GamePlayPanel", &canvas);
    hud->setActive(false);
    auto& panel = hud->addComponent<GamePlayPanelController>();
    panel.populationCounter = &labelled("PopulationCounter", *hud);
    panel.doneButton = &world.createObject("DoneButton", hud);
    // The pointer has to be the first child of the done button, because tests read it as child 0.
    world.createObject("Pointer", panel.doneButton.get()).setActive(false);
    panel.doneButton->setActive(false);
    controller->gamePlayPanel = hud;
    fill = &world.createObject("FillPeoplePanel", &canvas);
    fill->setActive(false);
    auto& fp = fill->addComponent<FillPeoplePanelController>();
    fp.placeNameObject = &world.createObject("Place", fill);
    fp.placeNameObject->addComponent<TextLabel>();
    fp.fillAmountObject = &world.createObject("Amount", fill);
    fp.fillAmountObject->addComponent<TextLabel>();
    controller->fillPeoplePanel = fill;
    mansion = &world.createObject("UpgradeMansionPanel", &canvas);
    mansion->setActive(false);
    auto& up = mansion->addComponent<UpgradeMansionPanelController>();
    up.mansionImageParent = &world.createObject("Pictures", mansion);
    for (int i = 0; i < 6; ++i)
      world.createObject("Mansion" + std::to_string(i), up.mansionImageParent.get());
    controller->upgradeMansionPanel = mansion;
    controller->leaderboard = &world.createObject("Leaderboard", &canvas);
    controller->leaderboard->setActive(false);
    completed = &world.createObject("LevelCompletedPanel", &canvas);
    completed->setActive(false);
    completed->addComponent<LevelCompletedPanelController>();
    controller->levelCompletedPanel = completed;
    canvas.setActive(true);  // migrates the store: need tables, house level 1
    store().setString(keys::Vibration, std::string(keys::kEnabled));

    endLevels = &world.createObject("EndLevels");
    endLevels->setTag("EndLevels");
    for (std::size_t k = 0; k < kIslands.size(); ++k) {
      GameObject& island = world.createObject("Island " + std::to_string(k + 1), endLevels);
      // All islands start hidden; the one the host picks becomes the active one, and
      // activeIsland() relies on that.
      island.setActive(false);
      world.createObject("Shore", &island);
      GameObject& ground = world.createObject("Ground", &island);
      world.createObject("Grass", &ground)
          .addComponent<MeshRenderer>("island", std::make_shared<Material>());
      building(island, ConstructionType::House, Vec3(0, 0, 30));
      // Buildings stand in a row 12 units apart, with the house behind them at z = 30. On the
      // first island the pool is at x = -20 and the barbeque at x = -8.
      float x = -20;
      for (ConstructionType t : kIslands[k]) {
        building(island, t, Vec3(x, 0, 0));
        x += 12;
      }
    }
    // Runs with the islands in place but no host yet, which makes it the last moment at which a
    // stored house level can still decide the island.
    beforeStart();

    GameObject& h = world.createObject("Pimp");
    h.setActive(false);
    h.setTag("Pimp");
    h.addComponent<Animator>();
    h.addComponent<CapsuleCollider>();
    host = &h.addComponent<LevelEndPimpController>();
    h.setActive(true);
    // The body is added after the host is activated and handed over by hand, before the first
    // frame uses it.
    Rigidbody& body = h.addComponent<Rigidbody>();
    body.setMass(LevelEndPimpController::kBodyMass);  // as the tub's hand-over makes it
    host->rb = &body;
    frames(1);
    host->canMove = true;  // landed: the walk's set-up before the first frame is over
    // Discards what the set-up itself logged, so a test sees only the sounds, events and calls it
    // causes.
    drain();
  }
  void build() {
    build([] {});
  }

  /// A building with its fill material, trigger volume and zone (capacity, lock, pointer).
  GameObject& building(GameObject& island, ConstructionType type, const Vec3& at) {
    // The object is named after its type because at() finds a building by that name.
    GameObject& b = world.createObject(std::string(constructionTypeName(type)), &island);
    if (type == ConstructionType::House) b.setTag("House");
    b.transform().setLocalPosition(at);
    auto& mesh = b.addComponent<MeshRenderer>("building", std::make_shared<Material>());
    mesh.setLocalBounds({Vec3(0, 2.5f, 0), Vec3(6, 5, 6)});
    b.addComponent<BoxCollider>().setIsTrigger(true);
    b.addComponent<ConstructionController>().type = type;
    // The zone must be the building's first child, since zoneOf() takes child 0. The "Done" object
    // added at the end becomes child 1, which tests expect to be active once the building is
    // complete.
    GameObject& zone = world.createObject("Zone", &b);
    zone.setTag("Construction");
    zone.transform().setLocalPosition(Vec3(0, 0, -7));
    zone.addComponent<MeshRenderer>("zone", std::make_shared<Material>());
    zone.addComponent<BoxCollider>().setIsTrigger(true);
    // Order counts here too: the capacity label is child 0 and the lock child 1, and both
    // capacity() and the tests read them by index.
    world.createObject("Capacity", &zone).addComponent<TextLabel3D>();
    world.createObject("Lock", &zone);
    world.createObject("Pointer", &zone).setActive(false);
    world.createObject("Done", &b).setActive(false);
    return b;
  }

  /// Followers beside the host, already landed and following.
  std::vector<GameObject*> followers(int n) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) {
      GameObject& g = world.createObject("Follower " + std::to_string(i + 1));
      g.setTag("Passenger");
      // Two units apart along x at z = -20, starting at x = 0, which keeps them clear of the
      // buildings' row at z = 0.
      g.transform().setPosition(Vec3(2.0f * static_cast<float>(i), 0, -20));
      g.addComponent<Animator>();
      g.addComponent<CapsuleCollider>();
      auto& f = g.addComponent<LevelEndPassengerController>();
      Rigidbody& body = g.addComponent<Rigidbody>();
      body.setUseGravity(false);
      f.rb = &body;
      f.followPimp = true;
      // The host's list and the returned vector have the same order, so people[0] is also the
      // first the host would send.
      host->levelEndPassengers.emplace_back(&g);
      out.push_back(&g);
    }
    frames(1);
    return out;
  }

  GameObject& island(int k) { return *endLevels->child(static_cast<std::size_t>(k)); }
  GameObject* activeIsland() {
    for (GameObject* i : endLevels->children())
      if (i->activeSelf()) return i;
    return nullptr;
  }
  // Looks only on the island shown, so the type must be one that kIslands lists for it, or the
  // house. A type that is absent is reported by name.
  ConstructionController& at(ConstructionType type) {
    GameObject* i = activeIsland();
    GameObject* b = i ? i->findChild(constructionTypeName(type)) : nullptr;
    EXPECT_NE(b, nullptr) << constructionTypeName(type);
    return *b->getComponent<ConstructionController>();
  }
  static GameObject& zoneOf(ConstructionController& b) { return *b.gameObject().child(0); }
  static std::string capacity(ConstructionController& b) {
    return zoneOf(b).child(0)->getComponent<TextLabel3D>()->text();
  }
  /// The host steps into (or out of) a building's zone, as the physics reports it.
  void enter(ConstructionController& b) {
    // Calls the handler with the zone's own collider, so the host need not walk there and the test
    // decides the moment.
    host->onTriggerEnter(*zoneOf(b).getComponent<Collider>());
  }
  void leave(ConstructionController& b) {
    host->onTriggerExit(*zoneOf(b).getComponent<Collider>());
  }
  /// A follower reaches a building's trigger volume.
  void arrive(ConstructionController& b, GameObject& follower) {
    b.onTriggerEnter(*follower.getComponent<Collider>());
  }
  /// Sends `follower` to `b` and lets it arrive there.
  void deliver(ConstructionController& b, GameObject& follower) {
    // The target is set first because a building counts only followers that were sent to it.
    follower.getComponent<LevelEndPassengerController>()->targetConstruction = &b.gameObject();
    arrive(b, follower);
  }
  int stored(std::string_view key) { return store().getInt(key); }
  std::vector<int> storedLevels() {
    auto v = ArrayPrefs::getIntArray(store(), keys::ConstructionsLevel);
    return {v.begin(), v.end()};
  }

  // Reading empties the queue: each call returns just what was played since the one before.
  // events() works the same way.
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& s : world.system<AudioSystem>().drain()) out.push_back(s.clip);
    return out;
  }
  std::vector<AnalyticsEvent> events() { return world.system<AnalyticsClient>().drainEvents(); }
  void drain() {
    sounds();
    events();
    sdks.log->drain();
  }

  // Declared before the world, which holds a pointer to it. Members are destroyed in reverse
  // order, so the kits outlast everything in the world that may still use them.
  Sdks sdks;
  World world;
  // Null until build() has run, so each test has to build before it uses these or the helpers that
  // rely on them. The world owns the objects.
  ButtonHandler* controller = nullptr;
  GameObject* hud = nullptr;
  GameObject* fill = nullptr;
  GameObject* mansion = nullptr;
  GameObject* completed = nullptr;
  GameObject* endLevels = nullptr;
  LevelEndPimpController* host = nullptr;
};

}  // namespace soak::island
