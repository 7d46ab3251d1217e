#pragma once
// Registers the components of the level-end walk and the island.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds every component of the island to `types`.
void registerIslandTypes(TypeRegistry& types);

}  // namespace soak
