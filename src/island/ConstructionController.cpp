/*
 * Runs one island building: it counts the followers who reach it, shows the count as a fill height
 * and a text, and hands out the rewards when its need is met. A trigger contact goes through
 * countFollower to UpgradeConstruction or UpgradeHouse, while FillBuilding covers the whole
 * remaining need at once. The delivered counts, the needs, the house level and the house's open
 * flag are static, so the buildings share them, and each building also keeps its own pair of
 * counters copied out by SetFillAmount. The house opens once the other buildings are full, and
 * filling it raises the house level, rebuilds the needs and clears the counts. Progress is written
 * to the key-value store after each change.
 */
#include "island/ConstructionController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "analytics/AnalyticsClient.h"
#include "customisation/AllCharacterController.h"
#include "flow/ButtonHandler.h"
#include "flow/ProgressKeys.h"
#include "flow/StoredProgress.h"
#include "island/LevelEndPassengerController.h"
#include "island/LevelEndPimpController.h"
#include "platform/core/World.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/RendererComponent.h"
#include "platform/graphics/TextLabel3D.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/TextLabel.h"
#include "screens/GamePlayPanelController.h"
#include "screens/LevelCompletedPanelController.h"

namespace soak {

namespace {

// Entries of the game controller's sound list.
constexpr int kSoundArrives = 9;
constexpr int kSoundComplete = 8;
constexpr int kSoundMansion = 10;
// Children of the main camera: the effects of the island's completion and of the upgrade.
constexpr int kCameraIslandEffect = 1;
constexpr int kCameraUpgradeEffect = 3;
// A building that still needs this many or fewer offers the top-up.
constexpr int kTopUpOffer = 7;
// EvolvePlayers stops raising CharLevel here.
constexpr int kHighestCharLevel = 5;

std::string countText(int current, int needed) {
  return std::to_string(current) + "/" + std::to_string(needed);
}

// Accepts null, so callers can pass the result of a child lookup or an empty reference without
// testing it first.
void setActive(GameObject* g, bool on) {
  if (g) g->setActive(on);
}

/// The need table of island n (1-based).
std::string needKey(int n) {
  return "Level" + std::to_string(n) + "ConstructionsNeed";
}

/// `values` grown or cut to one entry per building type.
std::vector<int> perType(std::vector<std::int32_t> values) {
  values.resize(kConstructionTypes, 0);
  return {values.begin(), values.end()};
}

}  // namespace

// ---------------------------------------------------------------- engine moments

void ConstructionController::onCreated() {
  // The fill runs from the object's own height to that height plus the height of its bounds. Both
  // ends are taken once here, so the later hop of the building does not shift them. Without a
  // renderer the two are equal and there is no material to fill.
  startFillAmount = transform().position().y;
  maxFillAmount = startFillAmount;
  if (auto* renderer = gameObject().getComponent<RendererComponent>()) {
    maxFillAmount = startFillAmount + renderer->bounds().size.y;
    if (renderer->materialCount() > 0 && renderer->sharedMaterial(0)) {
      renderer->material(0);  // the building's own copy, so that its fill is its own
      fillMaterial = renderer->sharedMaterial(0);
    }
  }
  // The building relies on the order of its children: child 0 is the zone, which holds the count
  // text as its child 0 and the lock text as its child 1. Child 1 of the building itself is
  // switched on at completion.
  if (GameObject* zone = gameObject().child(0)) {
    if (GameObject* c = zone->child(0)) capacityText = c->getComponent<TextLabel3D>();
    lockText = zone->child(1);
  }
  takeGameController();
  endLevels = world().findWithTag("EndLevels");
}

// Each link down to the population label is tested, so a missing panel or label just leaves
// populationCounterText unset and the counter methods then do nothing. onStart calls this again if
// no ButtonHandler existed at creation.
void ConstructionController::takeGameController() {
  buttonHandler = ButtonHandler::instance;
  if (buttonHandler && buttonHandler->gamePlayPanel)
    if (auto* hud = buttonHandler->gamePlayPanel->getComponent<GamePlayPanelController>())
      if (hud->populationCounter)
        if (GameObject* label = hud->populationCounter->child(0))
          populationCounterText = label->getComponent<TextLabel>();
}

// People still to be added when the building jumps from `had` to its full need: a need of 20 with
// 14 delivered gives 6. The subtraction is done in 64 bits so it cannot overflow, and a count
// already above the need gives 0 rather than lowering the population.
int ConstructionController::missingPeople(int had) const {
  const std::int64_t missing = std::int64_t{neededLevelOfConstructor} - had;
  return static_cast<int>(std::clamp<std::int64_t>(missing, 0, INT_MAX));
}

// Changes the value in the store without saving it; the save comes with storeCurrentLevels at the
// end of the calling method.
void ConstructionController::addToPopulation(int people) {
  KeyValueStore& s = world().system<KeyValueStore>();
  s.setInt(keys::MansionPopulation,
           StoredProgress::addToCount(s.getInt(keys::MansionPopulation), people));
}

void ConstructionController::onEnabled() {
  // The flag is static and so outlives a single house object. A newly enabled house starts closed
  // until SetCapacityText or ActivateHouse opens it.
  if (type == ConstructionType::House) isHouseActive = false;
}

void ConstructionController::onStart() {
  // A building that came alive before the game controller takes it and its HUD now.
  if (!buttonHandler) takeGameController();
  // The order matters. SetCurrentLevels also loads the house level that SetNeededLevels uses to
  // choose and scale the needs, SetFillAmount copies both lists into this building's counters, and
  // SetCapacityText compares those counters.
  SetCurrentLevels();
  SetNeededLevels();
  SetFillAmount();
  SetCapacityText();
  SetPopulationCounter();
  if (GameObject* host = world().findWithTag("Pimp"))
    levelEndPimpController = host->getComponent<LevelEndPimpController>();
  house = world().findWithTag("House");
}

void ConstructionController::onTriggerEnter(Collider& other) {
  countFollower(other);
}

// A follower who did not qualify on entering, for instance because the target was set later, is
// still counted while standing in the trigger.
void ConstructionController::onTriggerStay(Collider& other) {
  countFollower(other);
}

// Counts a person only if this building is their target, they have not been counted yet and the
// building is not full. Others pass through without effect.
void ConstructionController::countFollower(Collider& other) {
  GameObject& person = other.gameObject();
  if (!person.compareTag("Passenger")) return;
  auto* follower = person.getComponent<LevelEndPassengerController>();
  if (!follower || follower->targetConstruction.get() != &gameObject() || follower->located ||
      isFilled)
    return;
  // Set before anything else, because enter and stay events can both report the same person;
  // without it one follower could count several times.
  follower->located = true;
  if (type == ConstructionType::House)
    UpgradeHouse();
  else
    UpgradeConstruction();
  if (!levelEndPimpController)
    if (GameObject* host = world().findWithTag("Pimp"))
      levelEndPimpController = host->getComponent<LevelEndPimpController>();
  // The person leaves the host's list only after the upgrade has run. hostHasOneFollowerLeft
  // depends on this: during the upgrade the arriving person is still listed, so a size of 1 means
  // that nobody comes after them.
  if (levelEndPimpController) levelEndPimpController->RemovePassenger(&person);
  world().destroy(person);
}

// ---------------------------------------------------------------- counting

bool ConstructionController::hostHasOneFollowerLeft() const {
  // Without a host the answer is false, so neither the top-up nor the tap hint is offered.
  return levelEndPimpController && levelEndPimpController->levelEndPassengers.size() == 1;
}

// Adds one delivered person to a building other than the house. Below the need it gives the small
// feedback and, for the last follower, possibly an offer or a hint; on reaching the need it closes
// the zone and marks the building complete. Both paths end by repainting, saving and checking
// whether the house can open.
void ConstructionController::UpgradeConstruction() {
  KeyValueStore& s = world().system<KeyValueStore>();
  ++currentLevelOfConstructor;
  // The shared list must follow the own counter, since both the save and
  // AllBuildingsFilledExceptHouse read the list.
  if (index() < currentLevels.size()) currentLevels[index()] = currentLevelOfConstructor;
  showCapacity();
  addToPopulation(1);
  IncreasePopulationCounter();

  if (currentLevelOfConstructor < neededLevelOfConstructor) {
    if (buttonHandler) buttonHandler->VibratePop();
    playSound(kSoundArrives);
    const bool lastFollower = hostHasOneFollowerLeft();
    // The top-up is offered only when the last follower has arrived, the rest is small and the
    // stored house level is above 1. At 13/20 the missing 7 still qualify; at 12/20 the missing 8
    // do not.
    if (lastFollower && neededLevelOfConstructor - currentLevelOfConstructor <= kTopUpOffer &&
        s.getInt(keys::HouseLevel) > 1) {
      if (buttonHandler)
        buttonHandler->OpenFillPanel(
            std::string(constructionTypeName(type)),
            countText(currentLevelOfConstructor, neededLevelOfConstructor));
    } else if (lastFollower && !ArrayPrefs::getBool(s, keys::ClickTutorialShown)) {
      // The hint is child 0 of the done button. The flag is set even if the HUD is not there, so
      // this branch runs once per stored progress.
      if (buttonHandler && buttonHandler->gamePlayPanel)
        if (auto* hud = buttonHandler->gamePlayPanel->getComponent<GamePlayPanelController>())
          if (hud->doneButton) setActive(hud->doneButton->child(0), true);
      ArrayPrefs::setBool(s, keys::ClickTutorialShown, true);
    }
  } else {
    if (levelEndPimpController) {
      levelEndPimpController->StopPassengers();
      levelEndPimpController->inTrigger = false;
    }
    hideZone();
    world().system<AnalyticsClient>().customEvent(
        std::string(constructionTypeName(type)) + "_completed", StoredProgress::level(s),
        {AnalyticsParam{"house_level", std::int32_t{currentHouseLevel}}});
    SetConstructionAsFilled();
    hop();
    if (buttonHandler) buttonHandler->VibratePeek();
    playSound(kSoundComplete);
  }
  SetColor();
  storeCurrentLevels();
  // isHouseActive is shared, so only the first building to find the others full opens the house.
  if (AllBuildingsFilledExceptHouse() && !isHouseActive) ActivateHouse();
}

// Adds one delivered person to the house. It differs from UpgradeConstruction mainly at the end: a
// full house moves the whole island on through finishHouseLevel instead of marking itself
// complete.
void ConstructionController::UpgradeHouse() {
  KeyValueStore& s = world().system<KeyValueStore>();
  ++currentLevelOfConstructor;
  if (index() < currentLevels.size()) currentLevels[index()] = currentLevelOfConstructor;
  showCapacity();
  playSound(kSoundArrives);
  addToPopulation(1);
  IncreasePopulationCounter();

  if (currentLevelOfConstructor < neededLevelOfConstructor) {
    const bool lastFollower = hostHasOneFollowerLeft();
    if (neededLevelOfConstructor - currentLevelOfConstructor <= kTopUpOffer && lastFollower &&
        s.getInt(keys::HouseLevel) > 1) {
      if (buttonHandler) {
        buttonHandler->OpenFillPanel(
            "House", countText(currentLevelOfConstructor, neededLevelOfConstructor));
        buttonHandler->VibratePop();
      }
      // These repeat the closing steps of the method because the early return skips them;
      // returning here also avoids a second vibration and keeps the tap hint from appearing along
      // with the panel.
      SetColor();
      storeCurrentLevels();
      return;
    }
    if (lastFollower && !ArrayPrefs::getBool(s, keys::ClickTutorialShown)) {
      if (buttonHandler && buttonHandler->gamePlayPanel)
        if (auto* hud = buttonHandler->gamePlayPanel->getComponent<GamePlayPanelController>())
          if (hud->doneButton) setActive(hud->doneButton->child(0), true);
      ArrayPrefs::setBool(s, keys::ClickTutorialShown, true);
    }
  } else {
    // Set before the level advances, so that further followers touching the trigger are turned
    // away by countFollower.
    isFilled = true;
    if (levelEndPimpController) {
      levelEndPimpController->StopPassengers();
      levelEndPimpController->inTrigger = false;
    }
    hideZone();
    // Sent before finishHouseLevel, which raises currentHouseLevel, so the event carries the level
    // that was just completed.
    world().system<AnalyticsClient>().customEvent(
        "House_completed", StoredProgress::level(s),
        {AnalyticsParam{"house_level", std::int32_t{currentHouseLevel}}});
    finishHouseLevel(false);
  }
  if (buttonHandler) buttonHandler->VibratePop();
  // This building's own counters still hold the finished, full values, so the house is painted
  // full even though the shared lists already belong to the next level.
  SetColor();
  // After a completed house the shared counts have been reset, so this stores zeros for the next
  // level; otherwise it stores the new count.
  storeCurrentLevels();
}

// Completes the building in one step, without followers arriving.
void ConstructionController::FillBuilding() {
  if (type == ConstructionType::House)
    FillHouse();
  else
    FillConstruction();
}

void ConstructionController::FillConstruction() {
  // The old count is kept because the counter is overwritten on the next line and missingPeople
  // needs it to work out how many people to add.
  const int old = currentLevelOfConstructor;
  currentLevelOfConstructor = neededLevelOfConstructor;
  if (index() < currentLevels.size()) currentLevels[index()] = currentLevelOfConstructor;
  addToPopulation(missingPeople(old));
  IncreasePopulationCounter();
  if (levelEndPimpController) levelEndPimpController->inTrigger = false;
  hideZone();
  SetConstructionAsFilled();
  hop();
  if (buttonHandler) buttonHandler->VibratePeek();
  playSound(kSoundComplete);
  SetColor();
  storeCurrentLevels();
  if (AllBuildingsFilledExceptHouse() && !isHouseActive) ActivateHouse();
}

// The house's version of the top-up: it credits the missing people and then ends the house level,
// asking for the garage to be cleared if that also completes the island.
void ConstructionController::FillHouse() {
  const int old = currentLevelOfConstructor;
  currentLevelOfConstructor = neededLevelOfConstructor;
  if (index() < currentLevels.size()) currentLevels[index()] = currentLevelOfConstructor;
  addToPopulation(missingPeople(old));
  IncreasePopulationCounter();
  isFilled = true;
  if (levelEndPimpController) levelEndPimpController->inTrigger = false;
  hideZone();
  finishHouseLevel(true);
  if (buttonHandler) buttonHandler->VibratePop();
  SetColor();
  storeCurrentLevels();
}

// Chooses between the next house and the end of an island cycle. With five islands, house levels 1
// to 4 open the mansion panel, while 5 and 10 show the island's completion. In both cases the
// level is advanced before the needs are rebuilt, because OverrideNeededLevels reads the new
// level.
void ConstructionController::finishHouseLevel(bool clearCars) {
  if (currentHouseLevel % islandCount() != 0) {
    advanceHouseLevel();
    startOpenUpgradeMansionPanel();
  } else {
    startOpenIslandCompleted();
    // Only the top-up clears the garage: a house filled person by person keeps its cars.
    if (clearCars)
      ArrayPrefs::setIntArray(world().system<KeyValueStore>(), keys::RewardedCars, {0, 0, 0, 0});
    advanceHouseLevel();
  }
  OverrideNeededLevels();
  // Only the shared list is cleared here; the zeros reach the store when the caller runs
  // storeCurrentLevels.
  resetCurrentLevels();
}

void ConstructionController::advanceHouseLevel() {
  KeyValueStore& s = world().system<KeyValueStore>();
  // At the largest int the level stays where it is instead of wrapping to a negative number.
  currentHouseLevel = StoredProgress::saturatingAdd(currentHouseLevel, 1);
  s.setInt(keys::HouseLevel, currentHouseLevel);
  s.save();
}

void ConstructionController::resetCurrentLevels() {
  currentLevels.assign(kConstructionTypes, 0);
}

// Its save also writes out the population and tutorial values set earlier in the same call, so it
// belongs at the end of a change.
void ConstructionController::storeCurrentLevels() {
  KeyValueStore& s = world().system<KeyValueStore>();
  ArrayPrefs::setIntArray(s, keys::ConstructionsLevel,
                          {currentLevels.begin(), currentLevels.end()});
  s.save();
}

// ---------------------------------------------------------------- island counters

void ConstructionController::SetCurrentLevels() {
  // The list is static and is read from the store once; later buildings find it filled and must
  // not replace counts that have changed in memory since.
  if (!currentLevels.empty()) return;
  const KeyValueStore& s = world().system<KeyValueStore>();
  currentLevels = perType(ArrayPrefs::getIntArray(s, keys::ConstructionsLevel));
  currentHouseLevel = usableHouseLevel(s.getInt(keys::HouseLevel));
}

void ConstructionController::SetNeededLevels() {
  if (!neededLevels.empty()) return;
  OverrideNeededLevels();
}

// Rebuilds the shared needs from currentHouseLevel, even when they are already loaded.
// SetNeededLevels is the version that leaves a filled list alone.
void ConstructionController::OverrideNeededLevels() {
  const int level = usableHouseLevel(currentHouseLevel);
  // The remainder lets a scene with more islands than need tables use the tables again, and the 1
  // is added because the stored keys count from 1: index 0 reads "Level1ConstructionsNeed".
  const int table = islandIndexOf(level, islandCount()) % kNeedTables + 1;
  std::vector<int> needs =
      perType(ArrayPrefs::getIntArray(world().system<KeyValueStore>(), needKey(table)));
  MultiplyArrayWithInteger(needs, CycleMultiplier(level));
  neededLevels = std::move(needs);
}

// Doubles the needs after every five house levels: 1 to 5 give 1, 6 to 10 give 2, 11 to 15 give 4.
// The limit below is reached at level 156, where (156 - 1) / 5 is 31.
float ConstructionController::CycleMultiplier(int houseLevel) {
  const int cycles = (usableHouseLevel(houseLevel) - 1) / 5;
  // 2^31 and beyond do not fit an int: the factor stops at the largest int.
  if (cycles >= 31) return static_cast<float>(INT_MAX);
  // The shift is done in 64 bits, and a power of two of this size is exact as a float, so the
  // factor loses nothing.
  return static_cast<float>(std::int64_t{1} << cycles);
}

std::vector<int>& ConstructionController::MultiplyArrayWithInteger(std::vector<int>& array,
                                                                   float factor) {
  std::int64_t f = 0;
  // Converting INT_MAX to float rounds it up to 2147483648, so factors from there on are replaced
  // by INT_MAX; smaller ones convert to an integer without overflow.
  if (factor >= static_cast<float>(INT_MAX))
    f = INT_MAX;
  else if (factor > 0)
    f = static_cast<std::int64_t>(factor);
  for (int& v : array) {
    // The product of two int-sized values fits in 64 bits, so it can be clamped afterwards:
    // 2000000000 times 2 ends at INT_MAX instead of wrapping.
    const std::int64_t product = static_cast<std::int64_t>(v) * f;
    v = static_cast<int>(std::clamp<std::int64_t>(product, INT_MIN, INT_MAX));
  }
  return array;
}

// The loop starts at 1 to leave out the house's slot. Entries missing from either list count as 0,
// so a type that needs nobody never holds the house back.
bool ConstructionController::AllBuildingsFilledExceptHouse() {
  for (int t = 1; t < kConstructionTypes; ++t) {
    const auto i = static_cast<std::size_t>(t);
    const int current = i < currentLevels.size() ? currentLevels[i] : 0;
    const int needed = i < neededLevels.size() ? neededLevels[i] : 0;
    if (current < needed) return false;
  }
  return true;
}

// Takes this building's counters from the shared lists, which must be loaded by then. A need of 0
// makes the building complete at once.
void ConstructionController::SetFillAmount() {
  neededLevelOfConstructor = index() < neededLevels.size() ? neededLevels[index()] : 0;
  currentLevelOfConstructor = index() < currentLevels.size() ? currentLevels[index()] : 0;
  if (currentLevelOfConstructor < neededLevelOfConstructor)
    isFilled = false;
  else
    SetConstructionAsFilled();
  SetColor();
}

void ConstructionController::SetConstructionAsFilled() {
  isFilled = true;
  if (gameObject().childCount() > 1) setActive(gameObject().child(1), true);
  if (fillMaterial) fillMaterial->setShader(std::string(kCompleteShader));
}

// Sets the height of the fill plane, not a colour. With a base at 2, a top at 12 and 5 of 20
// people the share is 0.25 and the plane lies at 4.5.
void ConstructionController::SetColor() {
  if (!fillMaterial) return;
  // A building that needs nobody stands complete (no division by a need of 0).
  const float share = neededLevelOfConstructor > 0
                          ? static_cast<float>(currentLevelOfConstructor) /
                                static_cast<float>(neededLevelOfConstructor)
                          : 1.0f;
  fillMaterial->setVector(
      kPlaneProperty, Vec4(0, startFillAmount + (maxFillAmount - startFillAmount) * share, 0, 0));
}

void ConstructionController::showCapacity() {
  if (capacityText)
    capacityText->setText(countText(currentLevelOfConstructor, neededLevelOfConstructor));
}

// Sets up the zone at start. Other buildings show their count and never a lock; the house shows
// either its count with the collider on, or the lock with the collider off, so that nobody can be
// delivered to it early.
void ConstructionController::SetCapacityText() {
  GameObject* zone = gameObject().child(0);
  if (type != ConstructionType::House) {
    // Equal counters also cover a need of 0, so a building that needs nobody starts without its
    // zone.
    if (currentLevelOfConstructor == neededLevelOfConstructor) {
      setActive(lockText.get(), false);
      setActive(zone, false);
    }
    setActive(lockText.get(), false);
    if (capacityText) capacityText->gameObject().setActive(true);
    showCapacity();
    return;
  }
  BoxCollider* box = zone ? zone->getComponent<BoxCollider>() : nullptr;
  if (AllBuildingsFilledExceptHouse()) {
    // Marks the house as open already, so that no building calls ActivateHouse for it later.
    isHouseActive = true;
    setActive(lockText.get(), false);
    if (capacityText) capacityText->gameObject().setActive(true);
    showCapacity();
    if (box) box->setEnabled(true);
  } else {
    setActive(lockText.get(), true);
    if (capacityText) capacityText->gameObject().setActive(false);
    if (box) box->setEnabled(false);
  }
}

// Runs on the building that was filled last but changes the house: `h` is the house's own
// controller, and its lock, collider and text are the ones switched.
void ConstructionController::ActivateHouse() {
  isHouseActive = true;
  if (!house) house = world().findWithTag("House");
  if (!house) return;
  auto* h = house->getComponent<ConstructionController>();
  if (!h) return;
  setActive(h->lockText.get(), false);
  if (GameObject* zone = house->child(0))
    if (auto* box = zone->getComponent<BoxCollider>()) box->setEnabled(true);
  if (h->capacityText) {
    h->capacityText->gameObject().setActive(true);
    h->capacityText->setText("0/" + std::to_string(h->neededLevelOfConstructor));
  }
}

void ConstructionController::SetPopulationCounter() {
  if (populationCounterText)
    populationCounterText->setText(
        std::to_string(world().system<KeyValueStore>().getInt(keys::MansionPopulation)));
}

void ConstructionController::IncreasePopulationCounter() {
  SetPopulationCounter();
  if (!populationCounterText) return;
  GameObject* counter = populationCounterText->gameObject().parent();
  if (!counter) return;
  // The counter swells to 1.1 and returns to 1. The callback holds a Ref and tests it, because the
  // object may be gone by the time the first tween ends.
  tweenScale(*counter, 1.1f, 0.05f).onComplete([ref = Ref<GameObject>(counter)] {
    if (ref) tweenScale(*ref, 1.0f, 0.05f);
  });
}

// ---------------------------------------------------------------- the mansion upgrade

void ConstructionController::UpgradeMansion() {
  // Puts the host and the followers back at their stored bonus positions, raises the character
  // level and then lets the host set up the end level again.
  if (!levelEndPimpController)
    if (GameObject* host = world().findWithTag("Pimp"))
      levelEndPimpController = host->getComponent<LevelEndPimpController>();
  LevelEndPimpController* host = levelEndPimpController.get();
  if (host) {
    for (const Ref<GameObject>& p : host->levelEndPassengers) {
      if (!p) continue;
      auto* follower = p->getComponent<LevelEndPassengerController>();
      if (!follower) continue;
      // The agent and the following are switched off while the position is set directly, so that
      // neither steers the person during the move, and are switched on again afterwards.
      if (follower->agent) follower->agent->setEnabled(false);
      follower->followPimp = false;
      p->transform().setPosition(follower->initialPosInBonus);
      if (follower->agent) follower->agent->setEnabled(true);
      follower->followPimp = true;
    }
    host->transform().setPosition(host->initialPosInBonus);
  }
  EvolvePlayers();
  if (host) {
    host->SetEndLevel();
    if (host->rb) host->rb->setConstraints(RigidbodyConstraints::FreezeRotation);
    host->FreezeYPosition();
  }
  if (buttonHandler) buttonHandler->VibratePeek();
  playSound(kSoundMansion);
  if (host) host->additionalPeopleActive = true;
}

// Raises the stored character level by one, up to the highest. giveWoman is set only when a new
// level was really reached: going from 4 to 5 sets it, while a stored 5 stays 5 and leaves it
// alone.
void ConstructionController::EvolvePlayers() {
  KeyValueStore& s = world().system<KeyValueStore>();
  int n = s.getInt(keys::CharLevel) + 1;
  if (n > kHighestCharLevel) {
    n = kHighestCharLevel;
  } else if (buttonHandler && buttonHandler->levelCompletedPanel) {
    if (auto* screen =
            buttonHandler->levelCompletedPanel->getComponent<LevelCompletedPanelController>())
      screen->giveWoman = true;
  }
  // Stored before the outfits are rebuilt below, so that a read of CharLevel during the rebuild
  // gives the new level.
  s.setInt(keys::CharLevel, n);
  s.save();
  // The followers change to the new character level, in their light models.
  if (!levelEndPimpController)
    if (GameObject* host = world().findWithTag("Pimp"))
      levelEndPimpController = host->getComponent<LevelEndPimpController>();
  if (!levelEndPimpController) return;
  for (const Ref<GameObject>& p : levelEndPimpController->levelEndPassengers)
    if (p)
      if (auto* outfit = p->getComponent<AllCharacterController>()) {
        outfit->CloseOldOutfit();
        outfit->HandleCurrentOutfit();
        outfit->MakeCharLowPoly();
      }
}

Routine ConstructionController::OpenUpgradeMansionPanel() {
  showCameraEffect(kCameraUpgradeEffect, true);
  co_await waitSeconds(1.5f);
  if (buttonHandler && buttonHandler->gamePlayPanel) buttonHandler->gamePlayPanel->setActive(false);
  const int h = usableHouseLevel(world().system<KeyValueStore>().getInt(keys::HouseLevel, 1));
  // The stored level has already been advanced, so h - 1 is the house just finished: with five
  // islands a stored 3 gives 2. A remainder of 0, as for a stored 6, stands for the last one and
  // becomes 5.
  int m = (h - 1) % islandCount();
  if (m == 0) m = 5;
  if (buttonHandler) buttonHandler->OpenMansionPanel(m);
  showCameraEffect(kCameraUpgradeEffect, false);
}

// Stops the host first, then shows the effect for 1.5 seconds before the leaderboard opens. Unlike
// the mansion routine, it does not switch its effect off again.
Routine ConstructionController::OpenIslandCompleted() {
  if (levelEndPimpController) levelEndPimpController->canMove = false;
  if (buttonHandler && buttonHandler->gamePlayPanel) buttonHandler->gamePlayPanel->setActive(false);
  showCameraEffect(kCameraIslandEffect, true);
  co_await waitSeconds(1.5f);
  if (buttonHandler && buttonHandler->leaderboard) buttonHandler->leaderboard->setActive(true);
}

void ConstructionController::startOpenIslandCompleted() {
  startRoutine(OpenIslandCompleted());
}

void ConstructionController::startOpenUpgradeMansionPanel() {
  startRoutine(OpenUpgradeMansionPanel());
}

// ---------------------------------------------------------------- helpers

void ConstructionController::hop() {
  Ref<GameObject> self(&gameObject());
  tweenMove(gameObject(), Vec3(0, 2, 0), 0.2f).setRelative().onComplete([self] {
    if (self) tweenMove(*self, Vec3(0, -2, 0), 0.2f).setRelative().setEase(Ease::OutSine);
  });
}

// Switching off the whole zone object also takes its texts and collider with it.
void ConstructionController::hideZone() {
  setActive(gameObject().child(0), false);
}

// The result is at least 1 as long as there are need tables, which the divisions by it in
// finishHouseLevel and OpenUpgradeMansionPanel rely on.
int ConstructionController::islandCount() const {
  // Without islands in the scene the cycle still has one island per need table.
  const int n = endLevels ? static_cast<int>(endLevels->childCount()) : 0;
  return n > 0 ? n : kNeedTables;
}

void ConstructionController::playSound(int index) {
  if (buttonHandler) buttonHandler->PlaySound(index);
}

void ConstructionController::showCameraEffect(int child, bool on) {
  if (Camera* cam = Camera::main(world()))
    setActive(cam->gameObject().child(static_cast<std::size_t>(child)), on);
}

void ConstructionController::reflect(TypeBuilder<ConstructionController>& t) {
  using C = ConstructionController;
  // The first four are registered as static because all buildings share them. The two Open
  // operations at the end are bound to their start wrappers, which hand the routine to
  // startRoutine; a call by name on the routine itself would not do that.
  t.staticField("isHouseActive", &C::isHouseActive)
      .staticField("currentHouseLevel", &C::currentHouseLevel)
      .staticField("neededLevels", &C::neededLevels)
      .staticField("currentLevels", &C::currentLevels)
      .field("type", &C::type)
      .field("isFilled", &C::isFilled)
      .field("endLevels", &C::endLevels, Access::Private)
      .field("startFillAmount", &C::startFillAmount, Access::Private)
      .field("maxFillAmount", &C::maxFillAmount, Access::Private)
      .field("lockText", &C::lockText)
      .field("capacityText", &C::capacityText)
      .field("neededLevelOfConstructor", &C::neededLevelOfConstructor)
      .field("currentLevelOfConstructor", &C::currentLevelOfConstructor)
      .field("levelEndPimpController", &C::levelEndPimpController, Access::Private)
      .field("house", &C::house, Access::Private)
      .field("populationCounterText", &C::populationCounterText, Access::Private)
      .field("buttonHandler", &C::buttonHandler, Access::Private)
      .op("UpgradeConstruction", &C::UpgradeConstruction)
      .op("UpgradeHouse", &C::UpgradeHouse)
      .op("FillBuilding", &C::FillBuilding)
      .op("UpgradeMansion", &C::UpgradeMansion)
      .op("SetCurrentLevels", &C::SetCurrentLevels)
      .op("SetNeededLevels", &C::SetNeededLevels)
      .op("OverrideNeededLevels", &C::OverrideNeededLevels)
      .op("SetFillAmount", &C::SetFillAmount)
      .op("SetConstructionAsFilled", &C::SetConstructionAsFilled)
      .op("SetColor", &C::SetColor)
      .op("SetCapacityText", &C::SetCapacityText)
      .op("ActivateHouse", &C::ActivateHouse)
      .op("SetPopulationCounter", &C::SetPopulationCounter)
      .op("IncreasePopulationCounter", &C::IncreasePopulationCounter)
      .op("EvolvePlayers", &C::EvolvePlayers)
      .op("OpenIslandCompleted", &C::startOpenIslandCompleted)
      .op("OpenUpgradeMansionPanel", &C::startOpenUpgradeMansionPanel);
}

}  // namespace soak
