// The tub: boarding into seats, the counter, the fullness pulse and bulge, the liquid and gems.
#include "runner/TubController.h"

#include <algorithm>

#include "flow/ButtonHandler.h"
#include "flow/StoredProgress.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"
#include "runner/PassengerController.h"
#include "screens/GamePlayPanelController.h"

namespace soak {

namespace {

// Takes null so that a failed child lookup can be passed straight in, as ChangeLiquid does.
void setActive(GameObject* g, bool on) {
  if (g) g->setActive(on);
}

}  // namespace

// ---------------------------------------------------------------- boarding

int TubController::FindFirstZero() const {
  // Scanning from 0 means a seat freed in the middle is refilled before higher ones: with seats 0,
  // 1 and 3 taken, the next person gets 2.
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
  // Only the seat flags limit boarding here. currentUpperCapacity is not consulted, so the count
  // can pass it.
  if (!person || seat < 0) return;  // no seat: the person is not taken aboard
  const auto s = static_cast<std::size_t>(seat);
  // Tweens the scene gave the person (a waiting dance or walk) end at boarding.
  killTweens(*other);
  // Parenting comes before the two tweens because the seat position and yaw they aim at are local
  // to the tub.
  other->setParent(&gameObject());
  person->indexOfPassenger = seat;
  tweenJump(*other, passengerPositions[s], 2, 1, 0.3f, Space::Local);
  tweenRotate(*other, Vec3(0, passengerRotations[s], 0), 0.3f, Space::Local);
  person->onTub = true;
  if (person->animationState == AnimationStates::NearSliding)
    if (Animator* anim = animatorOf(*other)) anim->setApplyRootMotion(false);
  seatAnimationFlag(*person, seat);
  // The list, the seat flag and the count describe the same boarding and change together. They
  // must be up to date before SetCounter and HandleBlend, which both read the count.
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
  // The routine has its own Ref, since it goes on after this call has returned.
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
  // The person may have been destroyed during the wait.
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
  // Both cases settle at 0.7, so repeated pops don't add up; only the first target differs, 0.9 or
  // 0.5.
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
  // The loop never ends by itself, so colorTween is the way to stop it. The old handle is
  // overwritten without being killed, which is why callers here test colorTween first.
  colorTween = tweenColor(
                   *mesh, [mesh] { return mesh->material(0).color(); },
                   [mesh](const Color& c) { mesh->material(0).setColor(c); }, kPulseColor, 0.6f)
                   .setEase(Ease::Linear)
                   .setLoops(Tween::kForever, LoopType::Yoyo);
}

void TubController::tweenMaterialToWhite() {
  SkinnedMeshRenderer* mesh = tubMesh();
  if (!mesh || !mesh->sharedMaterial(0)) return;
  // Stop the pulse before calling this, as CheckBlendAfterDecreaseGate does; otherwise two tweens
  // write the same colour.
  tweenColor(
      *mesh, [mesh] { return mesh->material(0).color(); },
      [mesh](const Color& c) { mesh->material(0).setColor(c); }, Color{1, 1, 1, 1}, 0.6f);
}

void TubController::HandleBlend() {
  // Acts from one free place onwards. With capacity 6 and an unbulged tub, the fifth person starts
  // the pulse and raises the bulge to 50, and the sixth raises it to 100.
  if (currentUpperCapacity - currentPassengerIndex > 1) return;
  if (!colorTween) startPulse();
  startSmoothBlend();
}

void TubController::CheckBlendAfterDecreaseGate() {
  const int free = currentUpperCapacity - currentPassengerIndex;
  // Still over capacity: pulse and bulge stay as they are.
  if (free < 0) return;
  if (free <= 1) {
    if (!colorTween) startPulse();
    // Targets are absolute here, unlike the +50 steps of boarding, because people may leave
    // several at a time.
    startSmoothBlendCustom(free == 1 ? 50.0f : 100.0f);
    return;
  }
  if (colorTween) colorTween.kill();
  // Emptying the handle lets the next near-full check see that no pulse exists and start one.
  colorTween.reset();
  startSmoothBlendCustom(0);
  tweenMaterialToWhite();
}

Routine TubController::SmoothBlend() {
  if (!tubMesh()) co_return;
  // Read once as the routine begins, so startSmoothBlend must set bulgeTarget_ before starting it.
  const float target = bulgeTarget_;
  while (tubMesh() && target - bulge() > 0.001f) {
    setBulge(bulge() + 3);
    co_await nextFrame();
  }
  // Removes the overshoot of the steps of 3: from 0 towards 50 the loop stops at 51.
  setBulge(target);
}

Routine TubController::SmoothBlendCustom(float targetBlend) {
  if (!tubMesh()) co_return;
  // Without the clamp, a target of 130 would keep the loop running for good, because the weight
  // stops at 100 and the gap stays 30.
  const float target =
      std::clamp(targetBlend, SkinnedMeshRenderer::kMinWeight, SkinnedMeshRenderer::kMaxWeight);
  // Only a rise is gradual. For a target below the present bulge, such as 50 from 100, the loop is
  // skipped and the weight is set in one step.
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
  // The last step may not land on 0: from 50 the steps reach 2 before the final one.
  setBulge(0);
}

// One bulge change runs at a time: a new one replaces the running one, and a
// rise started while another is under way counts from that one's target, so the
// bulge always ends at the latest target.

void TubController::startSmoothBlend() {
  // Asked before stopRoutine, which would make the answer false. If a second person boards while
  // the bulge is at 12 on its way to 50, the new target is 100, not 62.
  const float from = world().scheduler().isRunning(bulgeRoutine_) ? bulgeTarget_ : bulge();
  // The mesh's weights stop at 100, so an overfilled tub's bulge rests there.
  bulgeTarget_ = std::min(from + 50.0f, SkinnedMeshRenderer::kMaxWeight);
  stopRoutine(bulgeRoutine_);
  bulgeRoutine_ = startRoutine(SmoothBlend());
}

void TubController::startSmoothBlendCustom(float targetBlend) {
  bulgeTarget_ = targetBlend;
  stopRoutine(bulgeRoutine_);
  bulgeRoutine_ = startRoutine(SmoothBlendCustom(targetBlend));
}

void TubController::startSmoothBlendZero() {
  // Recorded so that someone boarding while the bulge sinks through 40 gives a target of 50, not
  // 90.
  bulgeTarget_ = 0;
  stopRoutine(bulgeRoutine_);
  bulgeRoutine_ = startRoutine(SmoothBlendZero());
}

// ---------------------------------------------------------------- the liquid and gems

void TubController::ChangeLiquid(int liquidNumber) {
  // A negative number means no liquid is shown, and cast to size_t it would become a huge child
  // index.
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
  // With no group showing the current liquid, currentLiquidNumber keeps its value.
  if (!group) return;
  group->child(current)->setActive(false);
  if (liquidNumber >= 0) setActive(group->child(static_cast<std::size_t>(liquidNumber)), true);
  currentLiquidNumber = liquidNumber;
  if (buttonHandler) buttonHandler->VibratePeek();
}

void TubController::CollectGem(Ref<GameObject> collectedGem) {
  if (!collectedGem) return;
  // Read before the gem is destroyed; the picture's flight starts from here.
  const Vec3 gemAt = collectedGem->transform().position();
  // The gem goes even when a HUD check below fails, in which case nothing is counted.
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
  // Set after parenting, so 0.6 is relative to the new parent.
  picture.transform().setLocalScale(Vec3(0.6f, 0.6f, 0.6f));
  const Ref<GameObject> target(gemCounter);
  GameObject* pic = &picture;
  World* w = &world();
  // Counting waits until the picture arrives. The label itself holds the shown number: "12" is
  // parsed and becomes "13", and text that is no number becomes "1". The target is tested again
  // because the HUD may have gone during the flight.
  tweenMove(picture, gemCounter->transform().position(), 0.5f).onComplete([target, pic, w] {
    if (target)
      if (TextLabel* shown = labelOnChild0(target))
        shown->setText(std::to_string(StoredProgress::saturatingAdd(parseCount(shown->text()), 1)));
    // Outside the label checks, so the level's total grows even if the label is gone.
    GamePlayPanelController::collectedCollectableInLevel =
        StoredProgress::saturatingAdd(GamePlayPanelController::collectedCollectableInLevel, 1);
    w->destroy(*pic);
  });
}

}  // namespace soak
