// The end of the run: the hand-over to the host at the bonus start, and the gate shows.
#include "runner/TubController.h"


#include "customisation/AllCharacterController.h"
#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "flow/StoredProgress.h"
#include "island/IslandTypes.h"
#include "island/LevelEndPassengerController.h"
#include "island/LevelEndPimpController.h"
#include "pets_vehicles/PetsParentController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"
#include "runner/MalePassengerController.h"
#include "runner/PassengerController.h"
#include "screens/GamePlayPanelController.h"
#include "services/AdController.h"
#include "services/RemoteVariables.h"

namespace soak {

namespace {

// The jumps off the tub: the host lands further out than the people behind it.
const Vec3 kHostJump{0, -1.2f, 25};
const Vec3 kPassengerJump{0, -1.2f, 20};
constexpr float kJumpHeight = 3;
constexpr float kJumpTime = 0.5f;
// Tolerates null, so callers can pass an unset reference or a child that was not found.
void setActive(GameObject* g, bool on) {
  if (g) g->setActive(on);
}

}  // namespace

// ---------------------------------------------------------------- end of the run

void TubController::BonusStartHandle() {
  // A second contact with the start must do nothing: it would launch everybody again and list the
  // passengers twice for the host's walk.
  if (onBonus) return;
  setActive(counter.get(), false);
  onBonus = true;
  LeaveFromHottub();
  // Works after the jumps have begun because leaving the tub does not clear insidePassengers.
  MakeCharsLowPoly();
  if (splineFollower) splineFollower->setFollow(false);
  if (buttonHandler) setActive(buttonHandler->joystick.get(), true);
  if (GameObject* pets = world().findWithTag("Pets"))
    if (auto* parent = pets->getComponent<PetsParentController>()) parent->OpenClaimedDogs();

  // The walk's interstitial countdown, from the same guarded waits as the ad controller's.
  AdController::BeginBonusWalk(StoredProgress::level(world().system<KeyValueStore>()));
}

// Switches camera and HUD to the level end, hides the tub piece by piece, then launches the host
// and after it the passengers in boarding order.
void TubController::LeaveFromHottub() {
  setActive(normalCam.get(), false);
  setActive(bonusCam.get(), true);
  if (buttonHandler && buttonHandler->gamePlayPanel)
    if (auto* hud = buttonHandler->gamePlayPanel->getComponent<GamePlayPanelController>()) {
      setActive(hud->levelSlider.get(), false);
      setActive(hud->populationCounter.get(), true);
    }
  // Turning off the renderer instead of the whole object keeps the people still parented to the
  // tub visible until they are detached below.
  if (SkinnedMeshRenderer* mesh = tubMesh()) mesh->setEnabled(false);

  GameObject* liquid = nullptr;
  // The active group is not stored, so both are searched for a child at currentLiquidNumber that
  // is switched on. With number 2, that is child 2 of group 1, then child 2 of group 2; a negative
  // number or a missing child finds nothing.
  for (std::size_t group : {std::size_t{1}, std::size_t{2}}) {
    GameObject* g = gameObject().child(group);
    GameObject* c = g && currentLiquidNumber >= 0
                        ? g->child(static_cast<std::size_t>(currentLiquidNumber))
                        : nullptr;
    if (c && c->activeSelf()) {
      liquid = c;
      break;
    }
  }
  setActive(liquid, false);
  if (currentUpperCapacity >= 37 && currentUpperCapacity <= 39)
    setActive(gameObject().child(3), false);

  if (RemoteVariables::useNameOnPlayerLevelend)
    SetPimpName();
  else
    setActive(pimpNameObject.get(), false);

  PassengerLeaveHottub(currentPimp);
  auto* walk = currentPimp ? currentPimp->getComponent<LevelEndPimpController>() : nullptr;
  // The list is copied: a passenger who leaves the tub is no longer the tub's business.
  const std::vector<Ref<GameObject>> aboard = insidePassengers;
  for (const Ref<GameObject>& p : aboard) {
    if (!p) continue;
    // Listed before the jump, so the host's walk knows its followers while they are still in the
    // air. Without a walk component the passengers still jump, but nobody records them.
    if (walk) walk->levelEndPassengers.push_back(p);
    PassengerLeaveHottub(p);
  }
}

// Runs in two stages: the jump, turn and detachment start at once, while physics and walking are
// set up in the jump's completion callback, half a second later. The host gets a body moved by
// gravity and collisions; a passenger gets one held at its landing height and a navigation agent.
void TubController::PassengerLeaveHottub(Ref<GameObject> passenger) {
  if (!passenger) return;
  GameObject& person = *passenger;
  const Vec3 from = person.transform().position();
  if (passenger == currentPimp) {
    auto* walk = person.getComponent<LevelEndPimpController>();
    // Enabled during the jump, but canMove is set only on landing, after rb and the start position
    // have been filled in.
    if (walk) walk->setEnabled(true);
    Ref<LevelEndPimpController> host(walk);
    Ref<TubController> self(this);
    tweenJump(person, from + kHostJump, kJumpHeight, 1, kJumpTime)
        .onComplete([passenger, host, self] {
          if (!passenger) return;
          if (auto* capsule = passenger->getComponent<CapsuleCollider>()) capsule->setEnabled(true);
          // Added after landing so that gravity does not pull against the jump tween.
          Rigidbody& body = passenger->addComponent<Rigidbody>();
          body.setConstraints(RigidbodyConstraints::FreezeRotation);
          body.setUseGravity(true);
          body.setCollisionDetection(CollisionDetection::Continuous);
          // Heavier than the followers who bump into it: a crowd parts around the host.
          body.setMass(LevelEndPimpController::kBodyMass);
          if (host) {
            host->rb = &body;
            host->initialPosInBonus = passenger->transform().position();
            host->canMove = true;
          }
          // The run is over: the tub's every-frame and physics-step work ends here.
          if (self) self->setEnabled(false);
        });
    if (buttonHandler && buttonHandler->gamePlayPanel)
      if (auto* hud = buttonHandler->gamePlayPanel->getComponent<GamePlayPanelController>())
        setActive(hud->tutorialObject.get(), true);
    KeyValueStore& store = world().system<KeyValueStore>();
    // The stored flag limits this to one showing across runs. While the remote switch is off the
    // flag stays unset, so a later run can still show the tutorial.
    if (!ArrayPrefs::getBool(store, keys::TutorialShown) && RemoteVariables::useTutorial) {
      ArrayPrefs::setBool(store, keys::TutorialShown, true);
      OpenTutorial();
    }
  } else {
    auto* follower = person.getComponent<LevelEndPassengerController>();
    if (follower) follower->setEnabled(true);
    Ref<LevelEndPassengerController> walker(follower);
    tweenJump(person, from + kPassengerJump, kJumpHeight, 1, kJumpTime)
        .onComplete([passenger, walker] {
          if (!passenger) return;
          Rigidbody& body = passenger->addComponent<Rigidbody>();
          // Height is frozen and gravity is off, so a follower stays at the level where it landed.
          // Rotation about Y is left free so that it can turn while walking.
          body.setConstraints(RigidbodyConstraints::FreezePositionY |
                              RigidbodyConstraints::FreezeRotationX |
                              RigidbodyConstraints::FreezeRotationZ);
          body.setUseGravity(false);
          if (!walker) return;
          walker->followPimp = true;
          walker->rb = &body;
          walker->initialPosInBonus = passenger->transform().position();
          // An agent already assigned to the walker wins; otherwise the one on the person is used
          // and remembered. It is enabled after landing because a running agent would compete with
          // the tween for the position.
          if (NavAgent* agent =
                  walker->agent ? walker->agent.get() : passenger->getComponent<NavAgent>()) {
            walker->agent = agent;
            agent->setEnabled(true);
          }
        });
  }
  if (Animator* anim = animatorOf(person)) anim->setTrigger("LeaveHottub");
  tweenRotate(person, Vec3(0, 0, 0), kJumpTime);
  if (auto* pc = person.getComponent<PassengerController>()) pc->setEnabled(false);
  // Detached so that later changes to the tub's transform or active state no longer affect the
  // person.
  person.setParent(nullptr);
}

void TubController::MakeCharsLowPoly() {
  for (const Ref<GameObject>& p : insidePassengers) {
    if (!p) continue;
    if (auto* male = p->getComponent<MalePassengerController>()) {
      // A negative skinIndex turns into a huge unsigned value, so -1 fails both bounds checks and
      // nothing is swapped. The two lists are checked separately because their lengths may differ.
      const auto i = static_cast<std::size_t>(male->skinIndex);
      if (i < male->skin.size()) setActive(male->skin[i].get(), false);
      if (i < male->lowPolySkins.size()) setActive(male->lowPolySkins[i].get(), true);
    } else if (auto* outfit = p->getComponent<AllCharacterController>()) {
      outfit->MakeCharLowPoly();
    }
  }
}

void TubController::SetPimpName() {
  if (!pimpNameObject) return;
  pimpNameObject->setActive(true);
  std::string name = world().system<KeyValueStore>().getString(keys::PlayerName);
  if (TextLabel* label = labelOnChild0(pimpNameObject))
    label->setText(name.empty() ? std::string("You") : std::move(name));
}

// Shows the first target zone only when the stored house level, 1 if none is stored, maps to
// island index 0. The island count comes from the children of the walk's endLevels; with none
// there is nothing to map onto, so it returns early.
void TubController::OpenTutorial() {
  auto* walk = currentPimp ? currentPimp->getComponent<LevelEndPimpController>() : nullptr;
  if (!walk) return;
  const int islands = walk->endLevels ? static_cast<int>(walk->endLevels->childCount()) : 0;
  if (islands <= 0) return;
  const int houseLevel = world().system<KeyValueStore>().getInt(keys::HouseLevel, 1);
  if (islandIndexOf(houseLevel, islands) == 0) walk->ActivateFirstTargetZoneTutorial();
}

void TubController::StartDance() {
  if (danceEFfect) {
    GameObject& effect = world().instantiate(*danceEFfect, &gameObject());
    effect.transform().setLocalPosition(Vec3(-1.3f, 4.6f, 0));
    effect.transform().setLocalScale(Vec3(2.5f, 2.5f, 2.5f));
    danceEffectObj = &effect;
  }
  // Every passenger gets a separate routine with its own random delay, so the dancing spreads
  // through the tub over two seconds.
  for (const Ref<GameObject>& p : insidePassengers) startRoutine(DelayedAnimStart(p));
}

Routine TubController::DelayedAnimStart(Ref<GameObject> insidePassenger) {
  co_await waitSeconds(world().random().range(0.0f, 2.0f));
  // The passenger may have been thrown out and destroyed during the wait, so the reference is
  // tested afterwards.
  if (!insidePassenger) co_return;
  Animator* anim = animatorOf(*insidePassenger);
  if (!anim) co_return;
  // The swimming flag set for the seat picks the matching dance; somebody with neither flag keeps
  // the current pose.
  if (anim->getBool("isSwimming"))
    anim->setBool("isDancingOut", true);
  else if (anim->getBool("innerSwim"))
    anim->setBool("isDancingInner", true);
}

void TubController::StartMoneyShower() {
  if (GameObject* host = world().findWithTag("Pimp"))
    if (auto* anim = host->getComponent<Animator>()) anim->setTrigger("ThrowMoney");
}

}  // namespace soak
