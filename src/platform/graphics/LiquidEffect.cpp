/*
 * Checks and stores a liquid's fill level, and registers the level and both colours as named
 * properties.
 */
#include "platform/graphics/LiquidEffect.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/core/Mathf.h"
#include "platform/core/Reflection.h"

namespace soak {

void LiquidEffect::setLevel(float level) {
  // NaN has no place in 0..1 to be clamped to, so it is refused first; 1.7 is simply stored as 1.
  if (std::isnan(level)) format::throwInvalidArgument({"liquid level is NaN"});
  level_ = mathf::clamp01(level);
}

void LiquidEffect::reflect(TypeBuilder<LiquidEffect>& t) {
  t.property<float>("level", &LiquidEffect::level, &LiquidEffect::setLevel)
      .property<Color>("color", &LiquidEffect::color, &LiquidEffect::setColor)
      .property<Color>("surfaceColor", &LiquidEffect::surfaceColor, &LiquidEffect::setSurfaceColor);
}

}  // namespace soak
