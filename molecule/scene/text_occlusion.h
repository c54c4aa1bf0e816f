#pragma once
// Flat texts that a frame would draw without a visible pixel: every set
// pixel of their stamps lies outside the view or under a set pixel of a
// text that wins the depth test against it (nearer by more than one step of
// the depth buffer, or not farther and drawn first). Leaving them out
// changes no pixel of the picture and no depth value; a crowded structure
// hides most of its labels behind nearer ones.

#include <cstdint>
#include <span>
#include <vector>

#include "molecule/scene/glyph_atlas.h"

namespace molecule {

class TextOcclusion {
 public:
  struct PlacedText {
    int x = 0, y = 0;  // the floored raster position, in viewport pixels
    float depth = 0;   // window depth, 0 to 1
    std::size_t first_stamp = 0, stamp_count = 0;
  };

  // `shown[i]` tells whether text i (in drawing order) shows a pixel in a
  // viewport of `width` x `height` whose depth buffer tells depths apart
  // `depth_step` or more.
  void find_shown(std::span<const PlacedText> texts, std::span<const GlyphAtlas::Stamp> stamps,
                  const GlyphAtlas& atlas, int width, int height, float depth_step, std::vector<char>& shown);

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  static constexpr int kDigitBits = 8;
  // order_: the texts nearest first, of equal depths the one drawn first
  // (which the depth test keeps).
  void sort_nearest_first(std::span<const PlacedText> texts);
  std::vector<std::uint32_t> order_, sorting_, keys_, counts_;
  std::vector<std::uint32_t> owner_;  // per pixel the nearest text covering it so far
};

}  // namespace molecule
