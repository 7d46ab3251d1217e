#pragma once
// Text standing in the world (signs, gate numbers), drawn facing along the object's forward.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace soak {

template <class C>
class TypeBuilder;

/// How lines of a label sit against the object's position.
enum class TextAlignment { Left, Center, Right };

/// A text label placed in the 3D world.
class TextLabel3D : public Component {
  SOAK_COMPONENT(TextLabel3D)
  TextLabel3D() = default;
  /// A label showing `text`.
  explicit TextLabel3D(std::string text) : text_(std::move(text)) {}

  /// The text shown (UTF-8, lines split at '\n').
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  /// Colour of the letters, alpha included.
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  /// Letter height in points; throws std::invalid_argument unless above 0.
  float fontSize() const { return fontSize_; }
  void setFontSize(float size);
  /// The font by name; empty for the default font.
  const std::string& font() const { return font_; }
  void setFont(std::string name) { font_ = std::move(name); }
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment a) { alignment_ = a; }

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<TextLabel3D>& t);

 private:
  std::string text_;
  Color color_{1, 1, 1, 1};
  float fontSize_ = 36.0f;
  std::string font_;
  TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace soak
