/*
 * Registers the four ball-game component types, one call for each, in the registry that the caller
 * passes in.
 */
#include "course/BallGameTypes.h"

#include "course/BonusCharacterController.h"
#include "course/GolferController.h"
#include "course/TennisBallController.h"
#include "course/VoleyballController.h"

namespace soak {

void registerBallGameTypes(TypeRegistry& types) {
  types.add<TennisBallController>();
  types.add<VoleyballController>();
  types.add<BonusCharacterController>();
  types.add<GolferController>();
}

}  // namespace soak
