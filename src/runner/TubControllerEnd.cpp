// The end of the run: the hand-over to the host at the bonus start, and the gate shows.
#include "runner/TubController.h"

#include "flow/ProgressKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/TextLabel.h"

namespace soak {

// ---------------------------------------------------------------- end of the run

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

}  // namespace soak
