#include "platform/ui/TextLabel.h"

#include <cmath>
#include <stdexcept>

namespace soak {

void TextLabel::setFontSize(float size) {
  if (!(size > 0) || !std::isfinite(size))
    throw std::invalid_argument("TextLabel: font size must be positive");
  fontSize_ = size;
}

}  // namespace soak
