#include "platform/graphics/TextLabel3D.h"

#include <stdexcept>
#include <string>

namespace soak {

void TextLabel3D::setFontSize(float size) {
  if (!(size > 0.0f))
    throw std::invalid_argument("font size must be above 0, got " + std::to_string(size));
  fontSize_ = size;
}

}  // namespace soak
