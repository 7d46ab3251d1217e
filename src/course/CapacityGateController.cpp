/*
 * Applies a gate's signed number to the tub when the tub enters. The trigger handler asks
 * applies() whether this gate acts, HandleCapacity reads the sign and picks the increase or the
 * decrease, and then the gate is faded and closed. Both paths change the tub's scale, seats,
 * counter text and colour directly, while the bulge is left to routines that the tub runs. The two
 * gates of a double gate are linked by gateHasEntered, which each reads from its partner.
 */
#include "course/CapacityGateController.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "flow/ButtonHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/graphics/RendererComponent.h"
#include "platform/graphics/TextLabel3D.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"
#include "runner/PassengerController.h"
#include "runner/TubController.h"

namespace soak {

namespace {

/// A whole decimal number, or 0 for anything else (an empty or garbled label).
int parseWhole(const std::string& text) {
  int value = 0;
  // Parsing stops at the first character that does not fit, so "4x" ends early and gives 0, as
  // does a number too large for int.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string countText(const TubController& tub) {
  return std::to_string(tub.currentPassengerIndex) + "/" +
         std::to_string(tub.currentUpperCapacity);
}

void fadeLabel(GameObject* g) {
  if (auto* label = g ? g->getComponent<TextLabel3D>() : nullptr)
    label->setColor(Color{0, 0, 0, CapacityGateController::kFadedAlpha});
}

}  // namespace

// Either reference may stay empty; HandleCapacity then plays its sound and changes nothing.
void CapacityGateController::onStart() {
  if (GameObject* tub = world().findWithTag("Tub"))
    tubController = tub->getComponent<TubController>();
  GameObject* set = gameObject().parent();
  GameObject* label = set ? set->child(1) : nullptr;
  capacityTextMesh = label ? label->getComponent<TextLabel3D>() : nullptr;
}

void CapacityGateController::onTriggerEnter(Collider& other) {
  GameObject& body = other.gameObject();
  if (!body.compareTag("Tub") || capacityGateEntered) return;
  // The second gate of a pair skips this block but is still faded and closed below.
  if (applies()) {
    HandleCapacity(Ref<GameObject>(&body));
    // Set even when HandleCapacity returned early, for example on an empty label, so the partner
    // stays idle all the same.
    gateHasEntered = true;
  }
  if (ButtonHandler::instance) ButtonHandler::instance->VibratePop();
  MakeTransparent();
  capacityGateEntered = true;
}

bool CapacityGateController::applies() const {
  if (!isDoubleGate) return true;
  GameObject* set = gameObject().parent();
  GameObject* pair = set ? set->parent() : nullptr;
  // A gate marked double but not placed under a tagged pair leaves the tub unchanged.
  if (!pair || !pair->compareTag("DoubleGateParent")) return false;
  const float z = set->transform().localPosition().z;
  // The partner is the other gate set of the pair: a gate at positive z pairs
  // with the body under child 1, one at negative z with the body under child 0.
  std::size_t partnerSet;
  if (z > 0)
    partnerSet = 1;
  else if (z < 0)
    partnerSet = 0;
  else
    return false;
  GameObject* other = pair->child(partnerSet);
  GameObject* otherBody = other ? other->child(2) : nullptr;
  auto* partner = otherBody ? otherBody->getComponent<CapacityGateController>() : nullptr;
  // A missing partner counts as one that has not acted, so this gate still applies.
  return !partner || !partner->gateHasEntered;
}

int CapacityGateController::labelNumber(char sign) const {
  if (!capacityTextMesh) return 0;
  std::string digits = capacityTextMesh->text();
  // With '-' the label "-3" becomes "3", so the caller gets a positive count to subtract.
  std::erase(digits, sign);
  return parseWhole(digits);
}

void CapacityGateController::HandleCapacity(Ref<GameObject> other) {
  if (ButtonHandler::instance) ButtonHandler::instance->PlaySound(1);
  if (!capacityTextMesh || !tubController) return;
  const std::string& text = capacityTextMesh->text();
  if (text.empty()) return;
  TubController& tub = *tubController;
  if (text.front() == '+') {
    HandleCapacityIncreaseGate();
    // The bulge goes back to 0 after any increase, without a look at how full the tub still is.
    SmoothBlendZero(other);
    tub.HandleCurrentTube();
  } else if (text.front() == '-') {
    // With 5 seats, "-6" ends the level here, while "-5" goes on and leaves 0 seats. The test must
    // come before the decrease, which subtracts without a lower limit.
    if (tub.currentUpperCapacity < labelNumber('-')) {
      // More seats taken away than the tub has: the level is lost.
      if (tub.splineFollower) tub.splineFollower->setFollowSpeed(0);
      if (ButtonHandler::instance) ButtonHandler::instance->GameOver();
      return;
    }
    HandleCapacityDecreaseGate();
    tub.HandleCurrentTube();
  }
}

void CapacityGateController::HandleCapacityIncreaseGate() {
  if (!tubController) return;
  TubController& tub = *tubController;
  const int n = labelNumber('+');
  // Each seat adds 0.025 to the width: "+4" takes a scale of 1.0 to 1.1, while the height stays
  // 0.6.
  const float d = static_cast<float>(n) * 0.025f;
  tweenScale(tub.gameObject(), Vec3(tub.currentScale + d, 0.6f, tub.currentScale + d), 0.2f);
  // The field takes the final size at once, so another gate passed during the 0.2 s tween builds
  // on that and not on a half-grown tub.
  tub.currentScale += d;
  tub.currentUpperCapacity += n;
  if (tub.counterText) tub.counterText->setText(countText(tub));
  if (tub.colorTween) tub.colorTween.kill();
  tub.colorTween.reset();
  tub.ChangeCameraOffset(-0.25f * static_cast<float>(n), 0.1f * static_cast<float>(n));
  tub.tweenMaterialToWhite();
  tub.SetCounter("Increased");
  // The road is widened at most once a level, and never on a curvy one.
  if (tub.currentUpperCapacity > 25 && !tub.sizeIncreased && !tub.isCurvyPathLevel) {
    tub.sizeIncreased = true;
    tub.IncreaseRoadSize(0.6f);
  }
}

void CapacityGateController::HandleCapacityDecreaseGate() {
  if (!tubController) return;
  TubController& tub = *tubController;
  const int n = labelNumber('-');
  const float d = static_cast<float>(n) * 0.025f;
  const float w = tub.currentScale - d;
  const Vec3 smaller(w, 0.6f, w);
  if (tub.currentUpperCapacity - tub.currentPassengerIndex < n) {
    // The smaller tub cannot hold everyone: the most recently boarded go first
    // until the people aboard (the host included) fit the new capacity.
    std::vector<Ref<GameObject>> thrown;
    // One seat is kept for the host. With 10 seats, 9 aboard and "-3", lowest is 10 - 3 - 1 = 6:
    // of eight listed passengers those at 7 and 6 leave, and the count drops from 9 to 7. The max
    // keeps the index from reaching -1 when every seat is taken away.
    const int lowest = std::max(0, tub.currentUpperCapacity - n - 1);
    const float tubY = tub.transform().position().y;
    Random& random = world().random();
    for (int i = static_cast<int>(tub.insidePassengers.size()) - 1; i >= lowest; --i) {
      const Ref<GameObject>& p = tub.insidePassengers[static_cast<std::size_t>(i)];
      // Added before the null check, so that an empty reference is also erased from the tub's
      // list; it takes nothing off the passenger count.
      thrown.push_back(p);
      if (!p) continue;
      auto* person = p->getComponent<PassengerController>();
      if (person) {
        const int seat = person->indexOfPassenger;
        // An index outside the seat table is skipped to keep the write in bounds; the passenger is
        // thrown off regardless.
        if (seat >= 0 && seat < TubController::kSeatFlags)
          tub.currentPassengerSituations[static_cast<std::size_t>(seat)] = 0;
        person->onTub = false;
      }
      tub.currentPassengerIndex -= 1;
      const Vec3 at = p->transform().position();
      const Vec3 land(at.x + random.range(-4.0f, 4.0f), tubY - 1, at.z + random.range(-10.0f, 30.0f));
      GameObject* body = p.get();
      World* w2 = &world();
      // The callback takes the body pointer and not `p`, which refers into a list that is trimmed
      // before the jump ends. The body must still exist at that moment.
      tweenJump(*body, land, 1, 1, 0.5f).onComplete([body, w2] { w2->destroy(*body, 2); });
      if (Animator* anim = person && person->animator ? person->animator.get()
                                                      : p->getComponent<Animator>())
        anim->setBool("isFalling", true);
      if (person) person->isFallenPassenger = true;
      p->setParent(nullptr);
    }
    tweenScale(tub.gameObject(), smaller, 0.2f);
    tub.currentScale -= d;
    tub.currentUpperCapacity -= n;
    tub.ChangeCameraOffset(0.5f * static_cast<float>(n), 0.1f * static_cast<float>(n));
    // Removal waits until the loop is done, because the loop holds references into this same list.
    std::erase_if(tub.insidePassengers, [&thrown](const Ref<GameObject>& p) {
      return std::find(thrown.begin(), thrown.end(), p) != thrown.end();
    });
  } else {
    // Enough seats are free: nobody leaves, and the camera offset is not changed.
    tweenScale(tub.gameObject(), smaller, 0.2f);
    tub.currentScale -= d;
    tub.currentUpperCapacity -= n;
  }
  if (tub.counterText) tub.counterText->setText(countText(tub));
  if (tub.colorTween) tub.colorTween.kill();
  // The handle must be empty here, because CheckBlendAfterDecreaseGate starts a pulse only when it
  // finds none.
  tub.colorTween.reset();
  tub.tweenMaterialToWhite();
  tub.SetCounter("Decreased");
  CheckBlendAfterDecreaseGate();
}

void CapacityGateController::CheckBlendAfterDecreaseGate() {
  if (!tubController) return;
  TubController& tub = *tubController;
  // In the "-3" example above, 7 seats and 7 aboard leave 0 free, which gives the full bulge of
  // 100; one free seat would give 50.
  const int free = tub.currentUpperCapacity - tub.currentPassengerIndex;
  if (free == 1 || free == 0) {
    if (!tub.colorTween) tub.startPulse();
    SmoothBlend(free == 1 ? 50.0f : 100.0f);
  } else if (free >= 2) {
    if (tub.colorTween) tub.colorTween.kill();
    tub.colorTween.reset();
    tub.tweenMaterialToWhite();
  }
}

void CapacityGateController::SmoothBlend(float targetBlend) {
  if (tubController) tubController->startSmoothBlendCustom(targetBlend);
}

void CapacityGateController::SmoothBlendZero(Ref<GameObject> other) {
  auto* tub = other ? other->getComponent<TubController>() : nullptr;
  if (tub) tub->startSmoothBlendZero();
}

void CapacityGateController::MakeTransparent() {
  if (isTransparent) return;
  isTransparent = true;
  if (GameObject* set = gameObject().parent()) {
    fadeLabel(set->child(0));
    fadeLabel(set->child(1));
  }
  if (auto* panel = gameObject().getComponent<RendererComponent>())
    if (panel->sharedMaterial(0)) {
      // The test above reads the shared material; this call gives the panel its own one to change,
      // so other users of the shared one keep their look.
      Material& m = panel->material(0);
      Color c = m.color();
      c.a = kFadedAlpha;
      m.setColor(c);
      m.setTransparent(true);
      m.setFloat("_ZWrite", 0);
    }
}

void CapacityGateController::reflect(TypeBuilder<CapacityGateController>& t) {
  using C = CapacityGateController;
  t.field("isTransparent", &C::isTransparent, Access::Private)
      .field("capacityGateEntered", &C::capacityGateEntered, Access::Private)
      .field("tubController", &C::tubController, Access::Private)
      .field("capacityTextMesh", &C::capacityTextMesh, Access::Private)
      .field("gateHasEntered", &C::gateHasEntered)
      .field("isDoubleGate", &C::isDoubleGate)
      .op("HandleCapacity", &C::HandleCapacity)
      .op("HandleCapacityIncreaseGate", &C::HandleCapacityIncreaseGate)
      .op("HandleCapacityDecreaseGate", &C::HandleCapacityDecreaseGate)
      .op("CheckBlendAfterDecreaseGate", &C::CheckBlendAfterDecreaseGate)
      .op("MakeTransparent", &C::MakeTransparent)
      .op("SmoothBlend", &C::SmoothBlend)
      .op("SmoothBlendZero", &C::SmoothBlendZero);
}

}  // namespace soak
