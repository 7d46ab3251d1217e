/*
 * Drives one person from start-up to the end of a ride. onStart fetches the animator and the tub,
 * raises the flag of the starting pose and fixes the size to hold. After that onFixedUpdate
 * corrects the scale on each physics step for as long as `onTub` is set. Touching a passenger
 * obstacle is passed on to the tub, which decides who is lost. The remaining methods are short
 * reactions called by name, through the ops listed in reflect, from clip events such as those in
 * PeopleAnimations.cpp.
 */
#include "runner/PassengerController.h"

#include "course/PassengerObstacleController.h"
#include "flow/ButtonHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "runner/TubController.h"

namespace soak {

std::string_view poseFlag(AnimationStates state) {
  switch (state) {
    case AnimationStates::Talking:
      return "isTalking";
    case AnimationStates::Walking:
      return "isWalking";
    case AnimationStates::Catwalk:
      return "isCatWalk";
    case AnimationStates::Handraise:
      return "isHandRaise";
    case AnimationStates::Swimming:
      return "isSwimming";
    case AnimationStates::SlideCharacter:
      return "isSlideCharacter";
    case AnimationStates::NearSliding:
      return "isNearSliding";
    case AnimationStates::Idle:
      break;
  }
  return {};
}

void PassengerController::onStart() {
  animator = gameObject().getComponent<Animator>();
  HandleAnimations();
  // Emptied before the search, so a scene without a tagged tub leaves the reference empty; the
  // methods that use it test for that.
  tubController.reset();
  if (GameObject* tub = world().findWithTag("Tub"))
    tubController = tub->getComponent<TubController>();
  counter = 0;
  // The host sits a little larger than the people it picks up.
  const float size = gameObject().compareTag("Pimp") ? kHostWorldScale : kPassengerWorldScale;
  worldScale = Vec3(size, size, size);
  tanGateEntered = false;
}

// The flag is only ever raised here. A person whose pose changes later keeps it until other code
// clears it.
void PassengerController::HandleAnimations() {
  std::string_view flag = poseFlag(animationState);
  if (animator && !flag.empty()) animator->setBool(flag, true);
}

void PassengerController::onFixedUpdate() {
  if (!onTub) return;
  Transform& t = transform();
  // With the local scale at 1, the world scale read next is the parents' share alone. The local
  // scale then becomes target divided by parents: a target of 2.113549 under a parent scale of 0.6
  // gives about 3.52. Without this reset the previous correction would be counted again.
  t.setLocalScale(Vec3(1, 1, 1));
  const Vec3 world = t.lossyScale();
  // An axis squashed to nothing by the parents cannot be made up for; it stays at 1.
  Vec3 local(1, 1, 1);
  for (int i = 0; i < 3; ++i)
    if (world[i] != 0.0f) local[i] = worldScale[i] / world[i];
  t.setLocalScale(local);
}

void PassengerController::onTriggerEnter(Collider& other) {
  GameObject& obstacle = other.gameObject();
  if (!obstacle.compareTag("PassengerObstacle")) return;
  auto* marker = obstacle.getComponent<PassengerObstacleController>();
  // The flag sits on the obstacle and not on the person, so when several people touch the same
  // obstacle only the first contact counts.
  if (!marker || marker->obstacleEntered) return;

  // The tub gets the obstacle itself, not this person, so the one who touched it need not be the
  // one who leaves.
  if (tubController) tubController->HandlePassengerExit(Ref<GameObject>(&obstacle));
  if (auto* box = obstacle.getComponent<BoxCollider>()) world().destroy(*box);
  if (ButtonHandler::instance) ButtonHandler::instance->VibratePop();
  marker->obstacleEntered = true;
  if (auto* sound = obstacle.getComponent<AudioSource>()) sound->play();
}

GameObject* PassengerController::bodyMesh() const {
  const GameObject& self = gameObject();
  return self.child(self.childCount() < 4 ? 1 : 4);
}

void PassengerController::HandleTanning() {
  if (tanGateEntered) return;
  // Set before the effect and the mesh are looked at, so a person lacking either is still counted
  // as tanned and a later gate does nothing.
  tanGateEntered = true;

  if (bronzeEffect) {
    GameObject& effect = world().instantiate(*bronzeEffect, transform().position() + Vec3(0, 2, 0),
                                             Quat(1, 0, 0, 0));
    effect.transform().setLocalScale(Vec3(1.5f, 1.5f, 1.5f));
  }

  GameObject* body = bodyMesh();
  auto* mesh = body ? body->getComponent<SkinnedMeshRenderer>() : nullptr;
  if (!mesh || !mesh->sharedMaterial(0)) return;
  mesh->material(0);  // this person's own copy, so the tan stays on this body
  // Read after the call above so that it is the person's own copy. Both lambdas hold the shared
  // pointer, which keeps the material alive for the length of the tween.
  std::shared_ptr<Material> skin = mesh->sharedMaterial(0);
  tweenColor(
      *mesh, [skin] { return skin->color(); }, [skin](const Color& c) { skin->setColor(c); },
      kTanColor, 1.0f);
}

// Raising isSwimming is what lets the Falling state move on to FallenSwim in the controller.
void PassengerController::FallFinish() {
  if (animator) animator->setBool("isSwimming", true);
}

void PassengerController::RotateHandler() {
  // Even counts pick -90 and odd counts 90: the first call has `counter` 0 and turns to -90, the
  // second has 1 and turns to 90.
  const float yaw = counter % 2 == 0 ? -90.0f : 90.0f;
  tweenRotate(gameObject(), Vec3(0, yaw, 0), 0.5f, Space::Local);
  ++counter;
}

void PassengerController::HandleInnerDanceFinish() {
  if (animator) animator->setBool("isDancingInner", false);
}

void PassengerController::HandleOutDanceFinish() {
  // With the flag down, the controller moves to the highest pose whose flag is still set, or to
  // Idle if none is.
  if (animator) animator->setBool("isDancingOut", false);
  if (tubController && tubController->danceEffectObj)
    world().destroy(*tubController->danceEffectObj);
}

void PassengerController::ThrowMoney() {
  if (!throwMoneyEffect) return;
  // The effect becomes a child of the person, so the offsets below are relative to the body and
  // follow it as it moves.
  GameObject& money = world().instantiate(*throwMoneyEffect, &gameObject());
  Transform& t = money.transform();
  t.setLocalPosition(Vec3(-0.05f, 0.21f, 0.26f));
  t.setLocalEulerAngles(Vec3(-83.347f, 0, 0));
  t.setLocalScale(Vec3(0.5f, 0.5f, 0.5f));
}

void PassengerController::ToggleMoneyInHand() {
  // This flips the state instead of setting it, so the calls must come in pairs for the note to
  // end as it began.
  if (moneyInHand) moneyInHand->setActive(!moneyInHand->activeSelf());
}

// Clip events name the ops by these strings, so a renamed op needs the same change in the clips.
void PassengerController::reflect(TypeBuilder<PassengerController>& t) {
  using P = PassengerController;
  t.field("throwMoneyEffect", &P::throwMoneyEffect, Access::SceneSet)
      .field("moneyInHand", &P::moneyInHand, Access::SceneSet)
      .field("animationState", &P::animationState)
      .field("bronzeEffect", &P::bronzeEffect, Access::SceneSet)
      .field("onTub", &P::onTub)
      .field("isFallenPassenger", &P::isFallenPassenger)
      .field("animator", &P::animator)
      .field("worldScale", &P::worldScale)
      .field("indexOfPassenger", &P::indexOfPassenger)
      .field("counter", &P::counter, Access::Private)
      .field("tanGateEntered", &P::tanGateEntered, Access::Private)
      .field("tubController", &P::tubController, Access::Private)
      .op("HandleAnimations", &P::HandleAnimations)
      .op("HandleTanning", &P::HandleTanning)
      .op("FallFinish", &P::FallFinish)
      .op("RotateHandler", &P::RotateHandler)
      .op("HandleInnerDanceFinish", &P::HandleInnerDanceFinish)
      .op("HandleOutDanceFinish", &P::HandleOutDanceFinish)
      .op("ThrowMoney", &P::ThrowMoney)
      .op("ToggleMoneyInHand", &P::ToggleMoneyInHand);
}

}  // namespace soak
