#pragma once
// The path components as scene files and the headless driver see them.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds Spline, SplineFollower and SplineProjector to `types`. Values a setter
/// refuses (a point that is not finite) come back as a failed status with its words.
void registerSplineTypes(TypeRegistry& types);

}  // namespace soak
