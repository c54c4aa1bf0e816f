#include "molecule/scene/text_occlusion.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

namespace molecule {

namespace {

// A float's bits as an unsigned key of the same order (negative numbers
// turned over); NaN does not occur here.
std::uint32_t order_key(float f) {
  if (f == 0) f = 0;  // -0 and 0 are equal depths
  const auto bits = std::bit_cast<std::uint32_t>(f);
  return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

}  // namespace

// A stable sort by depth, digit by digit from the lowest: it starts from
// the drawing order and keeps it among equal depths. Every frame has
// thousands of labels, which this orders in a few passes over them.
void TextOcclusion::sort_nearest_first(std::span<const PlacedText> texts) {
  const std::size_t n = texts.size();
  keys_.resize(n);
  order_.resize(n);
  sorting_.resize(n);
  for (std::size_t i = 0; i < n; ++i) keys_[i] = order_key(texts[i].depth);
  std::iota(order_.begin(), order_.end(), 0u);
  for (int shift = 0; shift < 32; shift += kDigitBits) {
    counts_.assign(std::size_t{1} << kDigitBits, 0);
    const auto digit = [&](std::uint32_t i) { return (keys_[i] >> shift) & ((1u << kDigitBits) - 1); };
    for (const std::uint32_t i : order_) ++counts_[digit(i)];
    std::uint32_t start = 0;
    for (std::uint32_t& c : counts_) start += std::exchange(c, start);
    for (const std::uint32_t i : order_) sorting_[counts_[digit(i)]++] = i;
    order_.swap(sorting_);
  }
}

void TextOcclusion::find_shown(std::span<const PlacedText> texts, std::span<const GlyphAtlas::Stamp> stamps,
                               const GlyphAtlas& atlas, int width, int height, float depth_step,
                               std::vector<char>& shown) {
  shown.assign(texts.size(), 0);
  if (width <= 0 || height <= 0) return;
  sort_nearest_first(texts);
  owner_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kNone);
  const std::vector<std::uint8_t>& texels = atlas.texels();
  const int atlas_width = atlas.width();
  for (const std::uint32_t i : order_) {
    const PlacedText& t = texts[i];
    bool visible = false;
    for (std::size_t s = t.first_stamp; s < t.first_stamp + t.stamp_count; ++s) {
      const GlyphAtlas::Stamp& g = stamps[s];
      const int x0 = t.x + g.left, y0 = t.y + g.bottom;
      const auto cover = [&](std::uint32_t* owner) {
        const std::uint32_t o = *owner;
        if (o == kNone) {
          *owner = i;
          visible = true;
        } else if (!(o < i || texts[o].depth + depth_step < t.depth)) {
          visible = true;  // too close in depth to the nearer text drawn later
        }
      };
      if (x0 >= 0 && y0 >= 0 && x0 + g.width <= width && y0 + g.height <= height) {
        std::uint32_t* corner = &owner_[static_cast<std::size_t>(y0) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(x0)];
        for (const GlyphAtlas::Texel& texel : atlas.set_texels(g)) {
          cover(corner + static_cast<std::ptrdiff_t>(texel.row) * width + texel.col);
        }
        continue;
      }
      // Cut by the view's edges.
      const int col_begin = std::max(0, -x0), col_end = std::min(g.width, width - x0);
      const int row_begin = std::max(0, -y0), row_end = std::min(g.height, height - y0);
      for (int row = row_begin; row < row_end; ++row) {
        const std::uint8_t* texel = &texels[static_cast<std::size_t>((g.v + row) * atlas_width + g.u)];
        // The row's start, not the stamp's corner: a stamp cut by the left edge has x0 < 0, and a
        // pointer to its corner would lie before the buffer on the bottom row.
        std::uint32_t* owner_row = &owner_[static_cast<std::size_t>(y0 + row) * static_cast<std::size_t>(width)];
        for (int col = col_begin; col < col_end; ++col) {
          if (texel[col] != 0) cover(&owner_row[x0 + col]);
        }
      }
    }
    shown[i] = visible;
  }
}

}  // namespace molecule
