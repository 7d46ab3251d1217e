#pragma once
// The registration of the pets, the vehicles and the host's reward zones.

#include "platform/core/Reflection.h"

namespace soak {

/// Registers the components of the pets, the cars and the reward zones, and lets the
/// rewards the game controller pays to the host's walk reach the host's reward work.
void registerPetsVehiclesTypes(TypeRegistry& types);

}  // namespace soak
