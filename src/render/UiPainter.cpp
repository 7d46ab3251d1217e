/*
 * Turns shapes and text into vertices and triangles appended to one batch, all sampling one atlas.
 * Straight-edged shapes sample a single point of a solid cell, rounded ones stretch the distance
 * field of a disc, and letters use their glyph cells. Each shape reserves its vertices first and
 * counts its triangle indices from the base it gets back. The offset is added only where vertices
 * are written and the global alpha only in pack, so a method that builds on another must hand over
 * positions and colours without them, or they would apply twice.
 */
#include "render/UiPainter.h"

#include "platform/core/Mathf.h"
#include "render/Palette.h"

#include <algorithm>
#include <cmath>

namespace soak {

namespace {

constexpr float kPi = mathf::kPi;

/// Distance-field units (0..1) per atlas pixel.
float unitsPerAtlasPixel() {
  // The field is stored in steps of 0..255 but sampled as 0..1. A scale of 32 steps per pixel
  // gives about 0.125.
  return atlas::kDistanceScale / 255.0f;
}

Vec2 texel(float x, float y) {
  return {x / static_cast<float>(atlas::kWidth), y / static_cast<float>(atlas::kHeight)};
}

// The middle of the cell, so that texture filtering does not blend in its neighbours.
Vec2 solidUv() {
  const auto& s = atlas::kShapes;
  float h = static_cast<float>(s.solidSize) * 0.5f;
  return texel(static_cast<float>(s.solidX) + h, static_cast<float>(s.solidY) + h);
}

}  // namespace

UiPainter::UiPainter(Geometry<UiVertex>& out) : out_(out) {}

std::uint32_t UiPainter::pack(const Color& c) const {
  return packColor(c.r, c.g, c.b, c.a * alpha_);
}

// p0 is the bottom left corner and p1 the top right; uv0 and uv1 belong to them in that order.
void UiPainter::quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, std::uint32_t rgba, float soft,
                     float outline) {
  std::uint16_t base = out_.reserve(4);
  p0 += offset_;
  p1 += offset_;
  out_.vertex({p0.x, p0.y, uv0.x, uv0.y, rgba, soft, outline});
  out_.vertex({p1.x, p0.y, uv1.x, uv0.y, rgba, soft, outline});
  out_.vertex({p1.x, p1.y, uv1.x, uv1.y, rgba, soft, outline});
  out_.vertex({p0.x, p1.y, uv0.x, uv1.y, rgba, soft, outline});
  out_.triangle(base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2));
  out_.triangle(base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3));
}

void UiPainter::rect(const Rect& r, const Color& c) {
  // An alpha of 0.002 is about half a step of an 8-bit channel, so nothing visible is lost.
  if (r.width <= 0 || r.height <= 0 || c.a * alpha_ <= 0.002f) return;
  Vec2 uv = solidUv();
  quad({r.x, r.y}, {r.xMax(), r.yMax()}, uv, uv, pack(c), 0, 0);
}

// Writes its own vertices because quad takes one colour for all four corners; here the lower two
// carry `bottom`, the upper two `top`, and the blend between them comes from interpolation.
void UiPainter::gradient(const Rect& r, const Color& bottom, const Color& top) {
  if (r.width <= 0 || r.height <= 0) return;
  Vec2 uv = solidUv();
  std::uint32_t b = pack(bottom), t = pack(top);
  std::uint16_t base = out_.reserve(4);
  Vec2 p0 = Vec2(r.x, r.y) + offset_, p1 = Vec2(r.xMax(), r.yMax()) + offset_;
  out_.vertex({p0.x, p0.y, uv.x, uv.y, b, 0, 0});
  out_.vertex({p1.x, p0.y, uv.x, uv.y, b, 0, 0});
  out_.vertex({p1.x, p1.y, uv.x, uv.y, t, 0, 0});
  out_.vertex({p0.x, p1.y, uv.x, uv.y, t, 0, 0});
  out_.triangle(base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2));
  out_.triangle(base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3));
}

// Stretches the disc over a grid of 4 by 4 vertices. Each corner cell shows a quarter of the disc,
// while the middle column and row repeat the centre coordinate at both ends, which fills the space
// between the corners.
void UiPainter::roundedRect(const Rect& r, float radius, const Color& c) {
  if (r.width <= 0 || r.height <= 0 || c.a * alpha_ <= 0.002f) return;
  // Keeps the inner grid lines from crossing: a 100 by 40 rectangle with radius 30 gets 20 and
  // becomes a pill.
  radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
  // Also keeps a radius of zero out of the division below.
  if (radius < 1.0f) {
    rect(r, c);
    return;
  }
  const auto& s = atlas::kShapes;
  const float R = s.discRadius;
  const float cx = static_cast<float>(s.discX) + static_cast<float>(s.discSize) * 0.5f;
  const float cy = static_cast<float>(s.discY) + static_cast<float>(s.discSize) * 0.5f;
  const float atlasPerPixel = R / radius;
  // The quads reach a little past the shape so that its soft edge is not cut off.
  const float maxMargin = (static_cast<float>(s.discSize) * 0.5f - R - 0.5f) / atlasPerPixel;
  // The margin is 1.5 pixels unless the disc's cell has too little room around the disc. With a
  // cell of 40 and a disc radius of 15 there are 4.5 atlas pixels to use, so a corner of radius 4
  // gets 1.2.
  const float m = std::min(1.5f, maxMargin);
  const float mm = m * atlasPerPixel;
  const float X[4] = {r.x - m, r.x + radius, r.xMax() - radius, r.xMax() + m};
  const float Y[4] = {r.y - m, r.y + radius, r.yMax() - radius, r.yMax() + m};
  const float U[4] = {cx - R - mm, cx, cx, cx + R + mm};
  const float V[4] = {cy + R + mm, cy, cy, cy - R - mm};  // the atlas runs top down
  // Half a screen pixel in field units, which keeps the edge equally soft on screen whatever the
  // radius.
  const float soft = 0.5f * unitsPerAtlasPixel() * atlasPerPixel;
  const std::uint32_t rgba = pack(c);
  std::uint16_t base = out_.reserve(16);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      Vec2 uv = texel(U[i], V[j]);
      out_.vertex({X[i] + offset_.x, Y[j] + offset_.y, uv.x, uv.y, rgba, soft, 0});
    }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Vertices were written row by row from the bottom, so column a of row b is number b * 4 +
      // a.
      auto at = [&](int a, int b) { return static_cast<std::uint16_t>(base + b * 4 + a); };
      out_.triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      out_.triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

void UiPainter::panel(const Rect& r, float radius, const Color& c, float drop) {
  if (drop > 0) {
    // The shadow fades with the panel's own alpha. It is painted first and has the panel's size,
    // so under an opaque panel only the shifted part shows.
    Color shadow{0.05f, 0.08f, 0.2f, 0.28f * c.a};
    roundedRect({r.x, r.y - drop, r.width, r.height}, radius, shadow);
  }
  roundedRect(r, radius, c);
}

void UiPainter::disc(Vec2 centre, float radius, const Color& c) {
  if (radius <= 0 || c.a * alpha_ <= 0.002f) return;
  roundedRect({centre.x - radius, centre.y - radius, radius * 2, radius * 2}, radius, c);
}

void UiPainter::arc(Vec2 centre, float inner, float outer, float from, float sweep,
                    const Color& c) {
  if (outer <= 0 || std::fabs(sweep) < 0.01f || c.a * alpha_ <= 0.002f) return;
  // More than a full turn would paint over itself and show as a darker patch in see-through
  // colours.
  sweep = std::clamp(sweep, -360.0f, 360.0f);
  // Steps of at most 8 degrees keep the curve smooth: a sweep of 90 takes 12 segments of 7.5
  // degrees.
  const int segments = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 8.0f)));
  Vec2 uv = solidUv();
  std::uint32_t rgba = pack(c);
  std::uint16_t base = out_.reserve(static_cast<std::size_t>(segments + 1) * 2);
  for (int i = 0; i <= segments; ++i) {
    float a = (from + sweep * static_cast<float>(i) / static_cast<float>(segments)) * kPi / 180.0f;
    // Sine for x and cosine for y make 0 point up and angles grow clockwise: 90 gives (1, 0), to
    // the right.
    Vec2 dir(std::sin(a), std::cos(a));
    Vec2 p0 = centre + dir * inner + offset_, p1 = centre + dir * outer + offset_;
    out_.vertex({p0.x, p0.y, uv.x, uv.y, rgba, 0, 0});
    out_.vertex({p1.x, p1.y, uv.x, uv.y, rgba, 0, 0});
  }
  for (int i = 0; i < segments; ++i) {
    auto v = [&](int k) { return static_cast<std::uint16_t>(base + k); };
    // Even vertices are on the inner radius and odd ones on the outer, so a segment joins one pair
    // to the next.
    out_.triangle(v(2 * i), v(2 * i + 1), v(2 * i + 3));
    out_.triangle(v(2 * i), v(2 * i + 3), v(2 * i + 2));
  }
}

void UiPainter::triangle(Vec2 a, Vec2 b, Vec2 c, const Color& color) {
  if (color.a * alpha_ <= 0.002f) return;
  Vec2 uv = solidUv();
  std::uint32_t rgba = pack(color);
  std::uint16_t base = out_.reserve(3);
  for (Vec2 p : {a, b, c}) {
    p += offset_;
    out_.vertex({p.x, p.y, uv.x, uv.y, rgba, 0, 0});
  }
  out_.triangle(base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2));
}

void UiPainter::line(Vec2 a, Vec2 b, float width, const Color& c) {
  Vec2 d = b - a;
  float len = glm::length(d);
  // The normal below divides by the length, so a stroke without one is dropped.
  if (len < 1e-3f) return;
  // Half the width, square to the stroke: from (0, 0) to (10, 0) with width 4 this is (0, 2). The
  // ends are cut flat at a and b.
  Vec2 n = Vec2(-d.y, d.x) / len * (width * 0.5f);
  triangle(a - n, b - n, b + n, c);
  triangle(a - n, b + n, a + n, c);
}

float UiPainter::textLine(std::string_view text, Vec2 pen, float size, const Color& c,
                          bool outline) {
  const Font& font = Font::builtIn();
  const float k = size / atlas::kFont.pixelHeight;  // screen pixels per atlas pixel
  // Half a screen pixel in field units, so small text gets a wider ramp than large text.
  const float soft = std::clamp(0.5f * unitsPerAtlasPixel() / k, 0.01f, 0.25f);
  // About 1.6 atlas pixels of outline, never thinner than 1.2 screen pixels.
  const float outlineUnits =
      outline ? std::min(0.3f, std::max(1.6f, 1.2f / k) * unitsPerAtlasPixel()) : 0.0f;
  const std::uint32_t rgba = pack(c);
  const float x0 = pen.x;
  // The loop has no step of its own: decode moves i past each character, which may take several
  // bytes.
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t cp = Font::decode(text, i);
    const atlas::GlyphRecord& g = font.glyph(cp);
    if (g.w > 0 && cp != ' ') {
      float left = pen.x + static_cast<float>(g.xoff) * k;
      // Glyph offsets count downwards from the baseline, so the sign turns here: an offset of -18
      // at k = 1.5 puts the top 27 pixels above it.
      float top = pen.y - static_cast<float>(g.yoff) * k;
      Vec2 uv0 = texel(g.x, static_cast<float>(g.y + g.h));
      Vec2 uv1 = texel(static_cast<float>(g.x + g.w), g.y);
      quad({left, top - static_cast<float>(g.h) * k}, {left + static_cast<float>(g.w) * k, top},
           uv0, uv1, rgba, soft, outlineUnits);
    }
    // Characters without pixels, such as the space, still move the pen.
    pen.x += g.advance * k;
  }
  return pen.x - x0;
}

void UiPainter::text(std::string_view text, const Rect& box, const TextStyle& style) {
  if (text.empty() || style.size <= 0 || style.color.a * alpha_ <= 0.002f) return;
  const Font& font = Font::builtIn();
  float size = style.size;
  // A width of 0 stands for no wrapping.
  font.breakLines(text, size, style.wrap ? box.width : 0, lines_);
  if (style.shrinkToFit && box.width > 0) {
    // Shrink until the widest line and all the lines fit (at most a few tries).
    for (int tries = 0; tries < 6; ++tries) {
      float widest = 0;
      for (auto& l : lines_) widest = std::max(widest, l.width);
      float tall = font.lineHeight(size) * static_cast<float>(lines_.size());
      bool fitsWide = widest <= box.width * 1.001f;
      // A single line passes whatever its height, and several lines may overrun the box by 15
      // percent.
      bool fitsTall = box.height <= 0 || tall <= box.height * 1.15f || lines_.size() == 1;
      if (fitsWide && fitsTall) break;
      // Text that is too wide goes almost straight to the fitting size: 400 pixels in a 300 box
      // scale by 0.735 to about 294. Text that is only too tall shrinks in steps of 0.85, as
      // smaller letters may also wrap into fewer lines.
      float f = fitsWide ? 0.85f : std::max(0.4f, box.width / widest * 0.98f);
      size *= f;
      // The breaks and widths belong to the old size and must be found again.
      font.breakLines(text, size, style.wrap ? box.width : 0, lines_);
    }
  }
  const float lh = font.lineHeight(size);
  const float cap = font.capHeight(size);
  // The block's height: capitals of the first line down to the last baseline.
  const float block = cap + lh * static_cast<float>(lines_.size() - 1);
  // In a box from 0 to 100 with capitals of 20 and a line height of 30, two lines form a block of
  // 50. Top alignment puts the first baseline at 80, the middle at 55, the bottom at 30; the last
  // line then stands on the box's edge and its descenders hang below.
  float firstBaseline;
  if (style.align.vertical > 0)
    firstBaseline = box.yMax() - cap;
  else if (style.align.vertical < 0)
    firstBaseline = box.y + block - cap;
  else
    firstBaseline = box.y + box.height * 0.5f + block * 0.5f - cap;
  for (std::size_t n = 0; n < lines_.size(); ++n) {
    const TextLine& l = lines_[n];
    float x = style.align.horizontal < 0   ? box.x
              : style.align.horizontal > 0 ? box.xMax() - l.width
                                           : box.x + (box.width - l.width) * 0.5f;
    float y = firstBaseline - lh * static_cast<float>(n);
    textLine(text.substr(l.begin, l.end - l.begin), {x, y}, size, style.color, style.outline);
  }
}

}  // namespace soak
