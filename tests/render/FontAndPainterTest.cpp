#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/Font.h"
#include "render/UiPainter.h"

namespace soak {
namespace {

TEST(FontTest, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::vector<std::uint32_t> codepoints;
  };
  // For a two-byte letter the low bits are joined: C3 gives 3 and A9 gives 0x29, and 3 * 64 + 0x29
  // is 0xE9. When a sequence breaks off, one '?' stands for the lead byte and the byte that broke
  // it is read afresh, as in the last case.
  const Case cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9", {0xE9}},
      {"\xE2\x98\x85!", {0x2605, '!'}},
      {"\xC3", {'?'}},        // cut short
      {"\x80z", {'?', 'z'}},  // a continuation byte alone
      {"\xE2\x41\x41", {'?', 'A', 'A'}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> got;
    // The loop has no step of its own: decode() moves i on, and must do so for malformed bytes too
    // or this would never end.
    for (std::size_t i = 0; i < c.text.size();) got.push_back(Font::decode(c.text, i));
    EXPECT_EQ(got, c.codepoints) << c.text;
  }
  const Font& f = Font::builtIn();
  EXPECT_TRUE(f.has(0x2605));
  EXPECT_EQ(f.glyph(0x4E2D).codepoint, static_cast<std::uint32_t>('?'));  // not in the font
}

TEST(FontTest, HasTheLettersOfTypedNamesAndTheCardSymbols) {
  const Font& f = Font::builtIn();
  std::vector<std::uint32_t> wanted;
  for (std::uint32_t c = 32; c < 127; ++c) wanted.push_back(c);
  for (std::uint32_t c = 0xC0; c < 0x100; ++c)
    if (c != 0xD7 && c != 0xF7) wanted.push_back(c);  // Latin-1's letters: Zoë, Ægir, Ñandú
  for (std::uint32_t c : {0x2018u, 0x2019u, 0x25B6u, 0x2605u, 0x2606u}) wanted.push_back(c);
  for (std::uint32_t c : wanted) {
    EXPECT_TRUE(f.has(c)) << std::hex << c;
    EXPECT_EQ(f.glyph(c).codepoint, c) << std::hex << c;
  }
  // Whatever else a player types draws as the question mark, at its width.
  for (std::uint32_t c : {0x4E2Du, 0x1F334u, 0x20ACu, 0xD7u, 0x0152u}) {
    EXPECT_FALSE(f.has(c)) << std::hex << c;
    EXPECT_EQ(f.glyph(c).codepoint, '?') << std::hex << c;
  }
  EXPECT_FLOAT_EQ(f.measure("\xE4\xB8\xAD", 30), f.measure("?", 30));
}

/// The atlas's value at a texel.
int texel(int x, int y) {
  return atlas::kPixels[static_cast<std::size_t>(y) * atlas::kWidth + x];
}

TEST(FontAtlasTest, CellsLieApartAndEveryGlyphFadesOutInsideItsCell) {
  struct Cell {
    int x, y, w, h;
  };
  std::vector<Cell> cells;
  for (int i = 0; i < atlas::kGlyphCount; ++i) {
    const atlas::GlyphRecord& g = atlas::kGlyphs[i];
    if (g.w > 0) cells.push_back({g.x, g.y, g.w, g.h});
  }
  const auto& s = atlas::kShapes;
  cells.push_back({s.solidX, s.solidY, s.solidSize, s.solidSize});
  cells.push_back({s.discX, s.discY, s.discSize, s.discSize});
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& a = cells[i];
    ASSERT_LE(a.x + a.w, atlas::kWidth);
    ASSERT_LE(a.y + a.h, atlas::kHeight);
    // A texel of space between cells: a smoothly sampled edge never takes a neighbour's ink.
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      const Cell& b = cells[j];
      const bool apart = a.x + a.w < b.x || b.x + b.w < a.x || a.y + a.h < b.y || b.y + b.h < a.y;
      EXPECT_TRUE(apart) << "cells " << i << " and " << j;
    }
  }
  // At a glyph's cell border the field lies more than an atlas pixel outside the widest
  // outline the painter draws (0.3 of the field below the edge), so no outline is cut square;
  // and every glyph has ink.
  const float widestOutline = 128.0f - 0.3f * 255.0f;
  for (int i = 0; i < atlas::kGlyphCount; ++i) {
    const atlas::GlyphRecord& g = atlas::kGlyphs[i];
    if (g.w == 0) continue;
    int border = 0, inside = 0;
    for (int y = g.y; y < g.y + g.h; ++y)
      for (int x = g.x; x < g.x + g.w; ++x) {
        const bool edge = x == g.x || y == g.y || x == g.x + g.w - 1 || y == g.y + g.h - 1;
        if (edge) border = std::max(border, texel(x, y));
        inside += texel(x, y) > 128;
      }
    EXPECT_LT(static_cast<float>(border), widestOutline - atlas::kDistanceScale)
        << "U+" << std::hex << g.codepoint;
    EXPECT_GT(inside, 0) << "U+" << std::hex << g.codepoint;
  }
}

TEST(FontAtlasTest, TheShapesAreExact) {
  const auto& s = atlas::kShapes;
  for (int y = s.solidY; y < s.solidY + s.solidSize; ++y)
    for (int x = s.solidX; x < s.solidX + s.solidSize; ++x) ASSERT_EQ(texel(x, y), 255);
  // On every row the field crosses the edge value where the circle lies: a panel's corner,
  // drawn many times the disc's size, stays round.
  const float centre = static_cast<float>(s.discSize) * 0.5f;
  EXPECT_EQ(texel(s.discX, s.discY), 0);
  EXPECT_EQ(texel(s.discX + s.discSize / 2, s.discY + s.discSize / 2), 255);
  int crossings = 0;
  for (int y = 0; y < s.discSize; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - centre;
    for (int x = 0; x + 1 < s.discSize; ++x) {
      const int a = texel(s.discX + x, s.discY + y), b = texel(s.discX + x + 1, s.discY + y);
      if ((a < 128) == (b < 128)) continue;
      ++crossings;
      const float dx = static_cast<float>(x) + 0.5f - centre +
                       static_cast<float>(128 - a) / static_cast<float>(b - a);
      EXPECT_NEAR(std::hypot(dx, dy), s.discRadius, 0.05f) << "row " << y;
    }
  }
  EXPECT_EQ(crossings, 2 * 30);  // two on each row the disc covers
}

TEST(FontTest, BreaksLinesAtSpacesAndLineBreaks) {
  const Font& f = Font::builtIn();
  std::vector<TextLine> lines;
  const std::string text = "LEVEL COMPLETED";
  const float size = 40;
  // A width of 0 means no limit, so the text is split at line breaks alone.
  f.breakLines(text, size, 0, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].width, f.measure(text, size), 1e-3f);
  f.breakLines(text, size, f.measure("LEVEL", size) + 5, lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(text.substr(lines[1].begin, lines[1].end - lines[1].begin), "COMPLETED");
  // The line break at the end opens a third, empty line.
  f.breakLines("a\nb\n", size, 0, lines);
  EXPECT_EQ(lines.size(), 3u);
  // One word longer than the box stays whole (the painter shrinks it instead).
  f.breakLines("SUPERCALIFRAGILISTIC", size, 30, lines);
  EXPECT_EQ(lines.size(), 1u);
}

TEST(UiPainterTest, ShapesStayInsideTheirBoxes) {
  Geometry<UiVertex> g;
  UiPainter p(g);
  p.roundedRect({10, 20, 200, 60}, 20, {1, 0, 0, 1});
  ASSERT_EQ(g.vertices.size(), 16u);
  for (const UiVertex& v : g.vertices) {
    EXPECT_GE(v.x, 10 - 2.0f);
    EXPECT_LE(v.x, 210 + 2.0f);
    EXPECT_GE(v.y, 20 - 2.0f);
    EXPECT_LE(v.y, 80 + 2.0f);
  }
  g.clear();
  p.rect({0, 0, 10, 10}, {1, 1, 1, 0});  // invisible: nothing
  p.rect({0, 0, 0, 10}, {1, 1, 1, 1});   // no width: nothing
  EXPECT_TRUE(g.vertices.empty());
  p.setAlpha(0.5f);
  p.rect({0, 0, 10, 10}, {1, 1, 1, 1});
  // Alpha sits in the top byte: 0.5 * 255 is 127.5, rounded up to 128.
  EXPECT_EQ(g.vertices[0].rgba >> 24, 128u);
}

TEST(UiPainterTest, TextShrinksToFitItsBox) {
  Geometry<UiVertex> g;
  UiPainter p(g);
  TextStyle st;
  st.size = 100;
  const Rect box{0, 0, 300, 120};
  p.text("TAP TO START", box, st);
  ASSERT_FALSE(g.vertices.empty());
  for (const UiVertex& v : g.vertices) {
    EXPECT_GE(v.x, -8.0f);  // glyph cells carry a little margin
    EXPECT_LE(v.x, 308.0f);
  }
  EXPECT_EQ(g.vertices.size(), 4u * 10u);  // ten letters, spaces draw nothing
}

TEST(DrawListTest, BatchesAreCutIntoChunksThatSixteenBitIndicesReach) {
  Geometry<UiVertex> g;
  EXPECT_EQ(g.reserve(40000), 0);
  for (int i = 0; i < 40000; ++i) g.vertex({});
  // 40000 + 30000 is more than the 65536 vertices a 16-bit index can reach.
  EXPECT_EQ(g.reserve(30000), 0);  // a new chunk: its indices count from zero again
  ASSERT_EQ(g.chunks.size(), 2u);
  EXPECT_EQ(g.chunks[1].firstVertex, 40000u);
  // Reserved room counts even while no vertex has been written to it, so the next base is 30000.
  EXPECT_EQ(g.reserve(10), 30000);
  // Channels are clamped to 0..1 first: red 2 becomes FF in the lowest byte, green -1 becomes 00,
  // blue 0.5 becomes 80.
  EXPECT_EQ(packColor(2, -1, 0.5f, 1), 0xFF80'00FFu);
}

}  // namespace
}  // namespace soak
