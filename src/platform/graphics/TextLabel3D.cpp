/*
 * Guards the label's font size and registers its properties by name, so that writes by name go
 * through the same setters as calls from code.
 */
#include "platform/graphics/TextLabel3D.h"
#include "platform/graphics/GraphicsTypes.h"

#include <stdexcept>
#include <string>

#include "platform/core/Format.h"

namespace soak {

void TextLabel3D::setFontSize(float size) {
  // The test is negated so that NaN, for which the comparison is false, is refused along with zero
  // and negative sizes; the old size then stays.
  if (!(size > 0.0f))
    format::throwInvalidArgument({"font size must be above 0, got ", format::number(size)});
  fontSize_ = size;
}

void TextLabel3D::reflect(TypeBuilder<TextLabel3D>& t) {
  t.property<std::string>("text", &TextLabel3D::text,
                          [](TextLabel3D& l, const std::string& s) { l.setText(s); })
      .property<Color>("color", &TextLabel3D::color, &TextLabel3D::setColor)
      .property<float>("fontSize", &TextLabel3D::fontSize, &TextLabel3D::setFontSize)
      .property<std::string>("font", &TextLabel3D::font,
                             [](TextLabel3D& l, const std::string& s) { l.setFont(s); })
      .property<TextAlignment>(
          "alignment", &TextLabel3D::alignment, [](TextLabel3D& l, const TextAlignment& a) {
            l.setAlignment(detail::namedGraphicsEnum(a, 3, "0 Left, 1 Center, 2 Right"));
          });
}

}  // namespace soak
