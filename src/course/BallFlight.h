#pragma once
// The flight the tennis and volleyball balls share: a linear jump to the far player and,
// when it lands, a jump back to where the ball started.

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

namespace soak {

/// Jumps `ball` to `to` and, once there, back to `back`: `height` high, `seconds` each way.
void flyThereAndBack(GameObject& ball, const Vec3& to, const Vec3& back, float height,
                     float seconds);

}  // namespace soak
