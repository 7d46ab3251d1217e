#pragma once
// Registers the ball games played beside the road.

#include "platform/core/Reflection.h"

namespace soak {

/// Adds the tennis and volleyball balls, their players and the golfers to `types`.
void registerBallGameTypes(TypeRegistry& types);

}  // namespace soak
