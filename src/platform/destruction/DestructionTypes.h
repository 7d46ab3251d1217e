#pragma once
// Registers the destruction kit's component with the type registry.

#include "platform/core/Reflection.h"

namespace soak {

void registerDestructionTypes(TypeRegistry& types);

}  // namespace soak
