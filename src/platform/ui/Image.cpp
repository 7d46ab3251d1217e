/*
 * Clamps a picture's fill amount and registers its properties by name, passing the two enum
 * properties through a check on the way in.
 */
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

#include <algorithm>
#include <cmath>

namespace soak {

void Image::setFillAmount(float amount) {
  // The not-a-number test comes first because std::clamp would hand such a value back unchanged.
  // Otherwise 1.5 becomes 1 and -0.2 becomes 0.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::reflect(TypeBuilder<Image>& t) {
  t.property<std::string>("sprite", &Image::sprite,
                          [](Image& i, const std::string& s) { i.setSprite(s); })
      .property<Color>("color", &Image::color, &Image::setColor)
      .property<Type>("type", &Image::type,
                      [](Image& i, const Type& type) {
                        // The count and the list of names mirror the enum, so a new type needs
                        // both changed here.
                        i.setType(detail::namedUiEnum(type, 2, "0 Simple, 1 Filled"));
                      })
      .property<float>("fillAmount", &Image::fillAmount, &Image::setFillAmount)
      .property<FillMethod>(
          "fillMethod", &Image::fillMethod,
          [](Image& i, const FillMethod& m) {
            i.setFillMethod(detail::namedUiEnum(m, 3, "0 Horizontal, 1 Vertical, 2 Radial"));
          })
      .property<bool>("raycastTarget", &Image::raycastTarget, &Image::setRaycastTarget);
}

}  // namespace soak
