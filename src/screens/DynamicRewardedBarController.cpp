/*
 * Runs a swinging pointer over the bar and turns its angle into a reward. Enabling starts the
 * swing, and each update maps the angle to a zone and, when the zone changes, moves the highlight
 * and rewrites the texts. The highlighted zone is the shared state: UpdateRewardMultiplier takes
 * the multiplier from it, not from a fresh angle. StopRotation then ends the swing and stores
 * multiplier times gems for the level's bonus.
 */
#include "screens/DynamicRewardedBarController.h"

#include <string>

#include "flow/ButtonHandler.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "screens/GamePlayPanelController.h"

namespace soak {

namespace {
// These texts must keep the order of kMultipliers, since one zone index reads both.
constexpr std::array<const char*, DynamicRewardedBarController::kZones> kLabels{"x2", "x3", "x5",
                                                                                "x3", "x2"};
constexpr Color kWhite{1, 1, 1, 1};

void setInteractable(GameObject* g, bool on) {
  if (!g) return;
  if (auto* b = g->getComponent<Button>()) b->setInteractable(on);
}
}  // namespace

// Angles wrap at 360, so a pointer at -10 degrees reads 350 and gives zone 3. The order of the
// tests matters: 30 satisfies the last range too, but zone 0 claims it first, which leaves zone 4
// the angles from 45 up to 333.
int DynamicRewardedBarController::ZoneOf(float z) {
  if (z >= 27 && z < 45) return 0;
  if (z >= 8 && z < 27) return 1;
  if ((z >= 0 && z < 8) || (z >= 352 && z <= 360)) return 2;
  if (z >= 333 && z < 352) return 3;
  if (z > 27 && z < 333) return 4;
  return -1;
}

int DynamicRewardedBarController::MultiplierOf(int zone) {
  return zone >= 0 && zone < kZones ? kMultipliers[static_cast<std::size_t>(zone)] : 2;
}

void DynamicRewardedBarController::onEnabled() {
  startRoutine(NoThanksDelay());
  if (pointerParent && swingTime > 0) {
    // Enabling again would otherwise leave the earlier endless swing running beside the new one.
    swing.kill();
    pointerParent->transform().setLocalEulerAngles(Vec3(0, 0, -swingAngle));
    swing = tweenRotate(*pointerParent, Vec3(0, 0, swingAngle), swingTime, Space::Local)
                .setEase(Ease::InOutSine)
                .setLoops(Tween::kForever, LoopType::Yoyo);
  }
}

Routine DynamicRewardedBarController::NoThanksDelay() {
  if (noThanksButton) noThanksButton->setActive(false);
  co_await waitSeconds(kNoThanksDelay);
  // The button may have gone during the wait. The amount is read only now, so it shows the gems
  // counted by then.
  if (!noThanksButton) co_return;
  noThanksButton->setActive(true);
  if (GameObject* amount = noThanksButton->child(1))
    if (auto* label = amount->getComponent<TextLabel>())
      label->setText("+" + std::to_string(GetEarning()));
}

void DynamicRewardedBarController::onStart() {
  rewardMultiplier = 2;
  lastSelectedPlace = 0;
}

void DynamicRewardedBarController::onUpdate() {
  UpdateValues();
}

float DynamicRewardedBarController::pointerAngle() const {
  // Without a pointer the angle is 0, which falls in zone 2.
  return pointerParent ? pointerParent->transform().localEulerAngles().z : 0.0f;
}

void DynamicRewardedBarController::UpdateValues() {
  const int zone = ZoneOf(pointerAngle());
  // An angle outside the zones keeps the last highlight, and an unchanged zone skips rewriting the
  // texts every frame.
  if (zone < 0 || zone == lastSelectedPlace) return;
  MakeUnselected(lastSelectedPlace);
  MakeSelected(zone);
}

void DynamicRewardedBarController::MakeSelected(int place) {
  if (place < 0 || place >= kZones) return;
  const auto i = static_cast<std::size_t>(place);
  if (rewardMultiplierText) rewardMultiplierText->setText(kLabels[i]);
  // With 12 gems collected, zone 2 shows "+60".
  if (rewardText) rewardText->setText("+" + std::to_string(GetEarning() * kMultipliers[i]));
  lastSelectedPlace = place;
  // The label list is filled from outside and may be shorter than kZones; the zone still counts as
  // selected without its label.
  if (i < barMultiplierTexts.size() && barMultiplierTexts[i])
    barMultiplierTexts[i]->setColor(kSelectedColor);
}

void DynamicRewardedBarController::MakeUnselected(int place) {
  if (place < 0 || static_cast<std::size_t>(place) >= barMultiplierTexts.size()) return;
  if (const auto& label = barMultiplierTexts[static_cast<std::size_t>(place)])
    label->setColor(kWhite);
}

void DynamicRewardedBarController::CloseClaim3X() {
  setInteractable(claim3XButton.get(), false);
}

void DynamicRewardedBarController::UpdateRewardMultiplier() {
  // This must come before StopRotation, which multiplies the gems by it.
  rewardMultiplier = MultiplierOf(lastSelectedPlace);
  StopRotation();
}

void DynamicRewardedBarController::StopRotation() {
  swing.kill();
  if (pointerParent) killTweens(*pointerParent);
  GamePlayPanelController::bonusCollectableInLevel = rewardMultiplier * GetEarning();
  setInteractable(noThanksButton.get(), false);
  // The claim button is reached through its text's parent, so without the text it is left as it
  // was.
  if (rewardMultiplierText) setInteractable(rewardMultiplierText->gameObject().parent(), false);
}

int DynamicRewardedBarController::GetEarning() const {
  return GamePlayPanelController::collectedCollectableInLevel;
}

void DynamicRewardedBarController::CallRewarded() {
  if (ButtonHandler::instance) ButtonHandler::instance->ClaimCollectableReward();
}

void DynamicRewardedBarController::reflect(TypeBuilder<DynamicRewardedBarController>& t) {
  using C = DynamicRewardedBarController;
  t.field("pointerParent", &C::pointerParent)
      .field("noThanksButton", &C::noThanksButton)
      .field("claim3XButton", &C::claim3XButton)
      .field("barMultiplierTexts", &C::barMultiplierTexts)
      .field("rewardText", &C::rewardText)
      .field("rewardMultiplierText", &C::rewardMultiplierText)
      .field("rewardMultiplier", &C::rewardMultiplier)
      .field("swingAngle", &C::swingAngle)
      .field("swingTime", &C::swingTime)
      .field("lastSelectedPlace", &C::lastSelectedPlace, Access::Private)
      .op("UpdateValues", &C::UpdateValues)
      .op("MakeSelected", &C::MakeSelected)
      .op("MakeUnselected", &C::MakeUnselected)
      .op("CloseClaim3X", &C::CloseClaim3X)
      .op("UpdateRewardMultiplier", &C::UpdateRewardMultiplier)
      .op("StopRotation", &C::StopRotation)
      .op("GetEarning", &C::GetEarning)
      .op("CallRewarded", &C::CallRewarded);
}

}  // namespace soak
