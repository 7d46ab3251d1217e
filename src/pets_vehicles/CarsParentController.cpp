/*
 * Chooses the one car to offer and shows owned cars in the garage, both worked out from the stored
 * house level and ownership array. The start-up step has to load the level, the islands and the
 * ownership copy first, because both later steps depend on them. The copy is only read afterwards;
 * nothing here writes to the store.
 */
#include "pets_vehicles/CarsParentController.h"

#include <cstddef>

#include "flow/ProgressKeys.h"
#include "flow/StoredProgress.h"
#include "island/IslandTypes.h"
#include "platform/core/World.h"
#include "platform/store/ArrayPrefs.h"
#include "platform/store/KeyValueStore.h"

namespace soak {

void CarsParentController::onStart() {
  const KeyValueStore& s = world().system<KeyValueStore>();
  endLevels = world().findWithTag("EndLevels");
  currentOfferCarIndex = -1;
  currentBonusLevel = s.getInt(keys::HouseLevel, 0);
  // At house levels 0 and 1 the garage reference stays empty, which turns
  // FillGarageWithCurrentCars into a no-op.
  if (currentBonusLevel > 1) garage = world().findWithTag("Garage");
  // A damaged or short stored array counts its missing entries as not owned.
  const std::vector<std::int32_t> stored = ArrayPrefs::getIntArray(s, keys::RewardedCars);
  for (std::size_t i = 0; i < carArray.size(); ++i) carArray[i] = i < stored.size() ? stored[i] : 0;
  FillGarageWithCurrentCars();
  FindOfferCar();
}

int CarsParentController::islandIndex() const {
  const int count = endLevels ? static_cast<int>(endLevels->childCount()) : 0;
  return islandIndexOf(currentBonusLevel, count);
}

void CarsParentController::FillGarageWithCurrentCars() {
  if (!garage) return;
  const int k = islandIndex();
  // The island index limits the places: at index 2 only cars 0 and 1 are looked at, even if car 3
  // is owned.
  for (int i = 0; i < k && i < kCars; ++i) {
    // Only an exact 1 is parked, while OfferCandidates accepts only an exact 0, so a car with
    // another stored value is neither parked nor offered.
    if (carArray[static_cast<std::size_t>(i)] != 1) continue;
    if (GameObject* place = garage->child(static_cast<std::size_t>(i)))
      if (GameObject* parked = place->child(0)) parked->setActive(true);
  }
}

std::vector<int> CarsParentController::OfferCandidates(int islandIndex,
                                                       const std::array<int, kCars>& owned) {
  std::vector<int> out;
  // An index of 0 or above four gives no candidates, which also keeps the loop inside the
  // ownership array.
  if (islandIndex < 1 || islandIndex > kCars) return out;
  for (int i = 0; i < islandIndex; ++i)
    if (owned[static_cast<std::size_t>(i)] == 0) out.push_back(i);
  return out;
}

void CarsParentController::FindOfferCar() {
  const std::vector<int> candidates = OfferCandidates(islandIndex(), carArray);
  if (candidates.empty()) {
    GameObject* offer = gameObject().parent();
    gameObject().setActive(false);
    if (offer)
      for (std::size_t i : {std::size_t{1}, std::size_t{2}})
        if (GameObject* c = offer->child(i)) c->setActive(false);
    return;
  }
  const int n = static_cast<int>(candidates.size());
  const int level = StoredProgress::level(world().system<KeyValueStore>());
  // The offer rotates with the level: candidates {0, 2, 3} at level 7 give 7 % 3 = 1, so car 2.
  // Adding n before the second modulo keeps the pick in range for a negative level too.
  const int pick = ((level % n) + n) % n;
  currentOfferCarIndex = candidates[static_cast<std::size_t>(pick)];
  if (GameObject* car = gameObject().child(static_cast<std::size_t>(currentOfferCarIndex)))
    car->setActive(true);
}

void CarsParentController::reflect(TypeBuilder<CarsParentController>& t) {
  using C = CarsParentController;
  t.field("currentOfferCarIndex", &C::currentOfferCarIndex)
      .field("currentBonusLevel", &C::currentBonusLevel, Access::Private)
      .field("carArray", &C::carArray, Access::Private)
      .field("garage", &C::garage, Access::Private)
      .field("endLevels", &C::endLevels, Access::Private)
      .op("FillGarageWithCurrentCars", &C::FillGarageWithCurrentCars)
      .op("FindOfferCar", &C::FindOfferCar);
}

}  // namespace soak
