#include "render/FontAtlasPixels.h"

#include <algorithm>
#include <cmath>

namespace soak {
namespace {

constexpr int kLevelStep = 17;  // 255 / 15: the value of one level
// A texel that matches its prediction is stored as 8, not 0: the browser build's optimiser
// splits the data around runs of 0 bytes, and the pieces' headers cost more than the runs.
constexpr int kBias = 8;

/// The level a texel is predicted to have from its neighbours' levels: a third of the
/// way from the one above to the one on its left. Of the forms tried (the one above
/// alone, the mean of the two, other weights) it made the smallest download.
int predict(int left, int above) {
  return (left + 2 * above) / 3;
}

/// Whether a w x h cell at (x, y) lies inside a `width`-wide atlas of `size` texels.
bool fits(int x, int y, int w, int h, int width, std::size_t size) {
  return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= width &&
         static_cast<std::size_t>(y + h) * static_cast<std::size_t>(width) <= size;
}

}  // namespace

std::size_t FontAtlasPixels::packedSize(std::span<const atlas::GlyphRecord> glyphs) {
  std::size_t n = 0;
  for (const atlas::GlyphRecord& g : glyphs)
    n += static_cast<std::size_t>(g.w) * static_cast<std::size_t>((g.h + 1) / 2);
  return n;
}

std::optional<std::vector<std::uint8_t>> FontAtlasPixels::pack(
    std::span<const std::uint8_t> atlas, int width, std::span<const atlas::GlyphRecord> glyphs) {
  std::vector<std::uint8_t> out;
  out.reserve(packedSize(glyphs));
  for (const atlas::GlyphRecord& g : glyphs) {
    if (!fits(g.x, g.y, g.w, g.h, width, atlas.size())) return std::nullopt;
    const std::uint8_t* cell = atlas.data() + g.y * width + g.x;
    for (int x = 0; x < g.w; ++x)
      for (int y = 0; y < g.h; ++y)
        if (cell[y * width + x] % kLevelStep != 0) return std::nullopt;
    const auto level = [&](int x, int y) {
      return x < 0 || y < 0 ? 0 : cell[y * width + x] / kLevelStep;
    };
    const auto change = [&](int x, int y) {
      return (level(x, y) - predict(level(x - 1, y), level(x, y - 1)) + kBias) & 15;
    };
    for (int y = 0; y < g.h; y += 2)
      for (int x = 0; x < g.w; ++x)
        out.push_back(static_cast<std::uint8_t>(change(x, y) << 4 |
                                                (y + 1 < g.h ? change(x, y + 1) : kBias)));
  }
  return out;
}

bool FontAtlasPixels::restore(std::span<const std::uint8_t> packed,
                              std::span<const atlas::GlyphRecord> glyphs,
                              const atlas::ShapeCells& shapes, float distanceScale, int width,
                              std::span<std::uint8_t> atlas) {
  if (packed.size() != packedSize(glyphs)) return false;
  for (const atlas::GlyphRecord& g : glyphs)
    if (!fits(g.x, g.y, g.w, g.h, width, atlas.size())) return false;
  if (!fits(shapes.solidX, shapes.solidY, shapes.solidSize, shapes.solidSize, width,
            atlas.size()) ||
      !fits(shapes.discX, shapes.discY, shapes.discSize, shapes.discSize, width, atlas.size()))
    return false;
  // Plain pointers: in the size-optimised browser build a span's accesses stay calls.
  std::uint8_t* const out = atlas.data();
  std::fill_n(out, atlas.size(), std::uint8_t{0});
  const std::uint8_t* in = packed.data();
  for (const atlas::GlyphRecord& g : glyphs) {
    std::uint8_t* row = out + g.y * width + g.x;
    for (int y = 0; y < g.h; y += 2, row += 2 * width) {
      int top = 0, bottom = 0;  // the two rows' levels: left of x, then at x
      for (int x = 0; x < g.w; ++x) {
        const int b = *in++;
        const int above = y > 0 ? row[x - width] / kLevelStep : 0;
        top = (predict(top, above) + (b >> 4) - kBias) & 15;
        row[x] = static_cast<std::uint8_t>(top * kLevelStep);
        if (y + 1 < g.h) {
          bottom = (predict(bottom, top) + (b & 15) - kBias) & 15;
          row[x + width] = static_cast<std::uint8_t>(bottom * kLevelStep);
        }
      }
    }
  }
  drawShapes(shapes, distanceScale, width, atlas);
  return true;
}

void FontAtlasPixels::drawShapes(const atlas::ShapeCells& shapes, float distanceScale, int width,
                                 std::span<std::uint8_t> atlas) {
  std::uint8_t* const out = atlas.data();
  for (int y = 0; y < shapes.solidSize; ++y)
    std::fill_n(out + (shapes.solidY + y) * width + shapes.solidX, shapes.solidSize,
                std::uint8_t{255});
  // Exact values, not levels: a panel's corner is this disc drawn many times its size,
  // where steps would show.
  const int size = shapes.discSize;
  const float centre = static_cast<float>(size) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - centre;
      const float dy = static_cast<float>(y) + 0.5f - centre;
      const float v = 128.0f + (shapes.discRadius - std::sqrt(dx * dx + dy * dy)) * distanceScale;
      const float clamped = v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v);
      out[(shapes.discY + y) * width + shapes.discX + x] =
          static_cast<std::uint8_t>(std::lround(clamped));
    }
}

}  // namespace soak
