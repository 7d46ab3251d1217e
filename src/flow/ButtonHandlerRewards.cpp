// The game controller's rewards: the claim operations that ask for a rewarded
// video, the payment of each reward kind when the video's result arrives, and
// the gem burst of the multiplier reward.

#include <string>
#include <vector>

#include "analytics/AnalyticsClient.h"
#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "flow/StoredProgress.h"
#include "island/LevelEndPimpController.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"
#include "runner/TubController.h"
#include "screens/GemBurst.h"
#include "screens/GamePlayPanelController.h"
#include "screens/IncrementalController.h"
#include "screens/LevelCompletedPanelController.h"
#include "screens/StartPanelController.h"
#include "services/AdController.h"

namespace soak {

// ---------------------------------------------------------------- claims

void ButtonHandler::claim(const char* rewardKind, int level) {
  // The kind is stored before the video is requested, because GiveReward receives only a completed
  // flag and reads the kind back from this one shared slot. A second claim before the result
  // arrives would overwrite it, and the result would then pay the later kind.
  AdController::rewardType = rewardKind;
  AdController::ShowRewarded(level);
}

// The kind text has to match a comparison in GiveReward letter for letter; a kind without a branch
// there pays nothing and raises no error. The same holds for the claims below.
void ButtonHandler::ClaimIncrementCapacity() {
  claim("IncrementCapacity", StoredProgress::level(world().system<KeyValueStore>()));
}
void ButtonHandler::ClaimNameCharacter() {
  claim("WriteCharacterName", StoredProgress::level(world().system<KeyValueStore>()));
}
void ButtonHandler::ClaimGolfCar() {
  claim("GolfCar", StoredProgress::level(world().system<KeyValueStore>()));
}
void ButtonHandler::ClaimFillPeople() {
  claim("TopUp", StoredProgress::level(world().system<KeyValueStore>()));
}
void ButtonHandler::ClaimCar() {
  claim("GarageCar", StoredProgress::level(world().system<KeyValueStore>()));
}
void ButtonHandler::ClaimX2People() {
  claim("X2People", StoredProgress::level(world().system<KeyValueStore>()));
}
void ButtonHandler::ClaimAdditionalPeople() {
  claim("AdditionalPeople", StoredProgress::level(world().system<KeyValueStore>()));
}

void ButtonHandler::ClaimCollectableReward() {
  // The stored level is already the next one: the multiplier belongs to the level just finished.
  const int finished = StoredProgress::level(world().system<KeyValueStore>()) - 1;
  // With a stored level of 8, both the click event and the ad request carry 7, the number
  // GiveReward also reports as `level - 1` on payment.
  world().system<AnalyticsClient>().customEvent("RW_Claim3X_Clicked", finished);
  claim("Collectable", finished);
}

// ---------------------------------------------------------------- results

void ButtonHandler::callReceiver(GameObject* target, const char* type, const char* operation) {
  // Receivers that come with their own features are reached by name, as a
  // button's binding is: while one is missing the reward is simply not paid.
  if (!target) return;
  // The operation's result and the call's own return are both dropped, so the caller cannot tell
  // whether the reward was paid.
  Value ignored;
  (void)TypeRegistry::global().callOn(*target, type, operation, {}, ignored);
}

void ButtonHandler::GiveReward(bool completed) {
  KeyValueStore& s = world().system<KeyValueStore>();
  AnalyticsClient& analytics = world().system<AnalyticsClient>();
  const int level = StoredProgress::level(s);
  const std::string kind = AdController::rewardType;
  // May be none: callReceiver accepts that, and the direct use under TopUp checks for itself. The
  // events and the panel closing still happen without a host.
  GameObject* host = world().findWithTag("Pimp");
  auto event = [&](const char* name) { analytics.customEvent(name, level); };

  if (kind == "Collectable") {
    // Both outcomes lead to the next level: a skip goes there at once, a completed video only when
    // the burst in ShowGemsRoutine has ended.
    if (completed) {
      analytics.customEvent("RW_Claim3X", level - 1);
      GiveCollectableReward();
    } else {
      NextLevel();  // the level's gems are lost
    }
  } else if (kind == "GolfCar") {
    if (completed) {
      event("RW_GolfCarClaimed");
      callReceiver(host, "LevelEndPimpController", "GolfCarRewardedTaken");
    }
    // Closing sits outside the test, so a skipped car video also withdraws the offer; TopUp,
    // AdditionalPeople and X2People close the panels only after a completed video.
    ClosePopUpPanels();
  } else if (kind == "GarageCar") {
    if (completed) {
      event("RW_GarageCarClaimed");
      callReceiver(host, "LevelEndPimpController", "GarageCarRewardedTaken");
    }
    ClosePopUpPanels();
  } else if (kind == "TopUp") {
    if (completed) {
      if (host)
        if (auto* walk = host->getComponent<LevelEndPimpController>())
          walk->FillCurrentConstruction();
      event("RW_TopUp");
      ClosePopUpPanels();
    }
  } else if (kind == "AdditionalPeople") {
    if (completed) {
      event("RW_AdditionalPeople");
      callReceiver(host, "LevelEndPimpController", "GetAdditionalPeople");
      ClosePopUpPanels();
    }
  } else if (kind == "WriteCharacterName") {
    if (completed) {
      callReceiver(namingPanel.get(), "NameCharPanel", "ShowSavedText");
      event("RW_CharacterNamed");
      // The pending name is copied before it is cleared; the other order would store an empty
      // name. The signboard is called last, when the new name is already saved. After a skipped
      // video this branch leaves the pending name in the store.
      s.setString(keys::PlayerName, s.getString(keys::TempPlayerName));
      s.setString(keys::TempPlayerName, "");
      s.save();
      callReceiver(world().findWithTag("Signboard"), "SignboardController", "SetName");
    } else {
      callReceiver(namingPanel.get(), "NameCharPanel", "ShowFailText");
    }
  } else if (kind == "IncrementCapacity") {
    if (completed) {
      // Read once, so the event and the store agree: from capacity level 3 both get 4. The save
      // comes before the screen and the tub are refreshed, so whatever they read from the store is
      // the new level.
      const int capacityLevel = StoredProgress::startCapacityLevel(s);
      analytics.customEvent("RW_CapacityUpgraded", level,
                            {AnalyticsParam{"new_level", capacityLevel + 1}});
      s.setInt(keys::StartCapacityLevel, capacityLevel + 1);
      s.save();
      // A missing link in this chain only skips the redraw; the upgrade is already stored.
      if (startPanel)
        if (auto* panel = startPanel->getComponent<StartPanelController>();
            panel && panel->incrementalPanel)
          if (auto* upgrade = panel->incrementalPanel->getComponent<IncrementalController>())
            upgrade->SetScreen();
      // The tub on the start panel grows by the seat it was given.
      if (tub)
        if (auto* t = tub->getComponent<TubController>()) t->SetSizeOfTub(true);
    }
  } else if (kind == "X2People") {
    if (completed) {
      event("RW_X2People");
      callReceiver(host, "LevelEndPimpController", "X2PlayersRewardedTaken");
      ClosePopUpPanels();
    }
  }
  // Any other kind pays nothing.
}

// ---------------------------------------------------------------- the multiplier reward

void ButtonHandler::GiveCollectableReward() {
  // The burst can start before the balance is written because its routine reads the balance only
  // after a 0.7 second wait. With 120 gems stored and a bonus of 60, the label then shows 180.
  // Each call adds the bonus again.
  ShowGems();
  KeyValueStore& s = world().system<KeyValueStore>();
  s.setInt(collectableKeyName,
           StoredProgress::addToCount(StoredProgress::gems(s, collectableKeyName),
                                      GamePlayPanelController::bonusCollectableInLevel));
  s.save();
}

void ButtonHandler::ShowGems() {
  startRoutine(ShowGemsRoutine());
}

bool ButtonHandler::CanPlace(const std::vector<Vec3>& positions, const Vec3& candidate) {
  return gem_burst::canPlace(positions, candidate);
}

Routine ButtonHandler::ShowGemsRoutine() {
  showingGems = true;
  GameObject* button = claim3XButton.get();
  const Vec3 from = button ? button->transform().position() : transform().position();
  std::vector<Ref<GameObject>> gems;
  // Without a template or button the list stays empty, yet the routine goes on, since its last
  // step is what leads to the next level.
  if (gemImageTemplate && button)
    gems = gem_burst::scatter(world(), *gemImageTemplate, button->parent(), from);
  co_await waitSeconds(0.7f);

  // The balance already holds the reward.
  auto* screen = levelCompletedPanel
                     ? levelCompletedPanel->getComponent<LevelCompletedPanelController>()
                     : nullptr;
  GameObject* balance = screen ? screen->collectableText.get() : nullptr;
  if (balance)
    if (auto* label = balance->getComponent<TextLabel>())
      label->setText(std::to_string(
          StoredProgress::gems(world().system<KeyValueStore>(), collectableKeyName)));
  const Vec3 to = balance ? balance->transform().position() : from;
  gem_burst::flyTo(world(), gems, to);
  co_await waitSeconds(0.5f);
  VibrateNope();
  co_await waitSeconds(0.75f);
  // Reached after waits of 0.7, 0.5 and 0.75 seconds, 1.95 in all. It comes last because changing
  // the scene earlier would cut into the burst.
  NextLevel();
}

// ---------------------------------------------------------------- reflection

void ButtonHandler::reflectRewards(TypeBuilder<ButtonHandler>& t) {
  // Operations are found by these texts, so renaming one breaks any binding that uses it without a
  // compile error.
  t.op("ClaimIncrementCapacity", &ButtonHandler::ClaimIncrementCapacity)
      .op("ClaimNameCharacter", &ButtonHandler::ClaimNameCharacter)
      .op("ClaimGolfCar", &ButtonHandler::ClaimGolfCar)
      .op("ClaimFillPeople", &ButtonHandler::ClaimFillPeople)
      .op("ClaimCar", &ButtonHandler::ClaimCar)
      .op("ClaimX2People", &ButtonHandler::ClaimX2People)
      .op("ClaimCollectableReward", &ButtonHandler::ClaimCollectableReward)
      .op("ClaimAdditionalPeople", &ButtonHandler::ClaimAdditionalPeople)
      .op("GiveReward", &ButtonHandler::GiveReward)
      .op("GiveCollectableReward", &ButtonHandler::GiveCollectableReward)
      .op("ShowGems", &ButtonHandler::ShowGems);
}

}  // namespace soak
