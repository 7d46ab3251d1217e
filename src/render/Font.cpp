/*
 * Text is walked as UTF-8 through decode, each code point is found by binary search in the sorted
 * glyph table, and baked metrics are scaled by size / pixelHeight. Measuring and line breaking
 * share decode and advance, so they agree on character starts and widths. The font keeps no state
 * of its own.
 */
#include "render/Font.h"

#include <algorithm>

namespace soak {

const Font& Font::builtIn() {
  static const Font font;
  return font;
}

// Needs i < s.size(). For the bytes C3 A9, extra is 1, the mask 0x1F leaves 3, and 3 << 6 | 0x29
// gives 0xE9.
std::uint32_t Font::decode(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return '?';
  std::uint32_t cp = c & (0x3Fu >> extra);
  for (int k = 0; k < extra; ++k) {
    unsigned char n = byte(i);
    // Leaves i on the offending byte, which is then read afresh as the next character.
    if ((n & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (n & 0x3Fu);
    ++i;
  }
  return cp;
}

bool Font::has(std::uint32_t cp) const {
  const atlas::GlyphRecord* end = atlas::kGlyphs + atlas::kGlyphCount;
  const atlas::GlyphRecord* it = std::lower_bound(
      atlas::kGlyphs, end, cp,
      [](const atlas::GlyphRecord& g, std::uint32_t c) { return g.codepoint < c; });
  return it != end && it->codepoint == cp;
}

const atlas::GlyphRecord& Font::glyph(std::uint32_t cp) const {
  const atlas::GlyphRecord* end = atlas::kGlyphs + atlas::kGlyphCount;
  auto find = [&](std::uint32_t c) {
    return std::lower_bound(
        atlas::kGlyphs, end, c,
        [](const atlas::GlyphRecord& g, std::uint32_t x) { return g.codepoint < x; });
  };
  const atlas::GlyphRecord* it = find(cp);
  if (it != end && it->codepoint == cp) return *it;
  // Dereferenced unchecked, so the glyph table must contain '?'.
  return *find('?');
}

float Font::advance(std::uint32_t cp, float size) const {
  return glyph(cp).advance * size / atlas::kFont.pixelHeight;
}

float Font::measure(std::string_view text, float size) const {
  float w = 0;
  for (std::size_t i = 0; i < text.size();) w += advance(decode(text, i), size);
  return w;
}

float Font::lineHeight(float size) const {
  const auto& f = atlas::kFont;
  return (f.ascent - f.descent + f.lineGap) * size / f.pixelHeight;
}

float Font::capHeight(float size) const {
  const atlas::GlyphRecord& h = glyph('H');
  return (-static_cast<float>(h.yoff) - atlas::kFont.padding) * size / atlas::kFont.pixelHeight;
}

void Font::breakLines(std::string_view text, float size, float maxWidth,
                      std::vector<TextLine>& out) const {
  out.clear();
  std::size_t lineStart = 0, lastSpace = std::string_view::npos;
  float width = 0, widthAtSpace = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t at = i;
    std::uint32_t cp = decode(text, i);
    if (cp == '\n') {
      out.push_back({lineStart, at, width});
      lineStart = i;
      width = 0;
      lastSpace = std::string_view::npos;
      continue;
    }
    float a = advance(cp, size);
    if (cp == ' ') {
      lastSpace = at;
      widthAtSpace = width;
    }
    // A space never triggers a break, and a word with no space before it on its line stays whole
    // even past maxWidth. With 10-wide characters and maxWidth 45, "aa bb" breaks at the second b,
    // and the first line is bytes 0 to 2, width 20.
    if (maxWidth > 0 && width + a > maxWidth && cp != ' ' && lastSpace != std::string_view::npos) {
      out.push_back({lineStart, lastSpace, widthAtSpace});
      lineStart = lastSpace + 1;
      // Re-measures what was read since the space, here one b, before the current character is
      // added.
      width = measure(text.substr(lineStart, at - lineStart), size);
      lastSpace = std::string_view::npos;
    }
    width += a;
  }
  // Empty text still gives one empty line.
  out.push_back({lineStart, text.size(), width});
}

}  // namespace soak
