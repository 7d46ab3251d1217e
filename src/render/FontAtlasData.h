#pragma once
// The texture atlas baked when the game is built: signed-distance glyphs of the
// game's font and a few shapes (a solid block, a disc) that the canvas and the
// particles are drawn from. The pixels are one channel: 128 is the edge of a
// shape, higher values lie inside it.

#include <cstdint>

namespace soak::atlas {

/// One glyph's cell in the atlas and how it sits on the baseline, in baked pixels.
/// Small types: the table travels in the browser build's download.
struct GlyphRecord {
  std::uint16_t codepoint;  ///< the Unicode character (all of them lie below U+10000)
  std::uint16_t x, y;       ///< top-left corner of the cell in the atlas
  std::uint8_t w, h;        ///< size of the cell (padding included)
  std::int8_t xoff, yoff;   ///< cell's top-left relative to the pen on the baseline (y down)
  float advance;            ///< how far the pen moves after the glyph
};

/// Sizes of the baked font.
struct FontMetrics {
  float pixelHeight;  ///< the size the glyphs were baked at
  float ascent;       ///< baseline to the top of tall letters
  float descent;      ///< baseline to the bottom of descenders (negative)
  float lineGap;      ///< extra space between lines
  float padding;      ///< distance-field margin around each glyph, in pixels
};

/// Cells of the built-in shapes.
struct ShapeCells {
  std::uint16_t solidX, solidY, solidSize;  ///< a block that is inside everywhere
  std::uint16_t discX, discY, discSize;     ///< a square cell holding a centred disc
  float discRadius;                         ///< the disc's radius in atlas pixels
};

extern const int kWidth;   ///< atlas width in pixels
extern const int kHeight;  ///< atlas height in pixels
/// kWidth * kHeight values, rows top to bottom. The download carries them packed
/// (FontAtlasPixels) and the program restores them once as it starts: code that runs
/// before main must not read them.
extern const unsigned char* const kPixels;
/// FNV-1a of the baked kWidth * kHeight values, for checking what kPixels restores.
extern const std::uint64_t kPixelsChecksum;
extern const GlyphRecord kGlyphs[];  ///< sorted by codepoint
extern const int kGlyphCount;        ///< entries of kGlyphs
extern const FontMetrics kFont;      ///< the font's sizes
extern const ShapeCells kShapes;     ///< the shapes' cells
/// Distance-field units per atlas pixel: value = 128 + distance * this (clamped to 0..255).
extern const float kDistanceScale;

}  // namespace soak::atlas
