#pragma once
// Registers the components of the hot-tub run.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds every component of the run to `types`.
void registerRunnerTypes(TypeRegistry& types);

}  // namespace soak
