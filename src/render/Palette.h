#pragma once
// Colours written as the designers pick them: 0xRRGGBB.

#include "platform/core/MathTypes.h"

namespace soak {

/// The colour 0xRRGGBB with alpha `a`.
constexpr Color hex(unsigned rgb, float a = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          a};
}

}  // namespace soak
