#pragma once
// A line or block of text drawn in an interface rectangle.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace soak {

template <class C>
class TypeBuilder;

/// Text drawn in the object's rectangle.
class TextLabel : public Component {
  SOAK_COMPONENT(TextLabel)

  /// Where the text sits in its rectangle.
  enum class Alignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
  };

  /// The text shown.
  const std::string& text() const { return text_; }
  /// Sets the text shown.
  void setText(std::string text) { text_ = std::move(text); }
  /// The text colour.
  const Color& color() const { return color_; }
  /// Sets the text colour.
  void setColor(const Color& color) { color_ = color; }
  /// Font size in canvas units.
  float fontSize() const { return fontSize_; }
  /// Sets the font size; must be positive.
  void setFontSize(float size);
  /// Where the text sits in its rectangle.
  Alignment alignment() const { return alignment_; }
  /// Sets where the text sits.
  void setAlignment(Alignment alignment) { alignment_ = alignment; }
  /// Whether the label takes taps (off by default: labels on buttons let the tap through).
  bool raycastTarget() const { return raycastTarget_; }
  /// Sets whether the label takes taps.
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<TextLabel>& t);

 private:
  std::string text_;
  Color color_{0, 0, 0, 1};
  float fontSize_ = 36;
  Alignment alignment_ = Alignment::Center;
  bool raycastTarget_ = false;
};

}  // namespace soak
