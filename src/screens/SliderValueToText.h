#pragma once
// A label that mirrors a slider's value.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/TextLabel.h"

namespace soak {

/// Shows a slider's value, rounded to two decimal places, on the label of its own object.
class SliderValueToText : public Component {
  SOAK_COMPONENT(SliderValueToText)

  /// The label on the own object, taken when created.
  Ref<TextLabel> text;

  /// Takes the label.
  void onCreated() override;
  /// Shows `slider`, the slider's new value, rounded to two places (halves to even).
  void SetText(float slider);

  /// The text for a value: two places at most, halves to even, no trailing zeros.
  static std::string format(float value);

  static void reflect(TypeBuilder<SliderValueToText>& t);
};

}  // namespace soak
