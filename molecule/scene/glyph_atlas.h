#pragma once
// The pixels of flat texts in one alpha texture: each glyph cut to its set
// pixels, and each text of several glyphs as one stamp of its own (the
// union of its glyphs at their pen positions), so a text costs one square
// of four corners however many glyphs it has, and no square covers pixels
// that are never drawn. Glyph advances and origins are whole pixels, so a
// text's pixels lie at fixed offsets from its floored raster position
// whatever its fraction. Texts that no longer find room fall back to their
// glyphs' stamps.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "molecule/scene/glyphs.h"

namespace molecule {

class GlyphAtlas {
 public:
  // Pixels [left, left + width) x [bottom, bottom + height) from the
  // floored raster position; their texels start at (u, v), rows from the
  // bottom.
  struct Stamp {
    int left = 0, bottom = 0, width = 0, height = 0;
    int u = 0, v = 0;
    std::uint32_t first_set = 0, set_count = 0;  // its set texels in set_texels()
  };
  // A set texel of a stamp: column and row from its corner (left, bottom).
  struct Texel {
    std::uint16_t col, row;
  };

  // `glyphs[code]` is the glyph of byte `code`. The atlas is at least
  // `width` texels wide (the widest glyph fits); every glyph gets its
  // stamp, texts only while the atlas stays within `text_height` rows.
  GlyphAtlas(const std::vector<BitmapGlyph>& glyphs, int width = 512, int text_height = 2048);

  // Appends the stamps of the text `bytes` (every byte a glyph code) to
  // `out`: one for the whole text, or one per glyph when the atlas is full.
  // A text without a set pixel adds none.
  void add_stamps(std::string_view bytes, std::vector<Stamp>& out);

  int width() const { return width_; }
  // A power of two holding every stamp made so far.
  int height() const;
  // One byte per texel, 255 where a glyph pixel is set, `width()` a row.
  const std::vector<std::uint8_t>& texels() const { return texels_; }
  // Rises whenever a stamp is added, so a texture made from the texels
  // knows when it is stale.
  std::uint64_t generation() const { return generation_; }
  // The set texels of `stamp`, row by row: what a pass over its pixels
  // needs to look at, without the clear ones between.
  std::span<const Texel> set_texels(const Stamp& stamp) const {
    return std::span<const Texel>(set_texels_).subspan(stamp.first_set, stamp.set_count);
  }

 private:
  using Pixels = std::vector<std::pair<int, int>>;  // x, y from the floored raster position
  const Stamp* place(const Pixels& pixels, int height_limit);
  const Stamp* text_stamp(std::string_view bytes);

  std::vector<BitmapGlyph> glyphs_;
  std::vector<const Stamp*> glyph_stamps_;  // null for glyphs without pixels
  // Null: the text goes out as its glyphs (no room, or nothing to draw).
  std::unordered_map<std::string, const Stamp*> text_stamps_;
  std::vector<std::unique_ptr<Stamp>> stamps_;
  std::vector<std::uint8_t> texels_;
  std::vector<Texel> set_texels_;
  int width_;
  int text_height_;
  int pen_x_ = 1, pen_y_ = 1, row_height_ = 0;  // where the next stamp goes, a texel apart
  std::uint64_t generation_ = 0;
};

}  // namespace molecule
