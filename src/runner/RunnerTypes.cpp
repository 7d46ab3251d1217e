/*
 * Adds the tub, passenger and male passenger components to the type registry it is given.
 */
#include "runner/RunnerTypes.h"

#include "runner/MalePassengerController.h"
#include "runner/PassengerController.h"
#include "runner/TubController.h"

namespace soak {

void registerRunnerTypes(TypeRegistry& types) {
  types.add<TubController>();
  types.add<PassengerController>();
  types.add<MalePassengerController>();
}

}  // namespace soak
