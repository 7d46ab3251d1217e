#pragma once
// The garage cars: four cars under the object tagged "CarsParent", one of them on
// offer from the second island of a cycle on, and the garage (tagged "Garage")
// where owned cars stand on later islands. Ownership is the stored "RewardedCars",
// four entries of 1 (owned) or 0.
//
// What a scene gives it: the cars as its children in car order, each hidden and
// with a spline follower standing still; children 1 and 2 of its parent belong to
// the offer (the car's reward zone among them); child i of "Garage" stands for car
// i, with the parked car at its child 0, hidden.

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace soak {

/// The car on offer on this island and the cars parked in the garage.
class CarsParentController : public Component {
  SOAK_COMPONENT(CarsParentController)

  /// Number of garage cars.
  static constexpr int kCars = 4;

  /// Child index of the car on offer; -1 when none.
  int currentOfferCarIndex = -1;
  /// The stored "HouseLevel" (0 when missing), read before the first frame.
  int currentBonusLevel = 0;
  /// A copy of "RewardedCars".
  std::array<int, kCars> carArray{};

  /// Reads the stored cars, parks the owned ones and puts one on offer.
  void onStart() override;

  /// Shows the parked cars of the owned cars the island has room for.
  void FillGarageWithCurrentCars();
  /// Puts an unowned car on offer, or hides the offer when there is none.
  void FindOfferCar();

  /// The cars that may be offered on island index k, in car order: the first k cars
  /// (at most four) that are not owned.
  static std::vector<int> OfferCandidates(int islandIndex, const std::array<int, kCars>& owned);

  static void reflect(TypeBuilder<CarsParentController>& t);

 private:
  int islandIndex() const;

  /// The object tagged "Garage"; looked up only from the second house level on.
  Ref<GameObject> garage;
  /// The object tagged "EndLevels".
  Ref<GameObject> endLevels;
};

}  // namespace soak
