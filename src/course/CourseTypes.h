#pragma once
// Registers the components of the objects along the road.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds every course component to `types`.
void registerCourseTypes(TypeRegistry& types);

}  // namespace soak
