#pragma once
// The game's font as baked into the atlas: glyph lookup, measuring and
// breaking text into lines.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"
#include "render/FontAtlasData.h"

namespace soak {

/// One line of laid-out text: a byte range of the text and its width.
struct TextLine {
  std::size_t begin = 0;  ///< first byte
  std::size_t end = 0;    ///< one past the last byte
  float width = 0;        ///< width at the size it was laid out for
};

/// The built-in font. Sizes are the height of a line in pixels.
class Font {
 public:
  /// The font baked into the program.
  static const Font& builtIn();

  /// The glyph of a character; characters the font lacks draw as '?'.
  const atlas::GlyphRecord& glyph(std::uint32_t codepoint) const;
  /// Whether the font has the character.
  bool has(std::uint32_t codepoint) const;
  /// The pen's advance after a character at `size`.
  float advance(std::uint32_t codepoint, float size) const;
  /// Width of one line of UTF-8 text at `size` (line breaks are not special).
  float measure(std::string_view text, float size) const;
  /// Distance from one baseline to the next at `size`.
  float lineHeight(float size) const;
  /// Height of capitals above the baseline at `size`.
  float capHeight(float size) const;
  /// Breaks text at line breaks, and at spaces where a line would pass `maxWidth`
  /// (0 for no limit). Lines are appended to `out` (cleared first).
  void breakLines(std::string_view text, float size, float maxWidth,
                  std::vector<TextLine>& out) const;

  /// The next character of UTF-8 text at byte `i` (moved past it); malformed bytes read as '?'.
  static std::uint32_t decode(std::string_view text, std::size_t& i);

 private:
  Font() = default;
};

}  // namespace soak
