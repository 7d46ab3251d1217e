/*
 * Assembles a playable tub level in memory so that tests can drive the tub without a scene file.
 * The fixture first clears static state and registers types, then build() creates the objects,
 * lets the test adjust them, activates the road and steps one frame. From there a test makes
 * people or course objects, hands their colliders to the tub with touch(), advances time in fixed
 * frames and reads the results from the stored pointers, the sound and vibration logs or the
 * access struct. The level pointers are null until build() has run, so helpers that use the tub or
 * the group must come after it.
 */
#pragma once
// The tub's test level: the game controller and its HUD, the cameras, a straight
// road with the tub on its follower, people to board, and access to the tub's
// private state for its own tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "course/ActivityGateController.h"
#include "course/CollectableController.h"
#include "course/CourseTypes.h"
#include "course/FountainController.h"
#include "course/JumperController.h"
#include "course/SliderEndController.h"
#include "course/SliderFollowerController.h"
#include "course/UpRoadContinuosController.h"
#include "course/UpRoadController.h"
#include "flow/ButtonHandler.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/graphics/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/Sdks.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineProjector.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextLabel.h"
#include "runner/PassengerController.h"
#include "runner/PeopleAnimations.h"
#include "runner/RunnerTypes.h"
#include "runner/TubController.h"
#include "screens/GamePlayPanelController.h"
#include "screens/LevelSliderController.h"
#include "services/AdController.h"
#include "services/RemoteVariables.h"

namespace soak {

/// Reaches the tub's private state, as only its own tests may.
struct TubControllerTestAccess {
  static const std::vector<Vec3>& positions(const TubController& t) { return t.passengerPositions; }
  static const std::vector<float>& rotations(const TubController& t) {
    return t.passengerRotations;
  }
  // Returned by reference, as are the other non-const accessors, so a test can both read the field
  // and force a state that would take long to reach by playing.
  static float& moveLimit(TubController& t) { return t.moveLimit; }
  static bool& isSliding(TubController& t) { return t.isSliding; }
  static bool& isTubExplosing(TubController& t) { return t.isTubExplosing; }
  static bool& canMove(TubController& t) { return t.canMove; }
  static bool tanHasEntered(const TubController& t) { return t.tanHasEntered; }
  static Ref<GameObject>& hangObject(TubController& t) { return t.hangObject; }
  static const Ref<GameObject>& currentPimp(const TubController& t) { return t.currentPimp; }
  static void decreaseFollowSpeed(TubController& t, float time) {
    t.startDecreaseFollowSpeed(time);
  }
  static void customDecreaseFollowSpeed(TubController& t, float down, float up) {
    t.startCustomDecreaseFollowSpeed(down, up);
  }
  // Goes straight to the boarding step, past the collider and tag handling that touch() exercises
  // through onTriggerEnter.
  static void enter(TubController& t, GameObject& person) { t.HandlePassengerEnter(person); }
  static float bulge(const TubController& t) { return t.bulge(); }
  static void setBulge(TubController& t, float w) { t.setBulge(w); }
};

namespace tubtest {

using Access = TubControllerTestAccess;

// A fixed step keeps timing independent of the real clock; frames() and seconds() both count in
// it.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kEps = 1e-4f;
// The array takes its size from kTiers: fewer than nine tiers would not compile, while more would
// leave null entries, which must not reach the string assignment in build().
constexpr const char* kMeshes[TubController::kTiers] = {"Tub0", "Tub1", "Tub2", "Tub3", "Tub4",
                                                        "Tub5", "Tub6", "Tub7", "Tub8"};
// Off the tub's origin on x and z, so a seat worked out from the tub itself instead of its Seats
// child gives a visibly different position.
inline const Vec3 kSeatCentre{0.5f, 0.0f, -0.25f};

// Uses EXPECT rather than ASSERT, so one failure still reports the remaining axes.
inline void expectNear(const Vec3& got, const Vec3& want, float eps = kEps) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

/// A small level: the game controller and its HUD, the main camera and the
/// follow-camera rig, a straight road with the tub on its follower, and the
/// tagged objects the tub looks for.
class TubTest : public ::testing::Test {
 protected:
  // Statics are cleared before anything is registered, because an earlier test in the same process
  // may have left them set. The type registry is global too, and setFromScene() depends on these
  // registrations.
  TubTest() : sdks(makeSimulatedSdks()) {
    resetShared();
    world.provide<Sdks>(&sdks);
    registerRunnerTypes(TypeRegistry::global());
    registerCourseTypes(TypeRegistry::global());
    registerPeopleAnimations(world);
  }
  // The body runs before the members are destroyed, so the shared controller reference is dropped
  // while the world still exists.
  ~TubTest() override { resetShared(); }

  static void resetShared() {
    ButtonHandler::instance.reset();
    ButtonHandler::firstStart = true;
    RemoteVariables::resetToDefaults();
    AdController::resetStatics();
    GamePlayPanelController::collectedCollectableInLevel = 0;
    GamePlayPanelController::gameplayActive = false;
    LevelSliderController::value = 0;
    LevelSliderController::maxValue = 0;
  }

  KeyValueStore& store() { return world.system<KeyValueStore>(); }
  TypeRegistry& types() { return TypeRegistry::global(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  // Adding a half rounds to the nearest frame: 0.5 s gives about 30, plus 0.5, cut to 30. Without
  // it a quotient of 29.9999 would lose a frame.
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  // The text sits on child 0 and the parent is returned; counterObject() walks the same step back
  // up.
  GameObject& labelled(const std::string& name, GameObject& parent, const std::string& text = "") {
    GameObject& g = world.createObject(name, &parent);
    world.createObject("Text", &g).addComponent<TextLabel>().setText(text);
    return g;
  }

  /// Builds the level; `beforeStart` runs once everything exists and the store is
  /// migrated, before the tub is created and has its first frame.
  template <class F>
  void build(F beforeStart) {
    GameObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    camera = &cam.addComponent<Camera>();
    cam.transform().setPosition(Vec3(0, 9, -14));
    cam.transform().setEulerAngles(Vec3(28, 0, 0));
    GameObject& rigObject = world.createObject("Follow Camera");
    rigObject.setTag(std::string(TubController::kCameraRigTag));
    rig = &rigObject.addComponent<VirtualCamera>();
    // The same offset as the main camera's position above, so both start from one view.
    rig->setFollowOffset(Vec3(0, 9, -14));
    followObject = &world.createObject("Follow");
    followObject->setTag("FollowObject");
    bonusStart = &world.createObject("Bonus");
    bonusStart->setTag("BonusStart");
    bonusStart->transform().setPosition(Vec3(0, 0, 300));

    GameObject& canvas = world.createObject("GameCanvas");
    // Kept inactive while the controller's key, sounds, template and panel are filled in, and
    // switched on only when they are all set.
    canvas.setActive(false);
    canvas.setTag("GameCanvas");
    canvas.addComponent<AudioSource>();
    controller = &canvas.addComponent<ButtonHandler>();
    controller->collectableKeyName = "Gems";
    controller->dontDestroyOnLoad = false;
    for (int i = 0; i < 5; ++i)
      controller->sounds.push_back(std::make_shared<AudioClip>("sound" + std::to_string(i), 0.5f));
    controller->gemImageTemplate = &world.createTemplate("GemImage");
    hud = &world.createObject("GamePlayPanel", &canvas);
    // Has its own inactive flag, so activating the canvas does not show the HUD, and build()
    // itself never switches it on.
    hud->setActive(false);
    // The HUD looks for its gem count down a path of first children: Top, then Gems, then the Text
    // made by labelled(). Create nothing under the HUD before Top.
    GameObject& top = world.createObject("Top", hud);
    gemCounter = &labelled("Gems", top, "0");
    auto& panel = hud->addComponent<GamePlayPanelController>();
    panel.counter = &labelled("Counter", canvas);
    panel.title = &labelled("Title", canvas);
    panel.pimpName = &labelled("Name", canvas);
    panel.pimpName->setActive(false);
    controller->gamePlayPanel = hud;
    canvas.setActive(true);

    road = &world.createObject("Road");
    // The tub hangs below the road, so this one flag holds back the whole branch until beforeStart
    // has run.
    road->setActive(false);
    road->setTag("Road");
    // Runs straight along z from 0 to 400, so distance along the road equals z: people start at
    // 60, course objects stand at 150 and the bonus at 300.
    auto& spline = road->addComponent<Spline>(std::vector<Vec3>{{0, 0, 0}, {0, 0, 400}});
    GameObject& carrier = world.createObject("TubFollower", road);
    follower = &carrier.addComponent<SplineFollower>(Ref<Spline>(spline), 12.0f);
    tub = &world.createObject("Tub", &carrier);
    tub->setTag("Tub");
    auto material = std::make_shared<Material>();
    mesh = &tub->addComponent<SkinnedMeshRenderer>("Start", material);
    tub->addComponent<SplineProjector>();
    tub->addComponent<BoxCollider>().setIsTrigger(true);
    tub->addComponent<Rigidbody>().setIsKinematic(true);
    // Child order matters here. Seats is child 0, the two liquid groups are 1 and 2, and Naughty
    // is 3; liquid() indexes them by these numbers.
    world.createObject("Seats", tub).transform().setLocalPosition(kSeatCentre);
    for (const char* name : {"Liquids A", "Liquids B"}) {
      GameObject& liquids = world.createObject(name, tub);
      for (int i = 0; i < 3; ++i) world.createObject("Liquid" + std::to_string(i), &liquids);
    }
    GameObject& extra = world.createObject("Naughty", tub);
    world.createObject("Horns", &extra);
    world.createObject("Tail", &extra);
    // Added after the mesh, projector, collider, body and children, so they are all there for the
    // controller to find.
    tc = &tub->addComponent<TubController>();
    for (int i = 0; i < TubController::kTiers; ++i)
      tc->tubTypes[static_cast<std::size_t>(i)] = kMeshes[i];

    GameObject& host = world.createTemplate("Host");
    host.setTag("Pimp");
    host.addComponent<Animator>().setController(kHostAnimator);
    host.addComponent<PassengerController>();
    // The field is set by name through reflection, as scene loading would do it, so the string
    // must match the registered name exactly.
    setFromScene("pimp", host);
    danceEffect = &world.createTemplate("DanceEffect");
    setFromScene("danceEFfect", *danceEffect);

    group = &world.createObject("Group");
    group->transform().setPosition(Vec3(0, 0, 60));

    // The tub component already exists here but sits under the inactive road, so a test can still
    // change stored values or the tub's fields before its first frame.
    beforeStart();
    road->setActive(true);
    frames(1);
    // Throws away sounds and vibrations from the start-up frame, so a test sees only those it
    // causes.
    drainFeedback();
  }
  void build() {
    build([] {});
  }

  void setFromScene(const std::string& field, GameObject& target) {
    // A failed ASSERT leaves only this function; build() carries on, and later failures may follow
    // from this one.
    Status s = types().setFromScene(*tc, field, Value::ofRef(Ref<Object>(&target)));
    ASSERT_TRUE(s.ok) << s.message;
  }

  /// A person waiting in the group, with the people's animator and a collider. People
  /// stand apart so that nobody touches the tub or anyone aboard before being touched.
  GameObject& person(AnimationStates pose = AnimationStates::Idle, GameObject* parent = nullptr) {
    GameObject& g = world.createObject("Person", parent ? parent : group);
    // Places people at z 60, 65, 70 and so on. The count runs on through the whole test, so a
    // second batch stands behind the first; the nineteenth person would reach 150, where
    // courseObject() puts its objects.
    g.transform().setPosition(Vec3(0, 0, 60.0f + 5.0f * static_cast<float>(peopleMade++)));
    // Inactive until the animator, pose and collider are in place, so the person wakes with the
    // requested pose.
    g.setActive(false);
    g.setTag("Passenger");
    g.addComponent<Animator>().setController(kPassengerAnimator);
    g.addComponent<PassengerController>().animationState = pose;
    g.addComponent<BoxCollider>().setIsTrigger(true);
    g.setActive(true);
    return g;
  }
  /// `n` people, brought to their first frame.
  std::vector<GameObject*> people(int n) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) out.push_back(&person());
    frames(1);
    return out;
  }
  // Dereferences without a check: pass only objects that carry the component, such as those from
  // person().
  static PassengerController& pc(GameObject& g) { return *g.getComponent<PassengerController>(); }
  static Animator& anim(GameObject& g) { return *g.getComponent<Animator>(); }

  /// The tub's contact with `other`'s collider, as the physics reports it.
  void touch(GameObject& other) { tc->onTriggerEnter(*other.getComponent<Collider>()); }
  /// A course object with a trigger collider and the tag, further down the road.
  GameObject& courseObject(const std::string& tag, GameObject* parent = nullptr) {
    // The tag serves as the name as well. No frame is stepped here, unlike in people().
    GameObject& g = world.createObject(tag, parent);
    g.setTag(tag);
    g.transform().setPosition(Vec3(0, 0, 150));
    g.addComponent<BoxCollider>().setIsTrigger(true);
    return g;
  }

  // Gives "?" when the tub has no counter label, so a comparison fails with readable output
  // instead of a crash.
  std::string counterText() const { return tc->counterText ? tc->counterText->text() : "?"; }
  // Needs counterText to be set; unlike counterText() it has no fallback.
  GameObject& counterObject() const { return *tc->counterText->gameObject().parent(); }
  // Draining empties the log, so each call returns only the clips since the last one. Asking twice
  // in a row gives an empty second list.
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& s : world.system<AudioSystem>().drain()) out.push_back(s.clip);
    return out;
  }
  std::vector<std::string> vibrations() { return sdks.log->drainText(); }
  void drainFeedback() {
    sounds();
    vibrations();
  }
  // The group number is the tub's raw child index, so 1 means "Liquids A" and 2 means "Liquids B";
  // 0 would be Seats.
  GameObject& liquid(int liquidGroup, int i) const {
    return *tub->child(static_cast<std::size_t>(liquidGroup))->child(static_cast<std::size_t>(i));
  }

  /// Boards `n` fresh people one after another.
  std::vector<GameObject*> board(int n) {
    // The single frame runs before the first touch and none follows, so timed effects of boarding
    // have not advanced when this returns.
    std::vector<GameObject*> who = people(n);
    for (GameObject* g : who) touch(*g);
    return who;
  }

  // Declared before the world, which holds a pointer to it: members are destroyed in reverse
  // order, so the world goes first.
  Sdks sdks;
  World world;
  Camera* camera = nullptr;
  VirtualCamera* rig = nullptr;
  GameObject* followObject = nullptr;
  GameObject* bonusStart = nullptr;
  ButtonHandler* controller = nullptr;
  GameObject* hud = nullptr;
  GameObject* gemCounter = nullptr;
  GameObject* road = nullptr;
  SplineFollower* follower = nullptr;
  GameObject* tub = nullptr;
  SkinnedMeshRenderer* mesh = nullptr;
  TubController* tc = nullptr;
  GameObject* danceEffect = nullptr;
  GameObject* group = nullptr;
  // Never reset within a test, which keeps the places given out by person() distinct.
  int peopleMade = 0;
};

}  // namespace tubtest
}  // namespace soak
