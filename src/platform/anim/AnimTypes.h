#pragma once
// The animator as scene files and the headless driver see it.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds Animator to `types`. A value a setter refuses (a controller name the
/// world's library does not know) comes back as a failed status with its words.
void registerAnimTypes(TypeRegistry& types);

}  // namespace soak
