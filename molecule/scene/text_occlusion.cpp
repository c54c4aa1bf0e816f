#include "molecule/scene/text_occlusion.h"

#include <algorithm>
#include <numeric>

namespace molecule {

void TextOcclusion::find_shown(std::span<const PlacedText> texts, std::span<const GlyphAtlas::Stamp> stamps,
                               const GlyphAtlas& atlas, int width, int height, float depth_step,
                               std::vector<char>& shown) {
  shown.assign(texts.size(), 0);
  if (width <= 0 || height <= 0) return;
  // Nearest first; of equal depths the one drawn first, which the depth
  // test keeps.
  order_.resize(texts.size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return texts[a].depth != texts[b].depth ? texts[a].depth < texts[b].depth : a < b;
  });
  owner_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kNone);
  const std::vector<std::uint8_t>& texels = atlas.texels();
  const int atlas_width = atlas.width();
  for (const std::uint32_t i : order_) {
    const PlacedText& t = texts[i];
    bool visible = false;
    for (std::size_t s = t.first_stamp; s < t.first_stamp + t.stamp_count; ++s) {
      const GlyphAtlas::Stamp& g = stamps[s];
      const int x0 = t.x + g.left, y0 = t.y + g.bottom;
      const int col_begin = std::max(0, -x0), col_end = std::min(g.width, width - x0);
      const int row_begin = std::max(0, -y0), row_end = std::min(g.height, height - y0);
      for (int row = row_begin; row < row_end; ++row) {
        const std::uint8_t* texel = &texels[static_cast<std::size_t>((g.v + row) * atlas_width + g.u)];
        std::uint32_t* owner = &owner_[static_cast<std::size_t>((y0 + row) * width + x0)];
        for (int col = col_begin; col < col_end; ++col) {
          if (texel[col] == 0) continue;
          const std::uint32_t o = owner[col];
          if (o == kNone) {
            owner[col] = i;
            visible = true;
          } else if (!(o < i || texts[o].depth + depth_step < t.depth)) {
            visible = true;  // too close in depth to the nearer text drawn later
          }
        }
      }
    }
    shown[i] = visible;
  }
}

}  // namespace molecule
