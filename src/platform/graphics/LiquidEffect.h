#pragma once
// The look of a liquid inside a container: how full it is and its colours.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace soak {

template <class C>
class TypeBuilder;

/// A liquid drawn inside its object's mesh, filled to a level from 0 (empty) to 1 (full).
class LiquidEffect : public Component {
  SOAK_COMPONENT(LiquidEffect)
  /// How full, 0..1.
  float level() const { return level_; }
  /// Sets the level clamped to 0..1; throws std::invalid_argument for NaN.
  void setLevel(float level);

  /// The colour of the liquid's body.
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  /// The colour of its top surface.
  const Color& surfaceColor() const { return surfaceColor_; }
  void setSurfaceColor(const Color& c) { surfaceColor_ = c; }

  /// Registers what scene files and the driver reach by name.
  static void reflect(TypeBuilder<LiquidEffect>& t);

 private:
  float level_ = 0.5f;
  Color color_{0.25f, 0.6f, 0.95f, 0.85f};
  Color surfaceColor_{0.6f, 0.85f, 1.0f, 0.9f};
};

}  // namespace soak
