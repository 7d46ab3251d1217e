#include "platform/graphics/LiquidEffect.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Mathf.h"

namespace soak {

void LiquidEffect::setLevel(float level) {
  if (std::isnan(level)) throw std::invalid_argument("liquid level is NaN");
  level_ = mathf::clamp01(level);
}

}  // namespace soak
