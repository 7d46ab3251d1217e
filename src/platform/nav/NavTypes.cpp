/*
 * Registers the area type and then the agent type with the registry.
 */
#include "platform/nav/NavTypes.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavArea.h"

namespace soak {

void registerNavTypes(TypeRegistry& types) {
  types.add<NavArea>();
  types.add<NavAgent>();
}

}  // namespace soak
