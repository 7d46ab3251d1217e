#include "render/FontAtlasPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace soak {
namespace {

std::uint64_t fnv1a(const unsigned char* bytes, std::size_t n) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

TEST(FontAtlasPixelsTest, TheGameRestoresTheBakedAtlas) {
  ASSERT_NE(atlas::kPixels, nullptr);
  const std::size_t n = static_cast<std::size_t>(atlas::kWidth) * atlas::kHeight;
  EXPECT_EQ(fnv1a(atlas::kPixels, n), atlas::kPixelsChecksum);
}

constexpr atlas::ShapeCells kNoShapes = {0, 0, 0, 0, 0, 0, 0.0f};

atlas::GlyphRecord cell(int x, int y, int w, int h) {
  return {'A',
          static_cast<std::uint16_t>(x),
          static_cast<std::uint16_t>(y),
          static_cast<std::uint8_t>(w),
          static_cast<std::uint8_t>(h),
          0,
          0,
          10.0f};
}

/// Level (0..15) of a texel at (x, y) of a w x h field.
using Field = std::function<int(int x, int y, int w, int h)>;

TEST(FontAtlasPixelsTest, HandMadeFieldsComeBackTexelForTexel) {
  struct Case {
    std::string name;
    int w, h;
    Field level;
  };
  const Case cases[] = {
      {"all zero", 9, 7, [](int, int, int, int) { return 0; }},
      {"all 255", 9, 7, [](int, int, int, int) { return 15; }},
      {"ramp across", 16, 5, [](int x, int, int, int) { return x; }},
      {"ramp down, odd height", 6, 15, [](int, int y, int, int) { return 15 - y; }},
      {"diagonal ramp", 12, 12, [](int x, int y, int, int) { return (x + y) / 2 % 16; }},
      {"hard edges", 10, 8, [](int x, int y, int, int) { return (x / 3 + y / 2) % 2 ? 15 : 0; }},
      {"a disc's field", 20, 20,
       [](int x, int y, int w, int h) {
         const int dx = 2 * x - w + 1, dy = 2 * y - h + 1;
         return std::clamp(15 - (dx * dx + dy * dy) / 40, 0, 15);
       }},
      {"one column", 1, 11, [](int, int y, int, int) { return y % 3 * 7; }},
      {"one row", 13, 1, [](int x, int, int, int) { return x % 2 ? 15 : 1; }},
      {"one texel", 1, 1, [](int, int, int, int) { return 9; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cell sits off the atlas's corner, beside an empty glyph, with a second copy
    // below it: cells are read where the table puts them.
    const int width = c.w + 5;
    const std::vector<atlas::GlyphRecord> glyphs = {cell(0, 0, 0, 0), cell(3, 1, c.w, c.h),
                                                    cell(2, c.h + 2, c.w, c.h)};
    std::vector<std::uint8_t> baked(static_cast<std::size_t>(width * (2 * c.h + 3)), 0);
    for (const auto& g : glyphs)
      for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
          baked[static_cast<std::size_t>((g.y + y) * width + g.x + x)] =
              static_cast<std::uint8_t>(17 * c.level(x, y, c.w, c.h));

    const auto packed = FontAtlasPixels::pack(baked, width, glyphs);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->size(), FontAtlasPixels::packedSize(glyphs));
    std::vector<std::uint8_t> restored(baked.size(), 77);  // texels outside the cells too
    ASSERT_TRUE(FontAtlasPixels::restore(*packed, glyphs, kNoShapes, 32.0f, width, restored));
    EXPECT_EQ(restored, baked);
  }
}

TEST(FontAtlasPixelsTest, RefusesWhatItCannotCarryOrRestore) {
  const std::vector<atlas::GlyphRecord> glyphs = {cell(1, 1, 4, 3)};
  std::vector<std::uint8_t> atlas(8 * 5, 0);
  ASSERT_TRUE(FontAtlasPixels::pack(atlas, 8, glyphs));
  // Only the sixteen levels travel: a texel between two of them would come back changed.
  atlas[2 * 8 + 3] = 128;
  EXPECT_FALSE(FontAtlasPixels::pack(atlas, 8, glyphs));
  atlas[2 * 8 + 3] = 0;
  atlas[0] = 128;  // outside every cell: not carried, so it does not matter
  EXPECT_TRUE(FontAtlasPixels::pack(atlas, 8, glyphs));
  EXPECT_FALSE(FontAtlasPixels::pack(atlas, 4, glyphs));  // cell past the right edge
  EXPECT_FALSE(FontAtlasPixels::pack({atlas.data(), 3 * 8}, 8, glyphs));  // and past the bottom

  const std::vector<std::uint8_t> packed = *FontAtlasPixels::pack(atlas, 8, glyphs);
  std::vector<std::uint8_t> out(atlas.size());
  std::vector<std::uint8_t> shorter(packed.begin(), packed.end() - 1);
  std::vector<std::uint8_t> longer = packed;
  longer.push_back(0x88);
  EXPECT_FALSE(FontAtlasPixels::restore(shorter, glyphs, kNoShapes, 32.0f, 8, out));
  EXPECT_FALSE(FontAtlasPixels::restore(longer, glyphs, kNoShapes, 32.0f, 8, out));
  EXPECT_FALSE(FontAtlasPixels::restore(packed, glyphs, kNoShapes, 32.0f, 4, out));
  const atlas::ShapeCells offAtlas = {6, 0, 4, 0, 0, 0, 0.0f};  // a solid block past the edge
  EXPECT_FALSE(FontAtlasPixels::restore(packed, glyphs, offAtlas, 32.0f, 8, out));
  EXPECT_TRUE(FontAtlasPixels::restore(packed, glyphs, kNoShapes, 32.0f, 8, out));
}

TEST(FontAtlasPixelsTest, DrawsTheShapesIntoTheirCells) {
  const atlas::ShapeCells shapes = {1, 1, 2, 4, 0, 6, 2.0f};
  std::vector<std::uint8_t> out(10 * 6, 9);
  ASSERT_TRUE(FontAtlasPixels::restore({}, {}, shapes, 32.0f, 10, out));
  const auto at = [&](int x, int y) { return int{out[static_cast<std::size_t>(y * 10 + x)]}; };
  for (int y = 1; y < 3; ++y)
    for (int x = 1; x < 3; ++x) EXPECT_EQ(at(x, y), 255);
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(3, 3), 0);
  // The disc, exact rather than in levels: inside near its centre, outside at its corners,
  // the same at the same distance from the centre.
  EXPECT_EQ(at(4 + 2, 2), std::lround(128 + (2.0f - std::sqrt(0.5f)) * 32));
  EXPECT_EQ(at(4 + 2, 2), at(4 + 3, 3));
  EXPECT_EQ(at(4, 0), std::lround(128 + (2.0f - std::sqrt(12.5f)) * 32));
  EXPECT_EQ(at(4, 0), at(4 + 5, 5));
}

}  // namespace
}  // namespace soak
