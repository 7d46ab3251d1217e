#pragma once
// The walking components as scene files and the headless driver see them.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds NavArea and NavAgent to `types`. Values a setter refuses (a polygon
/// without area, a negative speed) come back as a failed status with its words.
void registerNavTypes(TypeRegistry& types);

}  // namespace soak
