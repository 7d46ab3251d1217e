// The tub: start-up, seating, sizing and the tier look, road widening, reflection.
#include "runner/TubController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "course/ActivityGateController.h"
#include "course/FountainController.h"
#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "flow/StoredProgress.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/graphics/VirtualCamera.h"
#include "platform/spline/SplineProjector.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"
#include "runner/PassengerController.h"
#include "screens/GamePlayPanelController.h"
#include "screens/LevelSliderController.h"
#include "services/RemoteVariables.h"

namespace soak {

namespace {

/// One ring of seats: `count` seats from `first`, `step` degrees apart on angle and yaw.
struct SeatRing {
  // Number of the ring's first seat, used directly as an index into the position and rotation
  // lists.
  int first;
  int count;
  // Distance from the centre, in the tub's local units, so the rings widen with the tub's scale.
  float radius;
  // Degrees round the centre, where 0 points along local x and 90 along local z.
  float firstAngle;
  float firstYaw;
};

// Seats are numbered ring by ring in this order. The yaw falls by 45 from seat
// to seat; the last seat of the third ring is only 22.5 degrees further round
// (see kShortSeat).
constexpr SeatRing kSeatRings[] = {
    {0, 7, 2.6f, 22.5f, 247.5f},  {7, 7, 1.6f, 45.0f, 225.0f},  {14, 8, 2.6f, 45.0f, 225.0f},
    {22, 8, 0.8f, 22.5f, 247.5f}, {30, 8, 2.0f, 67.5f, 247.5f}, {38, 7, 2.0f, 90.0f, 247.5f},
};
// Added to the angle and taken from the yaw for each seat. Eight seats close the circle (8 x 45 =
// 360); a ring of seven leaves one place open.
constexpr float kSeatStep = 45.0f;
constexpr float kSeatHeight = 1.2f;
// The eighth seat of the third ring. The plain step would put it at 45 + 7 x 45 = 360 degrees;
// 337.5 is half a step past seat 20, which sits at 315.
constexpr int kShortSeat = 21;
constexpr float kShortSeatAngle = 337.5f;

/// One tier of the tub's look, chosen by capacity.
struct Tier {
  // The bound is inclusive, and rows must stay in rising order because tierFor takes the first
  // that fits.
  int upTo;  // highest capacity of the tier
  const char* title;
  // Only 1 and 2 lead to a group; HandleCurrentTube uses the number as an index.
  int liquidGroup;  // child of the tub holding the tier's liquids
  bool extraPiece;  // child 3 is shown
};

// The last row ends at the largest int, so each capacity finds a tier. The row number also picks
// the mesh in `tubTypes`, so the two lists must keep the same order.
constexpr Tier kTierTable[TubController::kTiers] = {
    {6, "Poor", 1, false},     {12, "Lousy", 1, false},    {18, "Average", 2, false},
    {24, "Glossy", 1, false},  {30, "Adorable", 1, false}, {33, "Flashy", 1, false},
    {36, "Elegant", 2, false}, {39, "Naughty", 1, true},   {2147483647, "Luxury", 2, false},
};

// First match wins: capacity 6 gives tier 0, 7 gives tier 1, 36 gives tier 6, and 40 or more gives
// tier 8.
int tierFor(int capacity) {
  for (int i = 0; i < TubController::kTiers; ++i)
    if (capacity <= kTierTable[i].upTo) return i;
  return TubController::kTiers - 1;
}

void setActive(GameObject* g, bool on) {
  if (g) g->setActive(on);
}

// Hides the children only; the group object itself keeps its state.
void deactivateChildren(GameObject* g) {
  if (!g) return;
  for (GameObject* c : g->children()) c->setActive(false);
}

}  // namespace

// ---------------------------------------------------------------- engine moments

void TubController::onCreated() {
  // The spline follower is looked for on the parent, which carries the tub along. Without a parent
  // both references stay unset, and the code here that sets the speed tests for that.
  if (GameObject* parent = gameObject().parent()) {
    initialFollower = parent;
    splineFollower = parent->getComponent<SplineFollower>();
  }
  // The tub stands from the moment it exists; the level's start sets it going.
  if (splineFollower) splineFollower->setFollowSpeed(0);
  mainCam = Camera::main(world());
  road = world().findWithTag("Road");
  // Cleared first so that a repeated call doesn't list the same roads twice.
  upRoads.clear();
  for (GameObject* g : world().findAllWithTag("UpRoad")) upRoads.emplace_back(g);
  leftObjects = world().findWithTag("LeftObjects");
  rightObjects = world().findWithTag("RightObjects");
  if (GameObject* rig = world().findWithTag(kCameraRigTag))
    cameraRig = rig->getComponent<VirtualCamera>();
  // These match what SetSizeOfTub works out for level 1: scale 0.6 and capacity 6. They serve
  // until it has read the stored level.
  currentScale = 0.6f;
  currentUpperCapacity = 6;
  // Cleared here and not in onStart, because onStart reads it to decide whether the follower must
  // be stopped.
  startPanelClosed = false;
  nameFollowPlayerIngame = false;
  canMove = true;
}

void TubController::onStart() {
  // A scene brings its root objects alive one by one; whatever came alive after
  // the tub is looked for again here.
  if (!mainCam) mainCam = Camera::main(world());
  if (!road) road = world().findWithTag("Road");
  // The search runs only while the list is empty, so roads already found in onCreated aren't added
  // again.
  if (upRoads.empty())
    for (GameObject* g : world().findAllWithTag("UpRoad")) upRoads.emplace_back(g);
  if (!leftObjects) leftObjects = world().findWithTag("LeftObjects");
  if (!rightObjects) rightObjects = world().findWithTag("RightObjects");
  if (!cameraRig)
    if (GameObject* rig = world().findWithTag(kCameraRigTag))
      cameraRig = rig->getComponent<VirtualCamera>();

  multiplier = 1;
  dragOrigin = 0;
  moveAmount = 0;
  mouseStartPosHang = Vec3(0, 0, 0);
  mouseCurrentPosHang = Vec3(0, 0, 0);

  followObject = world().findWithTag("FollowObject");
  buttonHandler = ButtonHandler::instance;

  insidePassengers.clear();
  passengerPositions.clear();
  passengerRotations.clear();
  // Slot 0 starts as taken, in step with the count of one that CalculateCirclePositions2 sets a
  // little later.
  currentPassengerSituations.fill(0);
  currentPassengerSituations[0] = 1;
  currentPassengerIndex = 0;
  currentLiquidNumber = 0;
  onBonus = false;
  levelHasFinished = false;

  // The slider's full range is the distance along z from the tub to the bonus start: 0 to 200
  // gives 200, and the absolute value gives the same for a course running towards negative z.
  // `maxValue` is static and keeps its earlier value when the scene has no such object.
  if (GameObject* bonusStart = world().findWithTag("BonusStart"))
    LevelSliderController::maxValue =
        std::abs(bonusStart->transform().position().z - transform().position().z);
  tanHasEntered = false;
  sizeIncreased = false;

  projector = gameObject().getComponent<SplineProjector>();
  if (projector) {
    projector->projectTarget = &gameObject();
    // The projector gets the same spline as the follower, or an empty reference if there is no
    // follower.
    projector->spline = splineFollower ? splineFollower->spline() : Ref<Spline>();
  }

  // The tub waits for the level's start, unless play is already running (the
  // HUD came up first and has already set it going).
  if (splineFollower && !startPanelClosed && !GamePlayPanelController::gameplayActive)
    splineFollower->setFollowSpeed(0);

  if (buttonHandler && buttonHandler->gamePlayPanel)
    if (auto* hud = buttonHandler->gamePlayPanel->getComponent<GamePlayPanelController>()) {
      // The labels must be found before the calls below, since HandleCurrentTube and SetSizeOfTub
      // write to them. Without a HUD they stay as they were, and the writers test for null.
      title = hud->title;
      titleText = labelOnChild0(title);
      counter = hud->counter;
      counterText = labelOnChild0(counter);
      pimpNameObject = hud->pimpName;
    }
  colorTween.reset();

  // The order of these calls matters. CalculateCirclePositions2 sets the count to 1, and
  // SetSizeOfTub then writes it to the counter, so a level 1 start reads "1/6". This first call
  // still draws the tub with capacity 6; SetSizeOfTub calls it again with the stored one.
  HandleCurrentTube();
  CalculateCirclePositions2();
  SetSizeOfTub(false);
  applyCameraStartOffset();
  if (RemoteVariables::useNameOnPlayerIngame) SetInGamePlayerName();

  // With this switch on, the reward object is left as the scene has it. Start-up code added below
  // this return would be skipped as well.
  if (RemoteVariables::x2PlayersRewardedOn) return;
  endLevels = world().findWithTag("EndLevels");
  const int islands = endLevels ? static_cast<int>(endLevels->childCount()) : 0;
  const int house = world().system<KeyValueStore>().getInt(keys::HouseLevel, 1);
  // Hides the reward on the first island of each round: with 5 islands that is house 1, 6, 11 and
  // so on. The test for more than 0 also keeps the remainder from dividing by zero.
  if (islands > 0 && (house - 1) % islands == 0)
    setActive(world().findWithTag("x2PlayersReward"), false);
}

void TubController::onFixedUpdate() {
  if (!mainCam) return;
  if (counter) {
    // The counter hangs lower under a larger tub: capacity 6 gives 2.4 units below it, capacity 36
    // gives 5.4.
    const float drop = static_cast<float>(currentUpperCapacity - 6) / 10.0f + 2.4f;
    const Vec3 screen = mainCam->worldToScreen(transform().position() - Vec3(0, drop, 0));
    // The depth from the projection is dropped, as the label only needs its place on the screen.
    counter->transform().setPosition(Vec3(screen.x, screen.y, 0));
  }
  // SetInGamePlayerName raises the flag, and the host must exist as well, since the name follows a
  // point 1.8 units above it.
  if (nameFollowPlayerIngame && pimpNameObject && currentPimp) {
    const Vec3 screen =
        mainCam->worldToScreen(currentPimp->transform().position() + vec::up * 1.8f);
    pimpNameObject->transform().setPosition(Vec3(screen.x, screen.y, 0));
  }
}

// ---------------------------------------------------------------- start-up and look

void TubController::CalculateCirclePositions2() {
  // The rings are centred on child 0 in the tub's local space, or on the tub's own origin when
  // there is no such child.
  float cx = 0;
  float cz = 0;
  if (GameObject* centre = gameObject().child(0)) {
    cx = centre->transform().localPosition().x;
    cz = centre->transform().localPosition().z;
  }
  // Both lists get their full length first, because the loop writes by seat number instead of
  // appending. The rings together cover seats 0 to 44 without gaps.
  passengerPositions.assign(kSeatPositions, Vec3(0, 0, 0));
  passengerRotations.assign(kSeatPositions, 0.0f);
  for (const SeatRing& ring : kSeatRings)
    for (int k = 0; k < ring.count; ++k) {
      const int seat = ring.first + k;
      const float angle = seat == kShortSeat ? kShortSeatAngle
                                             : ring.firstAngle + kSeatStep * static_cast<float>(k);
      // For seat 0, radius 2.6 at 22.5 degrees gives about 2.40 along x and 0.99 along z from the
      // centre, with a yaw of 247.5.
      const float a = angle * mathf::kDeg2Rad;
      passengerPositions[static_cast<std::size_t>(seat)] =
          Vec3(cx + ring.radius * std::cos(a), kSeatHeight, cz + ring.radius * std::sin(a));
      // The short seat takes the full yaw step even though its angle doesn't: seat 21 gets 225 - 7
      // x 45 = -90.
      passengerRotations[static_cast<std::size_t>(seat)] =
          ring.firstYaw - kSeatStep * static_cast<float>(k);
    }

  if (pimp) {
    // Created as a child of the tub, so the position and angles below are local and the host rides
    // along.
    GameObject& host = world().instantiate(*pimp, &gameObject());
    currentPimp = &host;
    host.transform().setLocalPosition(Vec3(1.96f, 1.2f, 0));
    host.transform().setLocalEulerAngles(Vec3(0, -90, 0));
    if (auto* pc = host.getComponent<PassengerController>()) {
      // This turns on the size correction in PassengerController::onFixedUpdate, which keeps the
      // tub's uneven scale from stretching the host.
      pc->onTub = true;
      pc->worldScale = Vec3(1.7f, 1.7f, 1.7f);
    }
  }
  // The host's seat is held whether or not the scene gave a host to show.
  currentPassengerIndex = 1;
}

void TubController::SetSizeOfTub(bool upgraded) {
  const int level = StoredProgress::startCapacityLevel(world().system<KeyValueStore>());
  // Each level adds 0.025 to the width and one place: level 1 gives 0.6 and 6, level 11 gives 0.85
  // and 16.
  currentScale = static_cast<float>(level - 1) * 0.025f + 0.6f;
  currentUpperCapacity = level + 5;
  if (counterText) counterText->setText(countText(currentPassengerIndex, currentUpperCapacity));
  // Called after the new capacity is stored, because the tier is chosen from it.
  HandleCurrentTube();
  // Only x and z grow, so the tub gets wider but keeps its height. An upgrade is shown as a short
  // tween, while start-up sets the size at once.
  const Vec3 scale(currentScale, 0.6f, currentScale);
  if (upgraded)
    tweenScale(gameObject(), scale, 0.2f);
  else
    transform().setLocalScale(scale);
}

void TubController::HandleCurrentTube() {
  // Index 0 is a blank so that the tier's `liquidGroup` can be used as the child number without an
  // offset. Everything is hidden first and the chosen parts are shown afterwards, so the method
  // can be called again after any change of capacity or liquid.
  GameObject* groups[] = {nullptr, gameObject().child(1), gameObject().child(2)};
  GameObject* extra = gameObject().child(3);
  deactivateChildren(groups[1]);
  deactivateChildren(groups[2]);
  deactivateChildren(extra);
  if (extra) {
    const Vec3 s = transform().localScale();
    // Evens out the tub's flat shape. At scale 0.9 by 0.6 the ratio is 1.5 and the local height
    // 1.05, which comes to 0.63 in the tub's parent space, the same as the width of 0.7 x 0.9. A
    // height of zero falls back to 1 to avoid the division.
    const float ratio = s.y != 0 ? s.x / s.y : 1.0f;
    extra->transform().setLocalScale(Vec3(0.7f, 0.7f * ratio, 0.7f));
    extra->setActive(false);
  }
  const int tier = tierFor(currentUpperCapacity);
  const Tier& look = kTierTable[tier];
  // A negative liquid number shows no liquid. The test also matters for the cast below, which
  // would turn a negative number into a huge index.
  if (GameObject* group = groups[look.liquidGroup]; group && currentLiquidNumber >= 0)
    setActive(group->child(static_cast<std::size_t>(currentLiquidNumber)), true);
  if (titleText) titleText->setText(look.title);
  // `tubTypes` needs an entry for each tier, since the tier number indexes it directly.
  if (SkinnedMeshRenderer* mesh = tubMesh())
    mesh->setMesh(tubTypes[static_cast<std::size_t>(tier)]);
  if (look.extraPiece) setActive(extra, true);
}

void TubController::applyCameraStartOffset() {
  if (!cameraRig || !mainCam) return;
  const int level = StoredProgress::startCapacityLevel(world().system<KeyValueStore>());
  // Level 1 leaves the camera where it is, and each further level moves it 0.25 units back along
  // its view: level 5 gives 1 unit. The shift is taken from the present offset, so a second call
  // would add to the first.
  const Vec3 back = mainCam->transform().forward() * (static_cast<float>(level - 1) * 0.25f);
  cameraRig->setFollowOffset(cameraRig->followOffset() - back);
}

void TubController::SetInGamePlayerName() {
  std::string name = world().system<KeyValueStore>().getString(keys::PlayerName);
  // A player who has stored no name is shown as "You".
  if (name.empty()) name = "You";
  if (!pimpNameObject) return;
  if (TextLabel* label = labelOnChild0(pimpNameObject)) label->setText(std::move(name));
  pimpNameObject->setActive(true);
  // Set last, and only when there is a name object, as it tells onFixedUpdate to start moving the
  // label.
  nameFollowPlayerIngame = true;
}

// ---------------------------------------------------------------- road widening

void TubController::IncreaseRoadSize(float increaseAmount) {
  // The road's scale grows by the amount itself and the sides shift by ten times that. An amount
  // of 0.2 adds 0.2 to the road's x scale, moves each side out by 2, and adds 4 to the x scale of
  // a raised road.
  const float a = 10 * increaseAmount;
  constexpr float kTime = 0.5f;
  // The steering limit grows at once, while the road takes half a second to catch up.
  moveLimit += a;
  const auto widen = [](GameObject& g, float by) {
    tweenScaleAxis(g, Axis::X, g.transform().localScale().x + by, kTime).setEase(Ease::Linear);
  };
  // A side moves out on its own and goes back to its road once there, so that
  // the road's growing scale does not stretch it.
  const auto moveOut = [](GameObject& side, float by, GameObject* home) {
    // Kept as a reference and tested when the move ends, so a road that is gone by then is not
    // used as a parent.
    const Ref<GameObject> back(home);
    GameObject* s = &side;
    tweenMoveAxis(side, Axis::X, side.transform().position().x + by, kTime)
        .setEase(Ease::Linear)
        .onComplete([s, back] {
          if (back) s->setParent(back.get());
        });
  };
  if (road) widen(*road, increaseAmount);
  for (const Ref<GameObject>& raised : upRoads) {
    if (!raised) continue;
    // Both sides are fetched before either is detached. Taking child 0 away first would move the
    // other side down to index 0.
    GameObject* right = raised->child(0);
    GameObject* left = raised->child(1);
    if (right) right->setParent(nullptr);
    if (left) left->setParent(nullptr);
    // The road's scale runs first, so that on the last frame it is whole before
    // the sides go back to it.
    widen(*raised, 20 * increaseAmount);
    if (left) moveOut(*left, -a, raised.get());
    if (right) moveOut(*right, a, raised.get());
  }
  if (leftObjects)
    tweenMoveAxis(*leftObjects, Axis::X, leftObjects->transform().position().x - a, kTime)
        .setEase(Ease::Linear);
  if (rightObjects)
    tweenMoveAxis(*rightObjects, Axis::X, rightObjects->transform().position().x + a, kTime)
        .setEase(Ease::Linear);
}

// ---------------------------------------------------------------- shared helpers

bool TubController::isSwimmingSeat(int seat) {
  // These are the first and third rings of `kSeatRings`, the two with radius 2.6. A change to the
  // seat numbers there must be repeated here.
  return (seat >= 0 && seat <= 6) || (seat >= 14 && seat <= 21);
}

TextLabel* TubController::labelOnChild0(const Ref<GameObject>& g) {
  // Gives null when the object is unset, has no child or the child has no label, so callers need a
  // single test.
  GameObject* c = g ? g->child(0) : nullptr;
  return c ? c->getComponent<TextLabel>() : nullptr;
}

std::string TubController::countText(int aboard, int capacity) {
  return std::to_string(aboard) + "/" + std::to_string(capacity);
}

int TubController::parseCount(const std::string& text) {
  int value = 0;
  // The whole text must be a number: "12" gives 12, while "12a", "3/12", an empty text and a value
  // too large for an int all give 0.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

Animator* TubController::animatorOf(GameObject& person) {
  // The person's own reference is filled in its onStart. Before that, or for an object without a
  // PassengerController, the component is looked up directly.
  if (auto* pc = person.getComponent<PassengerController>(); pc && pc->animator)
    return pc->animator.get();
  return person.getComponent<Animator>();
}

// ---------------------------------------------------------------- feedback

void TubController::playSound(int index) {
  // The handler is taken in onStart, so a sound asked for earlier, or in a scene without one, is
  // skipped without an error.
  if (buttonHandler) buttonHandler->PlaySound(index);
}

void TubController::vibratePop() {
  if (buttonHandler) buttonHandler->VibratePop();
}

// ---------------------------------------------------------------- routines by name

void TubController::startDecreaseFollowSpeed(float time) {
  // The handle of this routine is kept so that its progress can be queried; reflect uses it to
  // report whether the slowing is still running. The other starters here don't store theirs.
  decreaseSpeed = startRoutine(DecreaseFollowSpeed(time));
}
void TubController::startCustomDecreaseFollowSpeed(float decreaseTime, float increaseTime) {
  startRoutine(CustomDecreaseFollowSpeed(decreaseTime, increaseTime));
}
void TubController::startDelayedFollowSpeedIncrease(float speedAmount) {
  startRoutine(DelayedFollowSpeedIncrease(speedAmount));
}
void TubController::startChangeCameraOffsetHandler(float forwardMultiplier, float time) {
  startRoutine(ChangeCameraOffsetHandler(forwardMultiplier, time));
}
void TubController::startDelayedAnimChange(Ref<GameObject> other) {
  // The reference is moved into the routine, which then holds its own and doesn't depend on the
  // caller's variable while it waits.
  startRoutine(DelayedAnimChange(std::move(other)));
}
void TubController::startDelayedAnimStart(Ref<GameObject> insidePassenger) {
  startRoutine(DelayedAnimStart(std::move(insidePassenger)));
}

// ---------------------------------------------------------------- reflection

void TubController::reflect(TypeBuilder<TubController>& t) {
  using C = TubController;
  // Tween handles can't be stored as plain values, so each is exposed as a bool saying whether it
  // is running. The empty braces where a setter would go make it read-only.
  const auto tweenRunning = [](TweenHandle C::*handle) {
    return std::function<bool(const C&)>([handle](const C& c) { return (c.*handle).isActive(); });
  };
  // The strings are the names by which fields and ops are found, so unusual spellings such as
  // "danceEFfect" must match wherever they are used. Timed routines are registered through their
  // start methods under the routine's own name, so that calling one by name really starts it
  // instead of only creating it.
  t.field("moveLimit", &C::moveLimit, Access::SceneSet)
      .field("dragOrigin", &C::dragOrigin, Access::Private)
      .field("moveAmount", &C::moveAmount, Access::Private)
      .field("currentPassengerIndex", &C::currentPassengerIndex)
      .field("multiplier", &C::multiplier)
      .field("isSliding", &C::isSliding, Access::Private)
      .field("onBonus", &C::onBonus)
      .field("levelHasFinished", &C::levelHasFinished, Access::Private)
      .field("sizeIncreased", &C::sizeIncreased)
      .field("currentLiquidNumber", &C::currentLiquidNumber)
      .field("title", &C::title, Access::Private)
      .field("titleText", &C::titleText)
      .field("counter", &C::counter, Access::Private)
      .field("counterText", &C::counterText)
      .field("mouseStartPosHang", &C::mouseStartPosHang, Access::Private)
      .field("mouseCurrentPosHang", &C::mouseCurrentPosHang, Access::Private)
      .field("road", &C::road, Access::Private)
      .field("leftObjects", &C::leftObjects, Access::Private)
      .field("rightObjects", &C::rightObjects, Access::Private)
      .field("upRoads", &C::upRoads, Access::Private)
      .field("followObject", &C::followObject)
      .field("hangObject", &C::hangObject, Access::Private)
      .field("normalCam", &C::normalCam, Access::SceneSet)
      .field("jumpCam", &C::jumpCam, Access::SceneSet)
      .field("sliderCam", &C::sliderCam, Access::SceneSet)
      .field("bonusCam", &C::bonusCam)
      .field("danceEFfect", &C::danceEFfect, Access::SceneSet)
      .field("pimp", &C::pimp, Access::SceneSet)
      .field("isCurvyPathLevel", &C::isCurvyPathLevel)
      .field("tubTypes", &C::tubTypes)
      .field("insidePassengers", &C::insidePassengers)
      .field("passengerPositions", &C::passengerPositions, Access::Private)
      .field("passengerRotations", &C::passengerRotations, Access::Private)
      .field("currentPassengerSituations", &C::currentPassengerSituations)
      .property<bool>("rotateTween", tweenRunning(&C::rotateTween), {}, Access::Private)
      .field("currentPimp", &C::currentPimp, Access::Private)
      .field("initialFollower", &C::initialFollower)
      .field("tanHasEntered", &C::tanHasEntered, Access::Private)
      .field("mainCam", &C::mainCam, Access::Private)
      .field("pimpNameObject", &C::pimpNameObject, Access::Private)
      .field("splineFollower", &C::splineFollower)
      .field("buttonHandler", &C::buttonHandler, Access::Private)
      .field("cameraRig", &C::cameraRig, Access::Private)
      .field("projector", &C::projector, Access::Private)
      .property<bool>(
          "decreaseSpeed",
          [](const C& c) { return c.world().scheduler().isRunning(c.decreaseSpeed); }, {},
          Access::Private)
      .field("currentScale", &C::currentScale)
      .field("currentUpperCapacity", &C::currentUpperCapacity)
      .field("canMove", &C::canMove, Access::Private)
      .field("isTubExplosing", &C::isTubExplosing, Access::Private)
      .property<bool>("colorTween", tweenRunning(&C::colorTween), {}, Access::Private)
      .field("startPanelClosed", &C::startPanelClosed)
      .field("danceEffectObj", &C::danceEffectObj)
      .field("nameFollowPlayerIngame", &C::nameFollowPlayerIngame, Access::Private)
      .field("endLevels", &C::endLevels, Access::Private)
      // Start-up and look.
      .op("HandleCurrentTube", &C::HandleCurrentTube)
      .op("SetSizeOfTub", &C::SetSizeOfTub)
      .op("SetInGamePlayerName", &C::SetInGamePlayerName)
      .op("CalculateCirclePositions2", &C::CalculateCirclePositions2)
      // Steering and speed.
      .op("TubMovement", &C::TubMovement)
      .op("HandleSliderMovement", &C::HandleSliderMovement)
      .op("DecreaseFollowSpeed", &C::startDecreaseFollowSpeed)
      .op("CustomDecreaseFollowSpeed", &C::startCustomDecreaseFollowSpeed)
      .op("DelayedFollowSpeedIncrease", &C::startDelayedFollowSpeedIncrease)
      .op("ChangeCameraOffset", &C::ChangeCameraOffset)
      .op("ChangeCameraOffsetHandler", &C::startChangeCameraOffsetHandler)
      // Contact dispatch.
      .op("PassengerHandle", &C::PassengerHandle)
      .op("JumperHandle", &C::JumperHandle)
      .op("UpRoadHandle", &C::UpRoadHandle)
      .op("CollectableHandle", &C::CollectableHandle)
      .op("UpRoadContinuousSideHandle", &C::UpRoadContinuousSideHandle)
      .op("ActivityGateHandle", &C::ActivityGateHandle)
      .op("TanGateHandle", &C::TanGateHandle)
      .op("FountainHandle", &C::FountainHandle)
      // Boarding, the counter and the liquid.
      .op("HandlePassengerEnter", &C::HandlePassengerEnter)
      .op("HandleSliderPassengerEnter", &C::HandleSliderPassengerEnter)
      .op("FindFirstZero", &C::FindFirstZero)
      .op("SetCounter", &C::SetCounter)
      .op("HandleBlend", &C::HandleBlend)
      .op("CheckBlendAfterDecreaseGate", &C::CheckBlendAfterDecreaseGate)
      .op("SmoothBlend", &C::startSmoothBlend)
      .op("SmoothBlendCustom", &C::startSmoothBlendCustom)
      .op("SmoothBlendZero", &C::startSmoothBlendZero)
      .op("ChangeLiquid", &C::ChangeLiquid)
      .op("CollectGem", &C::CollectGem)
      .op("DelayedAnimChange", &C::startDelayedAnimChange)
      // Jumps, raised roads and slides.
      .op("HandleJump", &C::HandleJump)
      .op("HandleFall", &C::HandleFall)
      .op("UpRoadContinuousStartHandle", &C::UpRoadContinuousStartHandle)
      .op("FallFromUpRoadContinuos", &C::FallFromUpRoadContinuos)
      .op("SliderFollowerHandle", &C::SliderFollowerHandle)
      .op("SliderEndHandle", &C::SliderEndHandle)
      .op("NearSliderHandle", &C::NearSliderHandle)
      .op("HandleJumpFinish", &C::HandleJumpFinish)
      .op("HandlePassengerAnimations", &C::HandlePassengerAnimations)
      .op("HandlePassengerSlides", &C::HandlePassengerSlides)
      // Obstacles and explosions.
      .op("MovingObstacleHandle", &C::MovingObstacleHandle)
      .op("HandlePassengerExit", &C::HandlePassengerExit)
      .op("FindNearestPassenger", &C::FindNearestPassenger)
      .op("HandleExplosion", &C::HandleExplosion)
      .op("HandlePassengerExplosions", &C::HandlePassengerExplosions)
      .op("HandleBomb", &C::HandleBomb)
      // End of the run.
      .op("BonusStartHandle", &C::BonusStartHandle)
      .op("LeaveFromHottub", &C::LeaveFromHottub)
      .op("PassengerLeaveHottub", &C::PassengerLeaveHottub)
      .op("MakeCharsLowPoly", &C::MakeCharsLowPoly)
      .op("SetPimpName", &C::SetPimpName)
      .op("OpenTutorial", &C::OpenTutorial)
      .op("IncreaseRoadSize", &C::IncreaseRoadSize)
      .op("StartDance", &C::StartDance)
      .op("StartMoneyShower", &C::StartMoneyShower)
      .op("DelayedAnimStart", &C::startDelayedAnimStart);
}

}  // namespace soak
