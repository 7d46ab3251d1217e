/*
 * Makes the flow's two components, the game controller and the loading screen, known to the given
 * type registry.
 */
#include "flow/FlowTypes.h"

#include "flow/ButtonHandler.h"
#include "flow/LevelController.h"

namespace soak {

void registerFlowTypes(TypeRegistry& types) {
  types.add<ButtonHandler>();
  types.add<LevelController>();
}

}  // namespace soak
