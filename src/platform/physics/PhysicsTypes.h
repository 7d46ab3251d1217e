#pragma once
// Registers the physics components with the type registry.

#include "platform/core/Reflection.h"

namespace soak {

void registerPhysicsTypes(TypeRegistry& types);

}  // namespace soak
