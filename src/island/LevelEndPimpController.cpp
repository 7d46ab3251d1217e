/*
 * Runs the host at the level end: shows the island of the stored house level, walks the host by
 * joystick and sends followers into buildings. The joystick handlers set touchScreen, onUpdate
 * turns the host to the stick and onLateUpdate gives the body its velocity. Entering a
 * construction zone starts a routine that launches followers one at a time, and leaving it cancels
 * the routine and calls back those still in levelEndPassengers. The routine handles are kept as
 * members so that a later event can stop or restart them.
 */
#include "island/LevelEndPimpController.h"

#include <algorithm>
#include <cmath>

#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "island/ConstructionController.h"
#include "island/LevelEndPassengerController.h"
#include "pets_vehicles/PimpRewardsController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/CameraBrain.h"
#include "platform/graphics/RendererComponent.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/TextLabel.h"
#include "screens/GamePlayPanelController.h"

namespace soak {

namespace {

// The resting tint of a zone: leaving it and the second half of each blink both return to this.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlinkBlue{0, 0, 1, 1};

// Gives null when the handler, its panel or the HUD component is missing, so callers need to test
// one pointer only.
GamePlayPanelController* hudOf(const Ref<ButtonHandler>& handler) {
  if (!handler || !handler->gamePlayPanel) return nullptr;
  return handler->gamePlayPanel->getComponent<GamePlayPanelController>();
}

// Scales 0 to 255 channels to 0 to 1, fully opaque: 255 becomes 1.0 and 51 becomes 0.2.
Color rgb255(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1.0f};
}

}  // namespace

// ---------------------------------------------------------------- engine moments

void LevelEndPimpController::onCreated() {
  nameFollowPlayerOnLevelend = false;
  endLevels = world().findWithTag("EndLevels");
  SetEndLevel();
}

void LevelEndPimpController::onEnabled() {
  // The handle is kept because onDisabled stops this routine and FreezeYPosition restarts it.
  freezeYPositionHandler = startRoutine(FreezeYPositionHandler());
  startRoutine(OpenDoneButton());
  additionalPeopleActive = true;
}

void LevelEndPimpController::onStart() {
  buttonHandler = ButtonHandler::instance;
  if (buttonHandler && buttonHandler->joystick)
    joystick = buttonHandler->joystick->getComponent<FloatingJoystick>();
  // While this is false, turning, walking and the joystick handlers all do nothing.
  canMove = false;
  touchScreen = false;
  inTrigger = false;
  followObject = world().findWithTag("FollowObject");
  if (GamePlayPanelController* hud = hudOf(buttonHandler)) pimpNameObject = hud->pimpName;
  anim = gameObject().getComponent<Animator>();
  mainCam = Camera::main(world());
  if (mainCam)
    if (auto* brain = mainCam->gameObject().getComponent<CameraBrain>())
      brain->setUpdateMode(CameraBrain::UpdateMode::PhysicsStep);
  // Must come after pimpNameObject is taken from the HUD, since it returns at once without one.
  SetLevelEndPlayerName();
}

void LevelEndPimpController::onDisabled() {
  if (freezeYPositionHandler) stopRoutine(freezeYPositionHandler);
}

void LevelEndPimpController::SetLevelEndPlayerName() {
  if (!pimpNameObject) return;
  std::string name = world().system<KeyValueStore>().getString(keys::PlayerName);
  if (GameObject* c = pimpNameObject->child(0))
    if (auto* label = c->getComponent<TextLabel>())
      label->setText(name.empty() ? std::string("You") : std::move(name));
  pimpNameObject->setActive(true);
  // From here on onLateUpdate keeps the label above the host's head.
  nameFollowPlayerOnLevelend = true;
}

Routine LevelEndPimpController::FreezeYPositionHandler() {
  co_await waitSeconds(3.0f);
  // The body is looked up after the wait, so one assigned during those three seconds is still
  // frozen. Both flags go in one call, which keeps the rotation locked along with the height.
  if (rb)
    rb->setConstraints(RigidbodyConstraints::FreezeRotation |
                       RigidbodyConstraints::FreezePositionY);
}

// Cancels the pending freeze first, so the three seconds count from the latest call and an earlier
// timer cannot lock the height too soon.
void LevelEndPimpController::FreezeYPosition() {
  if (freezeYPositionHandler) stopRoutine(freezeYPositionHandler);
  freezeYPositionHandler = startRoutine(FreezeYPositionHandler());
}

Routine LevelEndPimpController::OpenDoneButton() {
  co_await waitSeconds(3.0f);
  if (GamePlayPanelController* hud = hudOf(ButtonHandler::instance))
    if (hud->doneButton) hud->doneButton->setActive(true);
}

// ---------------------------------------------------------------- walking

float LevelEndPimpController::HeadingDegrees(Vec2 d) {
  // atan(x / y) on the upper half and half a turn more on the lower (up 0, right 90, down
  // 180); atan2 gives the same turn and keeps a sideways push with y = -0 pointing its way.
  return std::atan2(d.x, d.y) * 57.29578f;
}

void LevelEndPimpController::onUpdate() {
  if (!canMove || !joystick) return;
  const Vec2 d = joystick->direction();
  // A centred stick has no direction, so the host keeps its last heading instead of snapping to 0
  // degrees. The test is on the squared length: 1e-10 means a push shorter than 1e-5. A push of
  // (1, 0) turns the host to 90.
  if (d.x * d.x + d.y * d.y < 1e-10f) return;
  transform().setRotation(mathf::fromEuler(Vec3(0, HeadingDegrees(d), 0)));
}

void LevelEndPimpController::onLateUpdate() {
  const Vec3 here = transform().position();
  if (followObject) {
    Transform& f = followObject->transform();
    // Moves at most 40 times the fixed step per call and does not overshoot, so the follow object
    // trails a sudden jump of the host instead of jumping with it.
    f.setPosition(mathf::moveTowards(f.position(), here, 40.0f * Time::kFixedStep));
  }
  if (nameFollowPlayerOnLevelend && pimpNameObject && mainCam) {
    // The label sits 5.5 units above the host's position. The depth from the projection is
    // dropped, as the label is placed in screen coordinates.
    const Vec3 screen = mainCam->worldToScreen(here + vec::up * 5.5f);
    pimpNameObject->transform().setPosition(Vec3(screen.x, screen.y, 0));
  }
  // Placed after the follow object and the label, so both keep tracking a host who may not move
  // yet.
  if (!canMove || !rb) return;
  if (touchScreen) {
    // The heading already comes from the stick, so only the direction of the push matters: a light
    // push walks as fast as a full one.
    rb->setVelocity(transform().forward() * speed);
  } else {
    // The ground holds a host who is not walking: a push from a follower does not set it
    // sliding away (the physics has no friction of its own).
    const Vec3 v = rb->velocity();
    // The vertical speed is kept so that a host in the air goes on falling.
    rb->setVelocity(Vec3(0, v.y, 0));
  }
}

// ---------------------------------------------------------------- the island

Color LevelEndPimpController::IslandColor(int houseLevel) {
  // The remainder of a negative number is negative in C++, so 26 is added and the remainder taken
  // again: -1 becomes 25. Levels repeat after 26, so level 27 gives 1 and gets the first colour.
  // Level 5 is still in the first band and level 6 opens the second.
  const int c = ((houseLevel % 26) + 26) % 26;
  if (c <= 5) return rgb255(80, 142, 52);
  if (c <= 10) return rgb255(205, 85, 105);
  if (c <= 15) return rgb255(181, 23, 5);
  if (c <= 20) return rgb255(203, 91, 15);
  return rgb255(72, 90, 124);
}

void LevelEndPimpController::SetEndLevel() {
  const KeyValueStore& s = world().system<KeyValueStore>();
  // The usable level drives both the island index and the ground colour, so a stored value below 1
  // shows the first island in the first colour.
  const int h = usableHouseLevel(s.getInt(keys::HouseLevel, 1));
  if (!endLevels) endLevels = world().findWithTag("EndLevels");
  if (!endLevels) return;
  const int count = static_cast<int>(endLevels->childCount());
  // Every island is switched off before one is switched on, so calling this again after a level
  // change leaves no earlier island showing.
  for (GameObject* island : endLevels->children()) island->setActive(false);
  GameObject* island = endLevels->child(static_cast<std::size_t>(islandIndexOf(h, count)));
  if (island) island->setActive(true);

  // Applies only to a driving host: golf cars go, except one that is a direct child of this
  // object.
  if (s.getInt(keys::HouseLevel) > 2)
    for (GameObject* car : world().findAllWithTag("GolfCar"))
      if (isDriving && car->parent() != &gameObject()) car->setActive(false);

  if (!island) return;
  // The tinted mesh is child 0 of the island's child 1. If any link or the material is missing,
  // the ground keeps its colour.
  if (GameObject* ground = island->child(1))
    if (GameObject* mesh = ground->child(0))
      if (auto* r = mesh->getComponent<RendererComponent>(); r && r->materialCount() > 0)
        r->material(0).setColor(IslandColor(h));
}

void LevelEndPimpController::ActivateFirstTargetZoneTutorial() {
  for (GameObject* zone : world().findAllWithTag("Construction")) {
    GameObject* parent = zone->parent();
    auto* building = parent ? parent->getComponent<ConstructionController>() : nullptr;
    // The hint points at the Barbeque's zone. If no such zone is found, firstTargetZone keeps its
    // value, and the routine ends at once when that is empty.
    if (building && building->type == ConstructionType::Barbeque) {
      firstTargetZone = zone;
      break;
    }
  }
  firstTargetZoneEffect = startRoutine(FirstTargetZoneEffect());
}

Routine LevelEndPimpController::FirstTargetZoneEffect() {
  if (!firstTargetZone) co_return;
  if (GameObject* pointer = firstTargetZone->child(2)) pointer->setActive(true);
  // Blinks with a period of one second, half towards blue and half back to white, until
  // onTriggerEnter stops it or the zone is gone. The reference is tested again after each wait
  // because the zone can be destroyed while the routine sleeps.
  for (;;) {
    if (!firstTargetZone) co_return;
    tweenZoneColor(*firstTargetZone, kBlinkBlue, 0.5f);
    co_await waitSeconds(0.5f);
    if (!firstTargetZone) co_return;
    tweenZoneColor(*firstTargetZone, kWhite, 0.5f);
    co_await waitSeconds(0.5f);
  }
}

void LevelEndPimpController::tweenZoneColor(GameObject& zone, const Color& color, float duration) {
  auto* r = zone.getComponent<RendererComponent>();
  if (!r || r->materialCount() == 0) return;
  Material& m = r->material(0);
  // The lambdas hold the material by reference, so it has to outlive the tween.
  tweenColor(
      zone, [&m] { return m.color(); }, [&m](const Color& c) { m.setColor(c); }, color, duration);
}

// ---------------------------------------------------------------- zones and sending

ConstructionController* LevelEndPimpController::buildingOfZone(const Collider& zone) const {
  // A zone is a direct child of its building, so the parent carries the building component.
  GameObject* parent = zone.gameObject().parent();
  return parent ? parent->getComponent<ConstructionController>() : nullptr;
}

void LevelEndPimpController::onTriggerEnter(Collider& other) {
  GameObject& zone = other.gameObject();
  if (!zone.compareTag("Construction")) return;  // the reward zones come with their own work
  ConstructionController* building = buildingOfZone(other);
  // A complete building receives nobody. The inTrigger test keeps a second, overlapping zone from
  // taking over while the host is still sending to the first.
  if (building && !building->isFilled && !inTrigger) {
    inTrigger = true;
    currentConstruction = &building->gameObject();
    // Unlike currentConstruction, this survives leaving the zone, so FillCurrentConstruction can
    // still complete the building after the host has walked away.
    lastEnteredConstruction = &building->gameObject();
    if (changeTargetConstruction) stopRoutine(changeTargetConstruction);
    startChangeTargetBuilding();
  }
  // Reaching the hinted zone ends the hint, even when no sending was started above. The blink has
  // to stop before the entered colour is set below, or its next step would tint the zone again.
  if (firstTargetZone.get() == &zone && firstTargetZoneEffect) {
    if (GameObject* pointer = zone.child(2)) pointer->setActive(false);
    stopRoutine(firstTargetZoneEffect);
    firstTargetZoneEffect = {};
  }
  if (buttonHandler) buttonHandler->VibratePeek();
  tweenZoneColor(zone, kZoneEnteredColor, 0.5f);
}

void LevelEndPimpController::onTriggerExit(Collider& other) {
  GameObject& zone = other.gameObject();
  if (!zone.compareTag("Construction")) return;
  inTrigger = false;
  currentConstruction.reset();
  // Cancels the sending routine as well, so followers not yet launched stay with the host.
  StopPassengers();
  tweenZoneColor(zone, kWhite, 0.5f);
}

void LevelEndPimpController::startChangeTargetBuilding() {
  changeTargetConstruction = startRoutine(ChangeTargetBuilding());
}

Routine LevelEndPimpController::ChangeTargetBuilding() {
  // A local reference is held across the waits, because leaving the zone resets
  // currentConstruction.
  Ref<GameObject> target = currentConstruction;
  auto* building = target ? target->getComponent<ConstructionController>() : nullptr;
  if (!building) co_return;
  const int still = building->neededLevelOfConstructor - building->currentLevelOfConstructor;
  // Sends no more than the building still needs or the host has: with 10 needed, 7 received and 5
  // followers, 3 go. A building with more than it needs would give a negative count, which becomes
  // 0.
  const int n = std::max(0, std::min(still, static_cast<int>(levelEndPassengers.size())));
  sendingPassengers.clear();
  sendingPassengers.assign(levelEndPassengers.begin(), levelEndPassengers.begin() + n);
  // The loop sleeps between followers, so it walks its own copy; a change to sendingPassengers
  // during a wait cannot invalidate its iterators.
  const std::vector<Ref<GameObject>> sending = sendingPassengers;
  for (const Ref<GameObject>& p : sending) {
    if (p && target) {
      if (auto* follower = p->getComponent<LevelEndPassengerController>()) {
        follower->goingToConstruction = true;
        // Following and the agent are switched off before the body gets its speed, otherwise the
        // agent would go on walking the follower towards the host.
        follower->followPimp = false;
        if (follower->agent) follower->agent->setEnabled(false);
        follower->targetConstruction = currentConstruction;
        const Vec3 to = target->transform().position();
        tweenLookAt(*p, to, 0.2f);
        // This is only the launch: the follower's own onUpdate aims it again each frame, at the
        // same speed but level.
        if (follower->rb)
          follower->rb->setVelocity(mathf::normalized(to - p->transform().position()) * kSendSpeed);
        if (follower->anim) follower->anim->setBool("Running", true);
      }
      AdditionalPeopleInstantiate();
    }
    // Spaces the launches out, and gives onTriggerExit a point at which to cancel the rest.
    co_await waitSeconds(kSendInterval);
  }
}

void LevelEndPimpController::StopPassengers() {
  // The routine is stopped first, or it could send away a follower that has just been called back.
  if (changeTargetConstruction) stopRoutine(changeTargetConstruction);
  changeTargetConstruction = {};
  // Goes through levelEndPassengers and not sendingPassengers, so a follower already taken out by
  // RemovePassenger is left alone, while one still in flight returns.
  for (const Ref<GameObject>& p : levelEndPassengers) {
    if (!p) continue;
    auto* follower = p->getComponent<LevelEndPassengerController>();
    if (!follower) continue;
    follower->goingToConstruction = false;
    // Follow skips a disabled agent, so without this the follower would stand still.
    if (follower->agent) follower->agent->setEnabled(true);
    follower->followPimp = true;
    follower->targetConstruction.reset();
    if (follower->rb) follower->rb->setVelocity(vec::zero);
    // The follower's own update sets the flag again once its agent reaches a speed of 3.
    if (follower->anim) follower->anim->setBool("Running", false);
  }
}

void LevelEndPimpController::RemovePassenger(Ref<GameObject> passenger) {
  auto it = std::find(levelEndPassengers.begin(), levelEndPassengers.end(), passenger);
  // Erasing keeps the order of the others, which decides who is sent next. A follower that is not
  // in the list changes nothing.
  if (it != levelEndPassengers.end()) levelEndPassengers.erase(it);
}

void LevelEndPimpController::FillCurrentConstruction() {
  // Empty until the host has entered the zone of a building that was not yet complete; until then
  // nothing is filled.
  if (!lastEnteredConstruction) return;
  if (auto* building = lastEnteredConstruction->getComponent<ConstructionController>())
    building->FillBuilding();
}

void LevelEndPimpController::AdditionalPeopleInstantiate() {
  if (auto* rewards = gameObject().getComponent<PimpRewardsController>())
    rewards->AdditionalPeopleInstantiate();
}

void LevelEndPimpController::reflect(TypeBuilder<LevelEndPimpController>& t) {
  using C = LevelEndPimpController;
  t.staticField("AdditionalPeopleCount", &C::AdditionalPeopleCount)
      .field("speed", &C::speed)
      .field("firstTargetZone", &C::firstTargetZone)
      .field("endLevels", &C::endLevels)
      .field("joystick", &C::joystick, Access::Private)
      .field("canMove", &C::canMove)
      .field("rb", &C::rb)
      .field("inTrigger", &C::inTrigger)
      .field("lastEnteredConstruction", &C::lastEnteredConstruction)
      .field("currentConstruction", &C::currentConstruction)
      .field("anim", &C::anim)
      .field("touchScreen", &C::touchScreen)
      .field("followObject", &C::followObject, Access::Private)
      .field("pimpNameObject", &C::pimpNameObject, Access::Private)
      .field("initialPosInBonus", &C::initialPosInBonus)
      .field("levelEndPassengers", &C::levelEndPassengers)
      .field("sendingPassengers", &C::sendingPassengers)
      .field("isDriving", &C::isDriving)
      .field("mainCam", &C::mainCam, Access::Private)
      .field("buttonHandler", &C::buttonHandler, Access::Private)
      .field("additionalPeopleActive", &C::additionalPeopleActive)
      .field("nameFollowPlayerOnLevelend", &C::nameFollowPlayerOnLevelend, Access::Private)
      .op("RemovePassenger", &C::RemovePassenger)
      .op("StopPassengers", &C::StopPassengers)
      .op("SetEndLevel", &C::SetEndLevel)
      .op("FreezeYPosition", &C::FreezeYPosition)
      .op("ActivateFirstTargetZoneTutorial", &C::ActivateFirstTargetZoneTutorial)
      .op("FillCurrentConstruction", &C::FillCurrentConstruction)
      .op("AdditionalPeopleInstantiate", &C::AdditionalPeopleInstantiate);
}

}  // namespace soak
