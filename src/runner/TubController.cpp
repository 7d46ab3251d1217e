#include "runner/TubController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "course/ActivityGateController.h"
#include "course/CollectableController.h"
#include "course/FountainController.h"
#include "course/JumperController.h"
#include "course/UpRoadContinuosController.h"
#include "course/UpRoadController.h"
#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/graphics/VirtualCamera.h"
#include "platform/physics/Collider.h"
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
  int first;
  int count;
  float radius;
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
constexpr float kSeatStep = 45.0f;
constexpr float kSeatHeight = 1.2f;
constexpr int kShortSeat = 21;
constexpr float kShortSeatAngle = 337.5f;

/// The outer ring's seats: people there swim; everyone else sits inside.
bool isSwimmingSeat(int seat) {
  return (seat >= 0 && seat <= 6) || (seat >= 14 && seat <= 21);
}

/// One tier of the tub's look, chosen by capacity.
struct Tier {
  int upTo;  // highest capacity of the tier
  const char* title;
  int liquidGroup;  // child of the tub holding the tier's liquids
  bool extraPiece;  // child 3 is shown
};

constexpr Tier kTierTable[TubController::kTiers] = {
    {6, "Poor", 1, false},     {12, "Lousy", 1, false},    {18, "Average", 2, false},
    {24, "Glossy", 1, false},  {30, "Adorable", 1, false}, {33, "Flashy", 1, false},
    {36, "Elegant", 2, false}, {39, "Naughty", 1, true},   {2147483647, "Luxury", 2, false},
};

int tierFor(int capacity) {
  for (int i = 0; i < TubController::kTiers; ++i)
    if (capacity <= kTierTable[i].upTo) return i;
  return TubController::kTiers - 1;
}

void setActive(GameObject* g, bool on) {
  if (g) g->setActive(on);
}

void deactivateChildren(GameObject* g) {
  if (!g) return;
  for (GameObject* c : g->children()) c->setActive(false);
}

TextLabel* labelOnChild0(const Ref<GameObject>& g) {
  GameObject* c = g ? g->child(0) : nullptr;
  return c ? c->getComponent<TextLabel>() : nullptr;
}

std::string countText(int aboard, int capacity) {
  return std::to_string(aboard) + "/" + std::to_string(capacity);
}

/// A whole decimal number, or 0 for anything else.
int parseCount(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

Animator* animatorOf(GameObject& person) {
  if (auto* pc = person.getComponent<PassengerController>(); pc && pc->animator)
    return pc->animator.get();
  return person.getComponent<Animator>();
}

}  // namespace

// ---------------------------------------------------------------- engine moments

void TubController::onCreated() {
  if (GameObject* parent = gameObject().parent()) {
    initialFollower = parent;
    splineFollower = parent->getComponent<SplineFollower>();
  }
  // The tub stands from the moment it exists; the level's start sets it going.
  if (splineFollower) splineFollower->setFollowSpeed(0);
  mainCam = Camera::main(world());
  road = world().findWithTag("Road");
  upRoads.clear();
  for (GameObject* g : world().findAllWithTag("UpRoad")) upRoads.emplace_back(g);
  leftObjects = world().findWithTag("LeftObjects");
  rightObjects = world().findWithTag("RightObjects");
  if (GameObject* rig = world().findWithTag(kCameraRigTag))
    cameraRig = rig->getComponent<VirtualCamera>();
  currentScale = 0.6f;
  currentUpperCapacity = 6;
  startPanelClosed = false;
  nameFollowPlayerIngame = false;
  canMove = true;
}

void TubController::onStart() {
  // A scene brings its root objects alive one by one; whatever came alive after
  // the tub is looked for again here.
  if (!mainCam) mainCam = Camera::main(world());
  if (!road) road = world().findWithTag("Road");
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
  currentPassengerSituations.fill(0);
  currentPassengerSituations[0] = 1;
  currentPassengerIndex = 0;
  currentLiquidNumber = 0;
  onBonus = false;
  levelHasFinished = false;

  if (GameObject* bonusStart = world().findWithTag("BonusStart"))
    LevelSliderController::maxValue =
        std::abs(bonusStart->transform().position().z - transform().position().z);
  tanHasEntered = false;
  sizeIncreased = false;

  projector = gameObject().getComponent<SplineProjector>();
  if (projector) {
    projector->projectTarget = &gameObject();
    projector->spline = splineFollower ? splineFollower->spline() : Ref<Spline>();
  }

  // The tub waits for the level's start, unless play is already running (the
  // HUD came up first and has already set it going).
  if (splineFollower && !startPanelClosed && !GamePlayPanelController::gameplayActive)
    splineFollower->setFollowSpeed(0);

  if (buttonHandler && buttonHandler->gamePlayPanel)
    if (auto* hud = buttonHandler->gamePlayPanel->getComponent<GamePlayPanelController>()) {
      title = hud->title;
      titleText = labelOnChild0(title);
      counter = hud->counter;
      counterText = labelOnChild0(counter);
      pimpNameObject = hud->pimpName;
    }
  colorTween.reset();

  HandleCurrentTube();
  CalculateCirclePositions2();
  SetSizeOfTub(false);
  applyCameraStartOffset();
  if (RemoteVariables::useNameOnPlayerIngame) SetInGamePlayerName();

  if (RemoteVariables::x2PlayersRewardedOn) return;
  endLevels = world().findWithTag("EndLevels");
  const int islands = endLevels ? static_cast<int>(endLevels->childCount()) : 0;
  const int house = world().system<KeyValueStore>().getInt(keys::HouseLevel, 1);
  if (islands > 0 && (house - 1) % islands == 0)
    setActive(world().findWithTag("x2PlayersReward"), false);
}

void TubController::onUpdate() {
  if (isSliding) {
    HandleSliderMovement();
  } else if (!onBonus && !levelHasFinished && GamePlayPanelController::gameplayActive && canMove) {
    TubMovement();
  }
  const Vec3 here = transform().position();
  LevelSliderController::value = here.z;
  if (followObject) {
    Transform& f = followObject->transform();
    f.setPosition(startPanelClosed ? here : here + Vec3(0, 0, -3.5f));
    const float yaw = splineFollower ? splineFollower->transform().eulerAngles().y : 0.0f;
    f.setRotation(mathf::fromEuler(Vec3(0, yaw, 0)));
  }
}

void TubController::onFixedUpdate() {
  if (!mainCam) return;
  if (counter) {
    const float drop = static_cast<float>(currentUpperCapacity - 6) / 10.0f + 2.4f;
    const Vec3 screen = mainCam->worldToScreen(transform().position() - Vec3(0, drop, 0));
    counter->transform().setPosition(Vec3(screen.x, screen.y, 0));
  }
  if (nameFollowPlayerIngame && pimpNameObject && currentPimp) {
    const Vec3 screen =
        mainCam->worldToScreen(currentPimp->transform().position() + vec::up * 1.8f);
    pimpNameObject->transform().setPosition(Vec3(screen.x, screen.y, 0));
  }
}

// ---------------------------------------------------------------- start-up and look

void TubController::CalculateCirclePositions2() {
  float cx = 0;
  float cz = 0;
  if (GameObject* centre = gameObject().child(0)) {
    cx = centre->transform().localPosition().x;
    cz = centre->transform().localPosition().z;
  }
  passengerPositions.assign(kSeatPositions, Vec3(0, 0, 0));
  passengerRotations.assign(kSeatPositions, 0.0f);
  for (const SeatRing& ring : kSeatRings)
    for (int k = 0; k < ring.count; ++k) {
      const int seat = ring.first + k;
      const float angle = seat == kShortSeat ? kShortSeatAngle
                                             : ring.firstAngle + kSeatStep * static_cast<float>(k);
      const float a = angle * mathf::kDeg2Rad;
      passengerPositions[static_cast<std::size_t>(seat)] =
          Vec3(cx + ring.radius * std::cos(a), kSeatHeight, cz + ring.radius * std::sin(a));
      passengerRotations[static_cast<std::size_t>(seat)] =
          ring.firstYaw - kSeatStep * static_cast<float>(k);
    }

  if (pimp) {
    GameObject& host = world().instantiate(*pimp, &gameObject());
    currentPimp = &host;
    host.transform().setLocalPosition(Vec3(1.96f, 1.2f, 0));
    host.transform().setLocalEulerAngles(Vec3(0, -90, 0));
    if (auto* pc = host.getComponent<PassengerController>()) {
      pc->onTub = true;
      pc->worldScale = Vec3(1.7f, 1.7f, 1.7f);
    }
  }
  // The host's seat is held whether or not the scene gave a host to show.
  currentPassengerIndex = 1;
}

void TubController::SetSizeOfTub(bool upgraded) {
  const int level = world().system<KeyValueStore>().getInt(keys::StartCapacityLevel, 1);
  currentScale = static_cast<float>(level - 1) * 0.025f + 0.6f;
  currentUpperCapacity = level + 5;
  if (counterText) counterText->setText(countText(currentPassengerIndex, currentUpperCapacity));
  HandleCurrentTube();
  const Vec3 scale(currentScale, 0.6f, currentScale);
  if (upgraded)
    tweenScale(gameObject(), scale, 0.2f);
  else
    transform().setLocalScale(scale);
}

void TubController::HandleCurrentTube() {
  GameObject* groups[] = {nullptr, gameObject().child(1), gameObject().child(2)};
  GameObject* extra = gameObject().child(3);
  deactivateChildren(groups[1]);
  deactivateChildren(groups[2]);
  deactivateChildren(extra);
  if (extra) {
    const Vec3 s = transform().localScale();
    const float ratio = s.y != 0 ? s.x / s.y : 1.0f;
    extra->transform().setLocalScale(Vec3(0.7f, 0.7f * ratio, 0.7f));
    extra->setActive(false);
  }
  const int tier = tierFor(currentUpperCapacity);
  const Tier& look = kTierTable[tier];
  if (GameObject* group = groups[look.liquidGroup]; group && currentLiquidNumber >= 0)
    setActive(group->child(static_cast<std::size_t>(currentLiquidNumber)), true);
  if (titleText) titleText->setText(look.title);
  if (SkinnedMeshRenderer* mesh = tubMesh())
    mesh->setMesh(tubTypes[static_cast<std::size_t>(tier)]);
  if (look.extraPiece) setActive(extra, true);
}

void TubController::applyCameraStartOffset() {
  if (!cameraRig || !mainCam) return;
  const int level = world().system<KeyValueStore>().getInt(keys::StartCapacityLevel, 1);
  const Vec3 back = mainCam->transform().forward() * (static_cast<float>(level - 1) * 0.25f);
  cameraRig->setFollowOffset(cameraRig->followOffset() - back);
}

void TubController::SetInGamePlayerName() {
  std::string name = world().system<KeyValueStore>().getString(keys::PlayerName);
  if (name.empty()) name = "You";
  if (!pimpNameObject) return;
  if (TextLabel* label = labelOnChild0(pimpNameObject)) label->setText(std::move(name));
  pimpNameObject->setActive(true);
  nameFollowPlayerIngame = true;
}

// ---------------------------------------------------------------- steering and speed

void TubController::TubMovement() {
  const Input& input = world().input();
  const float x = input.pointerPosition().x;
  if (input.pointerPressed()) {
    dragOrigin = x;
    return;
  }
  if (!input.pointerHeld()) return;
  moveAmount = x - dragOrigin;
  Transform& t = transform();
  if (moveAmount != 0) {
    Vec3 euler = t.localEulerAngles();
    euler.y += moveAmount > 0 ? 1.3f : -1.3f;
    t.setLocalEulerAngles(euler);
  }
  Vec3 p = t.localPosition();
  p.x = std::clamp(p.x + moveAmount / 35.0f, -moveLimit, moveLimit);
  t.setLocalPosition(p);
  dragOrigin = x;
}

void TubController::HandleSliderMovement() {
  const Input& input = world().input();
  const Vec2 pointer = input.pointerPosition();
  if (input.pointerPressed()) {
    mouseStartPosHang = Vec3(pointer.x, pointer.y, 0);
    return;
  }
  if (!input.pointerHeld()) return;
  const float d = pointer.x - mouseStartPosHang.x;
  mouseCurrentPosHang = Vec3(pointer.x, pointer.y, 0);
  mouseStartPosHang = mouseCurrentPosHang;
  if (!hangObject) return;
  const float z = hangObject->transform().localEulerAngles().z;
  float angle = mathf::normalizeAngle(mathf::lerpAngle(z, z + 0.3f * d, 0.25f));
  // The arm swings at most 40 degrees either side of hanging straight.
  if (angle > 250 && angle < 320) angle = 320;
  if (angle > 40 && angle < 110) angle = 40;
  hangObject->transform().setLocalEulerAngles(Vec3(0, 0, angle));
}

Routine TubController::DecreaseFollowSpeed(float time) {
  const float crush = RemoteVariables::crushSpeed;
  if (splineFollower) splineFollower->setFollowSpeed(crush);
  float elapsed = 0;
  while (time > 0 && elapsed <= time) {
    const float normal = RemoteVariables::normalSpeed;
    if (splineFollower) splineFollower->setFollowSpeed(crush + (normal - crush) * elapsed / time);
    elapsed += world().time().deltaTime;
    co_await nextFrame();
  }
  if (splineFollower) splineFollower->setFollowSpeed(RemoteVariables::normalSpeed);
}

Routine TubController::CustomDecreaseFollowSpeed(float decreaseTime, float increaseTime) {
  const float from = RemoteVariables::normalSpeed;
  const float to = RemoteVariables::explosionSpeed;
  auto setSpeed = [this](float s) {
    if (splineFollower) splineFollower->setFollowSpeed(s);
  };
  float elapsed = 0;
  while (decreaseTime > 0 && elapsed <= decreaseTime) {
    setSpeed(from + (to - from) * elapsed / decreaseTime);
    elapsed += world().time().deltaTime;
    co_await nextFrame();
  }
  setSpeed(to);
  co_await waitSeconds(0.2f);
  elapsed = 0;
  while (increaseTime > 0 && elapsed <= increaseTime) {
    setSpeed(to + (from - to) * elapsed / increaseTime);
    elapsed += world().time().deltaTime;
    co_await nextFrame();
  }
  setSpeed(from);
}

Routine TubController::DelayedFollowSpeedIncrease(float speedAmount) {
  co_await waitSeconds(1);
  if (GameObject* parent = gameObject().parent())
    if (auto* follower = parent->getComponent<SplineFollower>())
      follower->setFollowSpeed(follower->followSpeed() + speedAmount);
}

void TubController::ChangeCameraOffset(float forwardMultiplier, float time) {
  startRoutine(ChangeCameraOffsetHandler(forwardMultiplier, time));
}

Routine TubController::ChangeCameraOffsetHandler(float forwardMultiplier, float time) {
  if (!cameraRig || !mainCam) co_return;
  const Vec3 start = cameraRig->followOffset();
  const Vec3 target = start + mainCam->transform().forward() * forwardMultiplier;
  float elapsed = 0;
  while (elapsed < time) {
    if (!cameraRig) co_return;
    cameraRig->setFollowOffset(start + (target - start) * std::min(1.0f, elapsed / time));
    elapsed += world().time().deltaTime;
    co_await nextFrame();
  }
  if (cameraRig) cameraRig->setFollowOffset(target);
}

// ---------------------------------------------------------------- contact dispatch

void TubController::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  const Ref<GameObject> obj(o);
  const std::string& tag = o.tag();
  if (tag == "Passenger") {
    PassengerHandle(obj);
  } else if (tag == "Jumper") {
    JumperHandle(obj);
  } else if (tag == "UpRoad") {
    UpRoadHandle(obj);
  } else if (tag == "Collectable") {
    CollectableHandle(obj);
  } else if (tag == "MovingBostacle") {
    MovingObstacleHandle(obj);
  } else if (tag == "SliderFollower") {
    SliderFollowerHandle(obj);
  } else if (tag == "SliderEnd") {
    SliderEndHandle(obj);
  } else if (tag == "NearSlider") {
    NearSliderHandle(obj);
  } else if (tag == "BonusStart") {
    BonusStartHandle();
  } else if (tag == "UpRoadContinuousStart") {
    UpRoadContinuousStartHandle(obj);
  } else if (tag == "UpRoadContinuousSide") {
    UpRoadContinuousSideHandle(obj);
  } else if (tag == "ActivityGate") {
    ActivityGateHandle(o.getComponent<ActivityGateController>());
  } else if (tag == "TanGate") {
    if (!tanHasEntered) TanGateHandle();
  } else if (tag == "Fountain") {
    FountainHandle(o.getComponent<FountainController>());
  }
}

void TubController::PassengerHandle(Ref<GameObject> passenger) {
  if (!passenger) return;
  auto* person = passenger->getComponent<PassengerController>();
  if (!person || person->onTub || person->isFallenPassenger || !passenger->parent()) return;
  const bool full = currentPassengerIndex >= currentUpperCapacity;
  if (isTubExplosing) return;
  // With every seat flag taken there is nowhere to sit: the person stays on the road.
  if (FindFirstZero() < 0) return;
  if (passenger->parent()->compareTag("PassengerSlider"))
    HandleSliderPassengerEnter(passenger);
  else
    HandlePassengerEnter(passenger);
  if (full) HandleExplosion();
}

void TubController::JumperHandle(Ref<GameObject> jumper) {
  auto* ramp = jumper ? jumper->getComponent<JumperController>() : nullptr;
  if (!ramp || ramp->jumperHasPassed) return;
  HandleJump(jumper);
  vibratePop();
  playSound(1);
  ramp->jumperHasPassed = true;
}

void TubController::UpRoadHandle(Ref<GameObject> upRoad) {
  auto* drop = upRoad ? upRoad->getComponent<UpRoadController>() : nullptr;
  if (!drop || drop->fallFromRoad) return;
  HandleFall(upRoad);
  vibratePop();
  drop->fallFromRoad = true;
}

void TubController::CollectableHandle(Ref<GameObject> collectable) {
  auto* gem = collectable ? collectable->getComponent<CollectableController>() : nullptr;
  if (!gem || gem->colletableTaken) return;
  CollectGem(collectable);
  playSound(2);
  collectable->setActive(false);
  vibratePop();
  gem->colletableTaken = true;
}

void TubController::UpRoadContinuousSideHandle(Ref<GameObject> side) {
  GameObject* raised = side ? side->parent() : nullptr;
  GameObject* ramp = raised ? raised->child(0) : nullptr;
  auto* start = ramp ? ramp->getComponent<UpRoadContinuosController>() : nullptr;
  if (!start || start->upRoadStarted) return;
  start->upRoadStarted = true;
  // Touching the side before the start ramp removes the whole raised road.
  raised->setActive(false);
}

void TubController::ActivityGateHandle(Ref<ActivityGateController> gate) {
  if (!gate || gate->isTrigerred) return;
  gate->isTrigerred = true;
  gate->MakeTransparent();
  vibratePop();
  if (gate->activityType == "Dance") {
    playSound(1);
    StartDance();
  } else if (gate->activityType == "MoneyShower") {
    playSound(1);
    StartMoneyShower();
  }
}

void TubController::TanGateHandle() {
  vibratePop();
  if (GameObject* parent = gameObject().parent())
    if (auto* follower = parent->getComponent<SplineFollower>())
      follower->setFollowSpeed(follower->followSpeed() - 20);
  playSound(1);
  startRoutine(DelayedFollowSpeedIncrease(20));
  tanHasEntered = true;
}

void TubController::FountainHandle(Ref<FountainController> fountain) {
  if (!fountain || fountain->isUsed) return;
  fountain->isUsed = true;
  fountain->MakeTransparent();
  ChangeLiquid(fountain->liquidNumber);
  if (fountain)
    if (auto* sound = fountain->gameObject().getComponent<AudioSource>()) sound->play();
}

// ---------------------------------------------------------------- boarding

int TubController::FindFirstZero() const {
  for (int i = 0; i < kSeatFlags; ++i)
    if (currentPassengerSituations[static_cast<std::size_t>(i)] == 0) return i;
  return -1;
}

void TubController::seatAnimationFlag(PassengerController& passenger, int seat) {
  if (Animator* anim = animatorOf(passenger.gameObject()))
    anim->setBool(isSwimmingSeat(seat) ? "isSwimming" : "innerSwim", true);
}

void TubController::HandlePassengerEnter(Ref<GameObject> other) {
  auto* person = other ? other->getComponent<PassengerController>() : nullptr;
  const int seat = FindFirstZero();
  if (!person || seat < 0) return;  // no seat: the person is not taken aboard
  const auto s = static_cast<std::size_t>(seat);
  // Tweens the scene gave the person (a waiting dance or walk) end at boarding.
  killTweens(*other);
  other->setParent(&gameObject());
  person->indexOfPassenger = seat;
  tweenJump(*other, passengerPositions[s], 2, 1, 0.3f, Space::Local);
  tweenRotate(*other, Vec3(0, passengerRotations[s], 0), 0.3f, Space::Local);
  person->onTub = true;
  if (person->animationState == AnimationStates::NearSliding)
    if (Animator* anim = animatorOf(*other)) anim->setApplyRootMotion(false);
  seatAnimationFlag(*person, seat);
  insidePassengers.push_back(other);
  currentPassengerSituations[s] = 1;
  ++currentPassengerIndex;
  SetCounter("Increased");
  HandleBlend();
  playSound(0);
  vibratePop();
}

void TubController::HandleSliderPassengerEnter(Ref<GameObject> other) {
  auto* person = other ? other->getComponent<PassengerController>() : nullptr;
  const int seat = FindFirstZero();
  if (!person || seat < 0) return;  // no seat: the person is not taken aboard
  const auto s = static_cast<std::size_t>(seat);
  killTweens(*other);
  other->setParent(&gameObject());
  person->indexOfPassenger = seat;
  seatAnimationFlag(*person, seat);
  startRoutine(DelayedAnimChange(other));
  tweenJump(*other, passengerPositions[s], 10, 1, 0.3f, Space::Local);
  tweenRotate(*other, Vec3(0, passengerRotations[s], 0), 0.3f, Space::Local);
  person->onTub = true;
  insidePassengers.push_back(other);
  currentPassengerSituations[s] = 1;
  ++currentPassengerIndex;
  SetCounter("Increased");
  HandleBlend();
  playSound(0);
}

Routine TubController::DelayedAnimChange(Ref<GameObject> other) {
  co_await waitSeconds(0.01f);
  if (!other) co_return;
  if (Animator* anim = animatorOf(*other)) {
    anim->setBool("isSliding", true);
    anim->setBool("isSlideCharacter", false);
  }
}

void TubController::SetCounter(const std::string& type) {
  if (counterText) counterText->setText(countText(currentPassengerIndex, currentUpperCapacity));
  if (!counter) return;
  GameObject& c = *counter;
  tweenScale(c, type == "Increased" ? 0.9f : 0.5f, 0.05f).setEase(Ease::Linear).onComplete([&c] {
    tweenScale(c, 0.7f, 0.05f);
  });
}

// ---------------------------------------------------------------- the pulse and the bulge

SkinnedMeshRenderer* TubController::tubMesh() const {
  return gameObject().getComponent<SkinnedMeshRenderer>();
}

float TubController::bulge() const {
  SkinnedMeshRenderer* mesh = tubMesh();
  return mesh ? mesh->getBlendShapeWeight(0) : 0.0f;
}

void TubController::setBulge(float weight) {
  if (SkinnedMeshRenderer* mesh = tubMesh()) mesh->setBlendShapeWeight(0, weight);
}

void TubController::startPulse() {
  SkinnedMeshRenderer* mesh = tubMesh();
  if (!mesh || !mesh->sharedMaterial(0)) return;
  colorTween = tweenColor(
                   *mesh, [mesh] { return mesh->material(0).color(); },
                   [mesh](const Color& c) { mesh->material(0).setColor(c); }, kPulseColor, 0.6f)
                   .setEase(Ease::Linear)
                   .setLoops(Tween::kForever, LoopType::Yoyo);
}

void TubController::tweenMaterialToWhite() {
  SkinnedMeshRenderer* mesh = tubMesh();
  if (!mesh || !mesh->sharedMaterial(0)) return;
  tweenColor(
      *mesh, [mesh] { return mesh->material(0).color(); },
      [mesh](const Color& c) { mesh->material(0).setColor(c); }, Color{1, 1, 1, 1}, 0.6f);
}

void TubController::HandleBlend() {
  if (currentUpperCapacity - currentPassengerIndex > 1) return;
  if (!colorTween) startPulse();
  startRoutine(SmoothBlend());
}

void TubController::CheckBlendAfterDecreaseGate() {
  const int free = currentUpperCapacity - currentPassengerIndex;
  if (free < 0) return;
  if (free <= 1) {
    if (!colorTween) startPulse();
    startRoutine(SmoothBlendCustom(free == 1 ? 50.0f : 100.0f));
    return;
  }
  if (colorTween) colorTween.kill();
  colorTween.reset();
  startRoutine(SmoothBlendCustom(0));
  tweenMaterialToWhite();
}

Routine TubController::SmoothBlend() {
  if (!tubMesh()) co_return;
  // The mesh's weights stop at 100, so an overfilled tub's bulge rests there.
  const float target = std::min(bulge() + 50.0f, SkinnedMeshRenderer::kMaxWeight);
  while (tubMesh() && target - bulge() > 0.001f) {
    setBulge(bulge() + 3);
    co_await nextFrame();
  }
  setBulge(target);
}

Routine TubController::SmoothBlendCustom(float targetBlend) {
  if (!tubMesh()) co_return;
  const float target =
      std::clamp(targetBlend, SkinnedMeshRenderer::kMinWeight, SkinnedMeshRenderer::kMaxWeight);
  while (tubMesh() && target - bulge() > 0.001f) {
    setBulge(bulge() + 3);
    co_await nextFrame();
  }
  setBulge(target);
}

Routine TubController::SmoothBlendZero() {
  while (tubMesh() && bulge() > 0.001f) {
    setBulge(bulge() - 3);
    co_await nextFrame();
  }
  setBulge(0);
}

// ---------------------------------------------------------------- the liquid and gems

void TubController::ChangeLiquid(int liquidNumber) {
  if (liquidNumber == currentLiquidNumber || currentLiquidNumber < 0) return;
  const auto current = static_cast<std::size_t>(currentLiquidNumber);
  GameObject* group = nullptr;
  for (std::size_t g : {std::size_t{1}, std::size_t{2}})
    if (GameObject* candidate = gameObject().child(g)) {
      GameObject* shown = candidate->child(current);
      if (shown && shown->activeSelf()) {
        group = candidate;
        break;
      }
    }
  if (!group) return;
  group->child(current)->setActive(false);
  if (liquidNumber >= 0) setActive(group->child(static_cast<std::size_t>(liquidNumber)), true);
  currentLiquidNumber = liquidNumber;
  if (buttonHandler) buttonHandler->VibratePeek();
}

void TubController::CollectGem(Ref<GameObject> collectedGem) {
  if (!collectedGem) return;
  const Vec3 gemAt = collectedGem->transform().position();
  world().destroy(*collectedGem);
  if (!buttonHandler || !buttonHandler->gemImageTemplate || !mainCam) return;
  GameObject* hud = buttonHandler->gamePlayPanel.get();
  GameObject* holder = hud ? hud->child(0) : nullptr;
  GameObject* gemCounter = holder ? holder->child(0) : nullptr;
  if (!gemCounter) return;

  const Vec3 screen = mainCam->worldToScreen(gemAt);
  GameObject& picture = world().instantiate(*buttonHandler->gemImageTemplate,
                                            Vec3(screen.x, screen.y, 0), identityRotation());
  picture.setParent(&buttonHandler->gameObject());
  picture.transform().setLocalScale(Vec3(0.6f, 0.6f, 0.6f));
  const Ref<GameObject> target(gemCounter);
  GameObject* pic = &picture;
  World* w = &world();
  tweenMove(picture, gemCounter->transform().position(), 0.5f).onComplete([target, pic, w] {
    if (target)
      if (TextLabel* shown = labelOnChild0(target))
        shown->setText(std::to_string(parseCount(shown->text()) + 1));
    GamePlayPanelController::collectedCollectableInLevel += 1;
    w->destroy(*pic);
  });
}

// ---------------------------------------------------------------- later work of the run
//
// Jumps, raised roads, slides, obstacles, explosions and the end of the run are
// reached through the dispatch already; what they do to the tub comes with them.
// Until then each records that it was asked.

void TubController::noteLaterWork(std::string_view operation) {
  laterWorkCalls_.push_back(operation);
}

void TubController::HandleJump(Ref<GameObject>) {
  noteLaterWork("HandleJump");
}
void TubController::HandleFall(Ref<GameObject>) {
  noteLaterWork("HandleFall");
}
void TubController::UpRoadContinuousStartHandle(Ref<GameObject>) {
  noteLaterWork("UpRoadContinuousStartHandle");
}
void TubController::FallFromUpRoadContinuos(Ref<GameObject>) {
  noteLaterWork("FallFromUpRoadContinuos");
}
void TubController::SliderFollowerHandle(Ref<GameObject>) {
  noteLaterWork("SliderFollowerHandle");
}
void TubController::SliderEndHandle(Ref<GameObject>) {
  noteLaterWork("SliderEndHandle");
}
void TubController::NearSliderHandle(Ref<GameObject>) {
  noteLaterWork("NearSliderHandle");
}
void TubController::HandleJumpFinish() {
  noteLaterWork("HandleJumpFinish");
}

void TubController::HandlePassengerAnimations(const std::string& anim) {
  bool sliding;
  if (anim == "isSliding" || anim == "isJumping" || anim == "isSuccess")
    sliding = true;
  else if (anim == "isSwimming" || anim == "isSlideCharacter")
    sliding = false;
  else
    return;
  for (const Ref<GameObject>& p : insidePassengers)
    if (p)
      if (Animator* a = animatorOf(*p)) a->setBool("isSliding", sliding);
}

void TubController::HandlePassengerSlides() {
  for (GameObject* slide : world().findAllWithTag("PassengerSlider"))
    if (auto* follower = slide->getComponent<SplineFollower>()) follower->setFollowSpeed(80);
}

void TubController::MovingObstacleHandle(Ref<GameObject>) {
  noteLaterWork("MovingObstacleHandle");
}
void TubController::HandlePassengerExit(Ref<GameObject>) {
  noteLaterWork("HandlePassengerExit");
}

Ref<GameObject> TubController::FindNearestPassenger(Ref<GameObject> other) const {
  if (!other) return {};
  const Vec3 from = other->transform().position();
  Ref<GameObject> nearest;
  float best = 0;
  for (const Ref<GameObject>& p : insidePassengers) {
    if (!p) continue;
    const float d = mathf::distance(p->transform().position(), from);
    if (!nearest || d < best) {
      nearest = p;
      best = d;
    }
  }
  return nearest;
}

void TubController::HandleExplosion() {
  noteLaterWork("HandleExplosion");
}
void TubController::HandlePassengerExplosions() {
  noteLaterWork("HandlePassengerExplosions");
}
void TubController::HandleBomb(float, float) {
  noteLaterWork("HandleBomb");
}
void TubController::BonusStartHandle() {
  noteLaterWork("BonusStartHandle");
}
void TubController::LeaveFromHottub() {
  noteLaterWork("LeaveFromHottub");
}
void TubController::PassengerLeaveHottub(Ref<GameObject>) {
  noteLaterWork("PassengerLeaveHottub");
}
void TubController::MakeCharsLowPoly() {
  noteLaterWork("MakeCharsLowPoly");
}

void TubController::SetPimpName() {
  if (!pimpNameObject) return;
  pimpNameObject->setActive(true);
  std::string name = world().system<KeyValueStore>().getString(keys::PlayerName);
  if (TextLabel* label = labelOnChild0(pimpNameObject))
    label->setText(name.empty() ? std::string("You") : std::move(name));
}

void TubController::OpenTutorial() {
  noteLaterWork("OpenTutorial");
}
void TubController::IncreaseRoadSize(float) {
  noteLaterWork("IncreaseRoadSize");
}

void TubController::StartDance() {
  if (danceEFfect) {
    GameObject& effect = world().instantiate(*danceEFfect, &gameObject());
    effect.transform().setLocalPosition(Vec3(-1.3f, 4.6f, 0));
    effect.transform().setLocalScale(Vec3(2.5f, 2.5f, 2.5f));
    danceEffectObj = &effect;
  }
  for (const Ref<GameObject>& p : insidePassengers) startRoutine(DelayedAnimStart(p));
}

Routine TubController::DelayedAnimStart(Ref<GameObject> insidePassenger) {
  co_await waitSeconds(world().random().range(0.0f, 2.0f));
  if (!insidePassenger) co_return;
  Animator* anim = animatorOf(*insidePassenger);
  if (!anim) co_return;
  if (anim->getBool("isSwimming"))
    anim->setBool("isDancingOut", true);
  else if (anim->getBool("innerSwim"))
    anim->setBool("isDancingInner", true);
}

void TubController::StartMoneyShower() {
  if (GameObject* host = world().findWithTag("Pimp"))
    if (auto* anim = host->getComponent<Animator>()) anim->setTrigger("ThrowMoney");
}

// ---------------------------------------------------------------- feedback

void TubController::playSound(int index) {
  if (buttonHandler) buttonHandler->PlaySound(index);
}

void TubController::vibratePop() {
  if (buttonHandler) buttonHandler->VibratePop();
}

// ---------------------------------------------------------------- routines by name

void TubController::startDecreaseFollowSpeed(float time) {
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
void TubController::startSmoothBlend() {
  startRoutine(SmoothBlend());
}
void TubController::startSmoothBlendCustom(float targetBlend) {
  startRoutine(SmoothBlendCustom(targetBlend));
}
void TubController::startSmoothBlendZero() {
  startRoutine(SmoothBlendZero());
}
void TubController::startDelayedAnimChange(Ref<GameObject> other) {
  startRoutine(DelayedAnimChange(std::move(other)));
}
void TubController::startDelayedAnimStart(Ref<GameObject> insidePassenger) {
  startRoutine(DelayedAnimStart(std::move(insidePassenger)));
}

// ---------------------------------------------------------------- reflection

void TubController::reflect(TypeBuilder<TubController>& t) {
  using C = TubController;
  const auto tweenRunning = [](TweenHandle C::*handle) {
    return std::function<bool(const C&)>([handle](const C& c) { return (c.*handle).isActive(); });
  };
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
