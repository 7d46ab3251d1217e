#pragma once
// How the atlas's texels travel in the download. A distance field is smooth ramps,
// so each glyph texel is carried as its difference from a prediction made of its
// neighbours: small, repeated values that gzip packs tighter than the texels.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "render/FontAtlasData.h"

namespace soak {

/// Packs the glyph cells of a distance-field atlas into the bytes the game carries,
/// and restores the atlas from them. A glyph texel is one of sixteen levels (a
/// multiple of 17); each is stored as its level's difference from a level predicted
/// from the texels on its left and above (mod 16, offset by 8), and two rows share a
/// byte: row y in the high half, row y + 1 in the low half, which gzip packs better
/// than two texels of one row. Cells follow the glyph table's order. The shapes'
/// cells are drawn, not carried, and every other texel is 0.
class FontAtlasPixels {
 public:
  /// The carried bytes of `glyphs`' cells in a `width`-wide atlas; nothing if a
  /// glyph's cell leaves the atlas or holds a texel that is not one of the levels.
  static std::optional<std::vector<std::uint8_t>> pack(std::span<const std::uint8_t> atlas,
                                                       int width,
                                                       std::span<const atlas::GlyphRecord> glyphs);

  /// How many bytes `pack` makes for these glyphs.
  static std::size_t packedSize(std::span<const atlas::GlyphRecord> glyphs);

  /// Writes the whole `width`-wide atlas: the glyphs' cells from `packed`, the
  /// shapes drawn, 0 elsewhere. False, leaving `atlas` unspecified, if `packed` is
  /// not the size `pack` makes or a cell leaves the atlas.
  static bool restore(std::span<const std::uint8_t> packed,
                      std::span<const atlas::GlyphRecord> glyphs, const atlas::ShapeCells& shapes,
                      float distanceScale, int width, std::span<std::uint8_t> atlas);

  /// Draws the solid block and the disc into their cells (the baker draws them so too).
  static void drawShapes(const atlas::ShapeCells& shapes, float distanceScale, int width,
                         std::span<std::uint8_t> atlas);
};

}  // namespace soak
