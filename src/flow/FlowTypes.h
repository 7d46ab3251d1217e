#pragma once
// Registers the components of the game flow.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds every component of the game flow to `types`.
void registerFlowTypes(TypeRegistry& types);

}  // namespace soak
