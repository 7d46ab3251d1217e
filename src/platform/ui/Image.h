#pragma once
// A picture drawn in an interface rectangle.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace soak {

template <class C>
class TypeBuilder;

/// A sprite drawn in the object's rectangle, tinted by a colour and optionally
/// drawn only in part (a filled image, such as a loading bar).
class Image : public Component {
  SOAK_COMPONENT(Image)

  /// How the picture is drawn.
  enum class Type { Simple, Filled };
  /// Which part a filled image shows: horizontal grows from the left, vertical
  /// from the bottom, radial clockwise from the top.
  enum class FillMethod { Horizontal, Vertical, Radial };

  /// Name of the picture; empty draws a plain rectangle of the colour.
  const std::string& sprite() const { return sprite_; }
  /// Sets the picture by name.
  void setSprite(std::string sprite) { sprite_ = std::move(sprite); }
  /// The tint (and the alpha) of the picture.
  const Color& color() const { return color_; }
  /// Sets the tint.
  void setColor(const Color& color) { color_ = color; }

  /// Simple (all of it) or filled (the fill amount of it).
  Type type() const { return type_; }
  /// Sets how the picture is drawn.
  void setType(Type type) { type_ = type; }
  /// The part of a filled image shown, 0..1.
  float fillAmount() const { return fillAmount_; }
  /// Sets the part shown, clamped to 0..1 (not-a-number counts as 0).
  void setFillAmount(float amount);
  /// Which part a filled image shows.
  FillMethod fillMethod() const { return fillMethod_; }
  /// Sets which part a filled image shows.
  void setFillMethod(FillMethod method) { fillMethod_ = method; }

  /// Whether the image takes taps (and so blocks what lies under it).
  bool raycastTarget() const { return raycastTarget_; }
  /// Sets whether the image takes taps.
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<Image>& t);

 private:
  std::string sprite_;
  Color color_{};
  Type type_ = Type::Simple;
  float fillAmount_ = 1;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  bool raycastTarget_ = true;
};

}  // namespace soak
