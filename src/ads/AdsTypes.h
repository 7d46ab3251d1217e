#pragma once
// Registers the ads manager.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds every component of the ads folder to `types`.
void registerAdsTypes(TypeRegistry& types);

}  // namespace soak
