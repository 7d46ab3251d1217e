#pragma once
// Paints flat shapes and text into the canvas batch: rectangles, rounded
// panels, discs, arcs, triangles and words, all from the one atlas.

#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Screen.h"
#include "render/DrawList.h"
#include "render/Font.h"

namespace soak {

/// Where text sits in its box, per axis: -1 left or bottom, 0 centre, 1 right or top.
struct TextAlign {
  int horizontal = 0;  ///< -1 left, 0 centre, 1 right
  int vertical = 0;    ///< -1 bottom, 0 middle, 1 top
};

/// How text is drawn.
struct TextStyle {
  float size = 36;          ///< line height in pixels
  Color color{1, 1, 1, 1};  ///< the letters' colour
  bool outline = false;     ///< a dark outline around the letters
  bool wrap = true;         ///< break at spaces to fit the box's width
  bool shrinkToFit = true;  ///< make the text smaller when it does not fit the box
  TextAlign align;          ///< where it sits in its box
};

/// Writes shapes into a UI batch. Positions are screen pixels from the bottom left. A global
/// alpha and offset apply to everything painted (groups and pressed buttons use them).
class UiPainter {
 public:
  /// Paints into `out`.
  explicit UiPainter(Geometry<UiVertex>& out);

  /// Multiplies the alpha of everything painted from now on.
  void setAlpha(float alpha) { alpha_ = alpha; }
  float alpha() const { return alpha_; }
  /// Moves everything painted from now on.
  void setOffset(Vec2 offset) { offset_ = offset; }
  Vec2 offset() const { return offset_; }

  /// A plain rectangle.
  void rect(const Rect& r, const Color& c);
  /// A rectangle whose colour runs from `bottom` to `top`.
  void gradient(const Rect& r, const Color& bottom, const Color& top);
  /// A rectangle with rounded corners of `radius` pixels.
  void roundedRect(const Rect& r, float radius, const Color& c);
  /// A rounded rectangle with a soft shadow `drop` pixels below it.
  void panel(const Rect& r, float radius, const Color& c, float drop);
  /// A disc.
  void disc(Vec2 centre, float radius, const Color& c);
  /// A band between two radii over `sweep` degrees clockwise from `from` (0 is straight up).
  void arc(Vec2 centre, float inner, float outer, float from, float sweep, const Color& c);
  /// A filled triangle.
  void triangle(Vec2 a, Vec2 b, Vec2 c, const Color& color);
  /// A straight stroke of `width` pixels from `a` to `b`.
  void line(Vec2 a, Vec2 b, float width, const Color& c);
  /// Text laid out in a box.
  void text(std::string_view text, const Rect& box, const TextStyle& style);
  /// One line of text with its baseline starting at `pen`; returns the width.
  float textLine(std::string_view text, Vec2 pen, float size, const Color& c, bool outline);

 private:
  void quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, std::uint32_t rgba, float soft, float outline);
  std::uint32_t pack(const Color& c) const;

  Geometry<UiVertex>& out_;
  float alpha_ = 1;
  Vec2 offset_{0, 0};
  std::vector<TextLine> lines_;
};

}  // namespace soak
