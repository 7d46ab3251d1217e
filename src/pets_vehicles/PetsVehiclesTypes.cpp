/*
 * Adds the pet, vehicle and reward-zone components to the type registry, then extends the host's
 * walk with operations that lead to the reward component. A call by name on the walk, such as
 * GetAdditionalPeople, lands in forwardToRewards, which finds PimpRewardsController on the same
 * object and runs the member function stored with that operation.
 */
#include "pets_vehicles/PetsVehiclesTypes.h"

#include <vector>

#include "island/LevelEndPimpController.h"
#include "pets_vehicles/AdditionalPeopleController.h"
#include "pets_vehicles/CarsParentController.h"
#include "pets_vehicles/DogController.h"
#include "pets_vehicles/PetPanelController.h"
#include "pets_vehicles/PetsParentController.h"
#include "pets_vehicles/PimpRewardsController.h"

namespace soak {

namespace {

using HostReward = void (PimpRewardsController::*)();

// The game controller pays these rewards to the host's walk by name; the work is the
// reward component's on the same host, and a host without one is simply not paid.
Status forwardToRewards(const void* state, Component& walk, const std::vector<Value>& args,
                        Value& result) {
  // The rewards take no arguments, so a call that brings one fails before anything is paid.
  if (!args.empty()) return detail::arityMismatch(0, args.size());
  result = Value::null();
  // `state` points to the member pointer that forward stored with the operation, which lets one
  // function serve every reward. Without a reward component the call still succeeds, with a null
  // result.
  if (auto* rewards = walk.gameObject().getComponent<PimpRewardsController>())
    (rewards->*(*static_cast<const HostReward*>(state)))();
  return Status::success();
}

void forward(TypeInfo& walk, std::string_view name, HostReward reward) {
  if (walk.operation(name)) return;  // the walk does it itself
  detail::addOperation(walk, name, {},
                       detail::Thunk<Status(Component&, const std::vector<Value>&, Value&)>(
                           &forwardToRewards, reward));
}

}  // namespace

void registerPetsVehiclesTypes(TypeRegistry& types) {
  types.add<PimpRewardsController>();
  types.add<AdditionalPeopleController>();
  types.add<CarsParentController>();
  types.add<PetPanelController>();
  types.add<PetsParentController>();
  types.add<DogController>();

  // The walk's type has to be in the registry before the next line, which dereferences what
  // findToExtend returns.
  types.add<LevelEndPimpController>();
  TypeInfo& walk = *types.findToExtend(LevelEndPimpController::kTypeName);
  using R = PimpRewardsController;
  forward(walk, "GetAdditionalPeople", &R::GetAdditionalPeople);
  forward(walk, "X2PlayersRewardedTaken", &R::X2PlayersRewardedTaken);
  forward(walk, "GarageCarRewardedTaken", &R::GarageCarRewardedTaken);
  forward(walk, "GolfCarRewardedTaken", &R::GolfCarRewardedTaken);
  forward(walk, "SetCarSpeed", &R::SetCarSpeed);
  forward(walk, "SetSpeedOfAdditionalPeople", &R::SetSpeedOfAdditionalPeople);
}

}  // namespace soak
