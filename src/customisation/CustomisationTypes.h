#pragma once
// The registration of the components of the outfits and the naming.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds every component of the outfits and the naming to `types`.
void registerCustomisationTypes(TypeRegistry& types);

}  // namespace soak
