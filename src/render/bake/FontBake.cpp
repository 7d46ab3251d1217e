// Build-time tool: bakes the game's font and shapes into a distance-field atlas
// and writes it as a C++ source file.
//
//   soak_font_bake FONT.ttf OUT.cpp

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "render/FontAtlasPixels.h"

namespace {

// A distance field keeps edges sharp far above the size it was baked at, so a small
// bake serves every text size; the atlas is a large share of the browser build's download.
constexpr float kBakePixels = 24.0f;
constexpr int kPadding = 4;
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr int kWidth = 512;
constexpr int kDiscCell = 40;
constexpr float kDiscRadius = 15.0f;
constexpr int kSolidCell = 8;
// Sixteen levels a glyph's texel: the smooth edge the shader draws hides the steps, and
// the download carries a level in half a byte before it is compressed (FontAtlasPixels).
constexpr int kLevels = 16;

struct Glyph {
  unsigned codepoint = 0;
  int x = 0, y = 0, w = 0, h = 0, xoff = 0, yoff = 0;
  float advance = 0;
  std::vector<unsigned char> pixels;
};

/// Characters the game's texts use, and those of the names a player types: ASCII, the
/// accented letters of Latin-1, the quotes a phone's keyboard puts in for ' and the
/// symbols on the cards. Any other character draws as '?'.
std::vector<unsigned> wantedCodepoints() {
  std::vector<unsigned> cps;
  for (unsigned c = 32; c < 127; ++c) cps.push_back(c);
  for (unsigned c = 0xC0; c < 0x100; ++c)
    if (c != 0xD7 && c != 0xF7) cps.push_back(c);  // letters, not the times and divide signs
  for (unsigned c : {0x2018u, 0x2019u, 0x25B6u, 0x2605u, 0x2606u}) cps.push_back(c);
  return cps;
}

/// A distance value (0..255) moved to the nearest of the stored levels.
unsigned char level(float v) {
  const long step = std::lround(std::clamp(v, 0.0f, 255.0f) * (kLevels - 1) / 255.0f);
  return static_cast<unsigned char>(step * 255 / (kLevels - 1));
}

/// Places cells row by row; returns the height used.
int shelfPack(std::vector<Glyph*>& cells) {
  std::sort(cells.begin(), cells.end(), [](const Glyph* a, const Glyph* b) {
    return a->h != b->h ? a->h > b->h : a->codepoint < b->codepoint;
  });
  int x = 0, y = 0, rowHeight = 0;
  for (Glyph* g : cells) {
    if (x + g->w > kWidth) {
      x = 0;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    g->x = x;
    g->y = y;
    x += g->w + 1;
    rowHeight = std::max(rowHeight, g->h);
  }
  return y + rowHeight;
}

/// FNV-1a: lets the game's tests check that the restored atlas is the one baked.
std::uint64_t checksum(const std::vector<unsigned char>& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soak_font_bake FONT.ttf OUT.cpp\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "soak_font_bake: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  stbtt_fontinfo font;
  if (ttf.empty() ||
      !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    std::fprintf(stderr, "soak_font_bake: %s is not a TrueType font\n", argv[1]);
    return 1;
  }
  const float scale = stbtt_ScaleForPixelHeight(&font, kBakePixels);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);

  std::vector<Glyph> glyphs;
  for (unsigned cp : wantedCodepoints()) {
    int index = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
    if (index == 0 && cp != ' ') continue;  // the font lacks it
    Glyph g;
    g.codepoint = cp;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&font, index, &adv, &lsb);
    g.advance = static_cast<float>(adv) * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&font, scale, index, kPadding, 128, kDistanceScale, &w, &h, &xoff, &yoff);
    if (sdf) {
      g.w = w;
      g.h = h;
      g.xoff = xoff;
      g.yoff = yoff;
      g.pixels.resize(static_cast<std::size_t>(w * h));
      std::transform(sdf, sdf + w * h, g.pixels.begin(),
                     [](unsigned char v) { return level(static_cast<float>(v)); });
      stbtt_FreeSDF(sdf, nullptr);
    }
    glyphs.push_back(std::move(g));
  }

  // The shapes take two more cells, drawn once they are placed.
  Glyph solid;
  solid.codepoint = 0xFFFFFFFFu;
  solid.w = solid.h = kSolidCell;
  Glyph disc;
  disc.codepoint = 0xFFFFFFFEu;
  disc.w = disc.h = kDiscCell;

  std::vector<Glyph*> cells;
  for (auto& g : glyphs)
    if (g.w > 0) cells.push_back(&g);
  cells.push_back(&solid);
  cells.push_back(&disc);
  // Only the rows in use: the texture needs no power-of-two height, as it has no mipmaps.
  const int height = shelfPack(cells);
  if (height > 2048) {
    std::fprintf(stderr, "soak_font_bake: the glyphs do not fit the atlas\n");
    return 1;
  }
  // The glyph table's small fields must hold every glyph's numbers.
  for (const Glyph& g : glyphs)
    if (g.codepoint > 0xFFFF || g.w > 255 || g.h > 255 || g.xoff < -128 || g.xoff > 127 ||
        g.yoff < -128 || g.yoff > 127) {
      std::fprintf(stderr, "soak_font_bake: glyph U+%04X is too large for the glyph table\n",
                   g.codepoint);
      return 1;
    }
  std::vector<unsigned char> atlas(static_cast<std::size_t>(kWidth * height), 0);
  for (const Glyph& g : glyphs)
    for (int y = 0; y < g.h; ++y)
      std::copy_n(g.pixels.begin() + y * g.w, g.w, atlas.begin() + (g.y + y) * kWidth + g.x);
  const soak::atlas::ShapeCells shapes = {static_cast<std::uint16_t>(solid.x),
                                          static_cast<std::uint16_t>(solid.y),
                                          kSolidCell,
                                          static_cast<std::uint16_t>(disc.x),
                                          static_cast<std::uint16_t>(disc.y),
                                          kDiscCell,
                                          kDiscRadius};
  soak::FontAtlasPixels::drawShapes(shapes, kDistanceScale, kWidth, atlas);

  std::sort(glyphs.begin(), glyphs.end(),
            [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  std::vector<soak::atlas::GlyphRecord> records;
  for (const Glyph& g : glyphs)
    records.push_back({static_cast<std::uint16_t>(g.codepoint), static_cast<std::uint16_t>(g.x),
                       static_cast<std::uint16_t>(g.y), static_cast<std::uint8_t>(g.w),
                       static_cast<std::uint8_t>(g.h), static_cast<std::int8_t>(g.xoff),
                       static_cast<std::int8_t>(g.yoff), g.advance});
  // The game carries the packed cells; a build whose game would restore other texels fails here.
  const auto packed = soak::FontAtlasPixels::pack(atlas, kWidth, records);
  std::vector<unsigned char> restored(atlas.size());
  if (!packed ||
      !soak::FontAtlasPixels::restore(*packed, records, shapes, kDistanceScale, kWidth, restored) ||
      restored != atlas) {
    std::fprintf(stderr, "soak_font_bake: the packed atlas does not restore to the baked one\n");
    return 1;
  }

  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::fprintf(stderr, "soak_font_bake: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(out,
               "// Generated by soak_font_bake from %s; do not edit.\n"
               "#include \"render/FontAtlasData.h\"\n#include \"render/FontAtlasPixels.h\"\n\n"
               "namespace soak::atlas {\n\n",
               argv[1]);
  std::fprintf(out, "const int kWidth = %d;\nconst int kHeight = %d;\n", kWidth, height);
  std::fprintf(out, "const float kDistanceScale = %.6ff;\n", kDistanceScale);
  std::fprintf(out, "const FontMetrics kFont = {%.4ff, %.4ff, %.4ff, %.4ff, %d.0f};\n", kBakePixels,
               static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
               static_cast<float>(lineGap) * scale, kPadding);
  std::fprintf(out, "const ShapeCells kShapes = {%d, %d, %d, %d, %d, %d, %.4ff};\n", solid.x,
               solid.y, kSolidCell, disc.x, disc.y, kDiscCell, kDiscRadius);
  std::fprintf(out, "const GlyphRecord kGlyphs[] = {\n");
  for (auto& g : glyphs)
    std::fprintf(out, "    {%uu, %d, %d, %d, %d, %d, %d, %.4ff},\n", g.codepoint, g.x, g.y, g.w,
                 g.h, g.xoff, g.yoff, g.advance);
  std::fprintf(out, "};\nconst int kGlyphCount = %zu;\n\n", glyphs.size());
  std::fprintf(out, "const std::uint64_t kPixelsChecksum = 0x%016llxull;\n\n",
               static_cast<unsigned long long>(checksum(atlas)));
  // A string literal of octal escapes: quicker to compile than a list of numbers.
  std::fprintf(out, "namespace {\n\nconst unsigned char kPacked[] =\n");
  constexpr std::size_t kLine = 256;
  for (std::size_t i = 0; i < packed->size(); i += kLine) {
    std::fputs("    \"", out);
    for (std::size_t j = i; j < std::min(i + kLine, packed->size()); ++j)
      std::fprintf(out, "\\%o", (*packed)[j]);
    std::fputs("\"\n", out);
  }
  std::fprintf(out,
               ";\nunsigned char restored[%d * %d];\n\n"
               "const unsigned char* restore() {\n"
               "  const bool ok = FontAtlasPixels::restore({kPacked, sizeof kPacked - 1}, "
               "{kGlyphs, %zu}, kShapes,\n"
               "                                           kDistanceScale, kWidth, restored);\n"
               "  return ok ? restored : nullptr;\n}\n\n}  // namespace\n\n"
               "const unsigned char* const kPixels = restore();\n\n}  // namespace soak::atlas\n",
               kWidth, height, glyphs.size());
  std::fclose(out);
  return 0;
}
