#pragma once
// Registers the ad flow, the remote variables and the revenue reporting.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds every component of the services folder to `types`.
void registerServicesTypes(TypeRegistry& types);

}  // namespace soak
