/*
 * Turns a slider's new value into short label text: round to hundredths, print two decimals, strip
 * the padding.
 */
#include "screens/SliderValueToText.h"

#include <cmath>

#include "platform/core/Format.h"

namespace soak {

std::string SliderValueToText::format(float value) {
  // nearbyint rounds halves to even in the default rounding mode.
  const double rounded = std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
  if (!std::isfinite(rounded))
    return std::isnan(rounded) ? "NaN" : rounded > 0 ? "Infinity" : "-Infinity";
  // The two decimals guarantee a point, which stops the loop: 100.00 ends as 100, not 1.
  std::string s = format::fixed(rounded, 2);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A small negative such as -0.004 rounds to negative zero, so its sign is dropped here.
  if (s == "-0") s = "0";
  return s;
}

void SliderValueToText::onCreated() {
  text = gameObject().getComponent<TextLabel>();
}

void SliderValueToText::SetText(float slider) {
  if (text) text->setText(format(slider));
}

void SliderValueToText::reflect(TypeBuilder<SliderValueToText>& t) {
  t.field("text", &SliderValueToText::text).op("SetText", &SliderValueToText::SetText);
}

}  // namespace soak
