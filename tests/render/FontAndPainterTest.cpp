/*
 * Checks text and flat drawing without a screen. The font tests cover decoding and line breaking;
 * the painter tests read the vertices that UiPainter writes into a Geometry, so positions and
 * colours stand in for pixels. The last test takes Geometry alone and follows how it hands out
 * index bases.
 */
#include <gtest/gtest.h>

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
