// The tub: every contact of its trigger volume goes to one handler by the other's tag.
#include "runner/TubController.h"

#include "course/ActivityGateController.h"
#include "course/CollectableController.h"
#include "course/FountainController.h"
#include "course/JumperController.h"
#include "course/UpRoadContinuosController.h"
#include "course/UpRoadController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "runner/PassengerController.h"

namespace soak {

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
    // This handler gets no object because its once-only guard, onBonus, lives on the tub and not
    // on the marker that was touched.
    BonusStartHandle();
  } else if (tag == "UpRoadContinuousStart") {
    UpRoadContinuousStartHandle(obj);
  } else if (tag == "UpRoadContinuousSide") {
    UpRoadContinuousSideHandle(obj);
  } else if (tag == "ActivityGate") {
    // The gate and fountain branches pass the controller itself, so an object with the right tag
    // but no such component arrives as null and is turned away by the handler's first test.
    ActivityGateHandle(o.getComponent<ActivityGateController>());
  } else if (tag == "TanGate") {
    // The guard sits here because TanGateHandle only sets tanHasEntered and never tests it; called
    // twice, it would take another 20 off the speed.
    if (!tanHasEntered) TanGateHandle();
  } else if (tag == "Fountain") {
    FountainHandle(o.getComponent<FountainController>());
  }
}

void TubController::PassengerHandle(Ref<GameObject> passenger) {
  if (!passenger) return;
  auto* person = passenger->getComponent<PassengerController>();
  if (!person || person->onTub || person->isFallenPassenger || !passenger->parent()) return;
  // Fullness is read before the person is handed on, so whoever reaches a full tub is still let in
  // and then sets off the explosion. With a capacity of 10, a count of 9 boards quietly, while a
  // count of 10 boards and explodes.
  const bool full = currentPassengerIndex >= currentUpperCapacity;
  // HandleExplosion raises this flag and clears it about 0.4 s later, after the people have been
  // thrown out, so nobody is added to the list in between.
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
  // The once-only flag is on the first child of the side's parent. UpRoadContinuousStartHandle
  // refuses a ramp whose upRoadStarted is set, so once the side has claimed it the ramp can no
  // longer start.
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
  // Any other activityType still uses up the gate and makes it transparent, but plays no sound and
  // starts no show.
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
  // The change is relative, so a speed of 60 becomes 40. The same 20 is passed to the routine
  // below; keep the two numbers equal when changing either.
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
  // The fountain is tested again because the calls above may have removed it; the liquid has
  // changed by then and only the sound is skipped.
  if (fountain)
    if (auto* sound = fountain->gameObject().getComponent<AudioSource>()) sound->play();
}

}  // namespace soak
