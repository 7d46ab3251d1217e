#pragma once
// The sound player as scene files and the headless driver see it.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds AudioSource to `types`. A value a setter refuses comes back as a failed
/// status with its words.
void registerAudioTypes(TypeRegistry& types);

}  // namespace soak
