/*
 * Sells the tub's starting capacity for gems or, when they run short, for a rewarded video. The
 * stored balance, capacity level and last-used button decide everything: SetScreen reads them and
 * picks the priced, video or greyed-out look. A press goes through IncrementTubeCapacity, which
 * either buys through the handler method and redraws, or marks the video as asked for and passes
 * the request to ButtonHandler. Whoever changes those stored values must call SetScreen afterwards
 * for the button to match.
 */
#include "screens/IncrementalController.h"

#include <limits>
#include <string>

#include "analytics/AnalyticsClient.h"
#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "flow/StoredProgress.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "runner/TubController.h"
#include "screens/StartPanelController.h"

namespace soak {

namespace {

void show(const Ref<GameObject>& g, bool on) {
  if (g) g->setActive(on);
}

// Gives null when the object, its first child or the label is absent, so callers must test the
// result.
TextLabel* labelOfChild0(const Ref<GameObject>& g) {
  GameObject* c = g ? g->child(0) : nullptr;
  return c ? c->getComponent<TextLabel>() : nullptr;
}

void updateStartPanelBalance() {
  if (ButtonHandler* bh = ButtonHandler::instance.get(); bh && bh->startPanel)
    if (auto* panel = bh->startPanel->getComponent<StartPanelController>())
      panel->UpdateCollectableText();
}

TubController* tubOf(World& w) {
  GameObject* tub = w.findWithTag("Tub");
  return tub ? tub->getComponent<TubController>() : nullptr;
}

}  // namespace

void IncrementalController::onStart() {
  // The key is needed before SetScreen, which reads the balance through it.
  if (ButtonHandler::instance) collectableKeyName = ButtonHandler::instance->collectableKeyName;
  // The colours are saved before SetScreen can grey them out; saved later, the grey would become
  // the look that showOnOffer restores.
  lookColors(startColors_, false);
  SetScreen();
}

// One walk both saves and restores, so the four slots keep the same order: button, its label,
// price icon, its label. A missing image or label leaves its slot untouched.
void IncrementalController::lookColors(std::array<Color, 4>& colors, bool set) {
  auto image = [&](const Ref<GameObject>& g, Color& c) {
    if (Image* i = g ? g->getComponent<Image>() : nullptr)
      set ? i->setColor(c) : void(c = i->color());
  };
  auto label = [&](const Ref<GameObject>& g, Color& c) {
    if (TextLabel* l = labelOfChild0(g)) set ? l->setColor(c) : void(c = l->color());
  };
  image(incrementCapacityButton, colors[0]);
  label(incrementCapacityButton, colors[1]);
  image(tubePriceIcon, colors[2]);
  label(tubePriceIcon, colors[3]);
}

void IncrementalController::showOnOffer() {
  if (incrementCapacityButton)
    if (auto* button = incrementCapacityButton->getComponent<Button>())
      button->setInteractable(true);
  lookColors(startColors_, true);
}

void IncrementalController::onDisabled() {
  // StartShakeCapacityLevelButton returns early while this handle is set, so clearing it lets the
  // shake start again later.
  shakePlayerLevelButtonRoutine = {};
}

int IncrementalController::balance() const {
  return StoredProgress::gems(world().system<KeyValueStore>(), collectableKeyName);
}

int IncrementalController::price() const {
  // The product is formed in 64 bits and capped at the largest int. With a multiplier of 100,
  // level 3 costs 300.
  const long long p =
      static_cast<long long>(StoredProgress::startCapacityLevel(world().system<KeyValueStore>())) *
      tubLevelMultiplier;
  constexpr long long kMax = std::numeric_limits<int>::max();
  return p > kMax ? static_cast<int>(kMax) : static_cast<int>(p);
}

bool IncrementalController::atTopLevel() const {
  return StoredProgress::startCapacityLevel(world().system<KeyValueStore>()) >=
         StoredProgress::kMaxStartCapacityLevel;
}

// Picks one of three looks. At multiplier 100 and level 3, 300 gems show the price; with 299, the
// video is offered if the last purchase used gems, and otherwise the button is greyed out. At the
// top level it is greyed out whatever the balance.
void IncrementalController::SetScreen() {
  KeyValueStore& s = world().system<KeyValueStore>();
  const int b = balance();
  const int level = StoredProgress::startCapacityLevel(s);
  const int p = price();
  updateStartPanelBalance();
  if (TextLabel* label = labelOfChild0(incrementCapacityButton))
    label->setText("Level " + std::to_string(level));
  if (TextLabel* label = labelOfChild0(tubePriceIcon)) label->setText(std::to_string(p));

  Button* button =
      incrementCapacityButton ? incrementCapacityButton->getComponent<Button>() : nullptr;
  // A tub with every seat it can carry is offered nothing more.
  if (!atTopLevel()) {
    if (b >= p) {
      showOnOffer();
      StartShakeCapacityLevelButton();
      show(tubeCapacityRewardedIcon, false);
      show(tubePriceIcon, true);
      return;
    }
    // IncrementTubeCapacity overwrites this mark when a video is asked for, so two video offers
    // cannot follow each other without a gem purchase between them.
    if (s.getString(keys::LastIncrementedButton) == kBoughtWithGems) {
      showOnOffer();
      StartShakeCapacityLevelButton();
      show(tubeCapacityRewardedIcon, true);
      show(tubePriceIcon, false);
      return;
    }
  }
  // Reached at the top level, or when neither gems nor a video can pay. The shake stops before the
  // button is disabled.
  StopShakeCapacityLevelButton();
  if (button) button->setInteractable(false);
  show(tubeCapacityRewardedIcon, false);
  // The greys set from here on are undone by showOnOffer, which puts the saved colours back.
  if (tubePriceIcon)
    if (auto* image = tubePriceIcon->getComponent<Image>()) image->setColor(disabledColor);
  if (TextLabel* label = labelOfChild0(tubePriceIcon)) label->setColor(disabledColor);
  if (incrementCapacityButton)
    if (auto* image = incrementCapacityButton->getComponent<Image>())
      image->setColor(disabledColor);
  if (TextLabel* label = labelOfChild0(incrementCapacityButton)) label->setColor(disabledColor);
  show(tubePriceIcon, true);
}

void IncrementalController::IncrementTubeCapacity() {
  if (atTopLevel()) return;
  KeyValueStore& s = world().system<KeyValueStore>();
  // A balance equal to the price is enough, matching the test in SetScreen.
  if (balance() < price()) {
    // Asked for, whatever the video's outcome: the next video seat needs a gem purchase first.
    s.setString(keys::LastIncrementedButton, kAskedForVideo);
    s.save();
    if (ButtonHandler::instance) ButtonHandler::instance->ClaimIncrementCapacity();
  } else {
    // The purchase goes first because SetScreen below reads the new balance and level from the
    // store.
    IncrementTubeCapacityHandler();
    // The tub on the start panel grows by its new seat at once.
    if (TubController* tub = tubOf(world())) tub->SetSizeOfTub(true);
    SetScreen();
  }
  if (ButtonHandler::instance) ButtonHandler::instance->VibratePop();
}

// Charges and raises the level without testing either, so the caller must have checked the balance
// and the top level.
void IncrementalController::IncrementTubeCapacityHandler() {
  KeyValueStore& s = world().system<KeyValueStore>();
  const int level = StoredProgress::startCapacityLevel(s);
  const int b = balance();
  s.setString(keys::LastIncrementedButton, kBoughtWithGems);
  updateStartPanelBalance();
  // price() reads the stored level, so the charge must come before the level is raised: from level
  // 4 at multiplier 100 it takes 400, but after the raise it would take 500.
  s.setInt(collectableKeyName, b - price());
  world().system<AnalyticsClient>().customEvent("player_level_incremented",
                                                StoredProgress::level(s),
                                                {AnalyticsParam{"new_level", level + 1}});
  s.setInt(keys::StartCapacityLevel, level + 1);
  s.save();
  // The negative multiplier draws the camera offset back along its view over 0.1 seconds.
  if (TubController* tub = tubOf(world())) tub->ChangeCameraOffset(-0.25f, 0.1f);
}

void IncrementalController::StartShakeCapacityLevelButton() {
  // The handle doubles as the running flag, so repeated SetScreen calls do not stack shakes.
  if (shakePlayerLevelButtonRoutine) return;
  shakePlayerLevelButtonRoutine = startRoutine(ShakeCapacityLevelButton());
}

void IncrementalController::StopShakeCapacityLevelButton() {
  if (!shakePlayerLevelButtonRoutine) return;
  stopRoutine(shakePlayerLevelButtonRoutine);
  shakePlayerLevelButtonRoutine = {};
}

Routine IncrementalController::ShakeCapacityLevelButton() {
  // The loop has no exit of its own; StopShakeCapacityLevelButton ends it through the handle. The
  // button is tested on each pass because it may disappear between punches.
  for (;;) {
    if (incrementCapacityButton)
      tweenPunchScale(*incrementCapacityButton, Vec3(0.08f, 0.08f, 0.08f), 2.5f, 2, 1.0f)
          .setEase(Ease::Linear);
    co_await waitSeconds(3.0f);
  }
}

void IncrementalController::reflect(TypeBuilder<IncrementalController>& t) {
  using C = IncrementalController;
  t.field("tubLevelMultiplier", &C::tubLevelMultiplier, Access::SceneSet)
      .field("levelEndIncrementalMultiplier", &C::levelEndIncrementalMultiplier, Access::SceneSet)
      .field("disabledColor", &C::disabledColor, Access::SceneSet)
      .field("incrementCapacityButton", &C::incrementCapacityButton, Access::SceneSet)
      .field("tubeCapacityRewardedIcon", &C::tubeCapacityRewardedIcon, Access::SceneSet)
      .field("tubePriceIcon", &C::tubePriceIcon, Access::SceneSet)
      .field("collectableKeyName", &C::collectableKeyName, Access::Private)
      .op("SetScreen", &C::SetScreen)
      .op("IncrementTubeCapacity", &C::IncrementTubeCapacity)
      .op("IncrementTubeCapacityHandler", &C::IncrementTubeCapacityHandler)
      .op("StartShakeCapacityLevelButton", &C::StartShakeCapacityLevelButton)
      .op("StopShakeCapacityLevelButton", &C::StopShakeCapacityLevelButton);
}

}  // namespace soak
