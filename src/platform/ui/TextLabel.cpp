/*
 * Guards the label values that need a check: the font size in its setter, the alignment where it
 * is registered by name.
 */
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Format.h"

namespace soak {

void TextLabel::setFontSize(float size) {
  // Zero, negatives and NaN all fail size > 0, and isfinite turns away infinity; a refused size
  // leaves the old one in place.
  if (!(size > 0) || !std::isfinite(size))
    format::throwInvalidArgument({"TextLabel: font size must be positive"});
  fontSize_ = size;
}

void TextLabel::reflect(TypeBuilder<TextLabel>& t) {
  t.property<std::string>("text", &TextLabel::text,
                          [](TextLabel& l, const std::string& s) { l.setText(s); })
      .property<Color>("color", &TextLabel::color, &TextLabel::setColor)
      .property<float>("fontSize", &TextLabel::fontSize, &TextLabel::setFontSize)
      .property<Alignment>("alignment", &TextLabel::alignment,
                           [](TextLabel& l, const Alignment& a) {
                             // The 9 must match the number of Alignment values: 8 passes as
                             // BottomRight, 9 throws. setAlignment itself does not check.
                             l.setAlignment(detail::namedUiEnum(
                                 a, 9,
                                 "0 TopLeft, 1 Top, 2 TopRight, 3 Left, 4 Center, 5 Right, "
                                 "6 BottomLeft, 7 Bottom, 8 BottomRight"));
                           })
      .property<bool>("raycastTarget", &TextLabel::raycastTarget, &TextLabel::setRaycastTarget);
}

}  // namespace soak
