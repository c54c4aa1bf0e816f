#pragma once
// The blend of compose_bitmap and tint_bitmap at any factor, worked out from
// a table per factor. Not part of the canvas API.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/canvas/color.h"
#include "platform/canvas/pixel_mix.h"

namespace platform {

// trunc(b * (1 - factor) + p * factor) for every pair of channel values b
// and p (index b * 256 + p), worked out with blend's own arithmetic. A
// textured solid mixes a different pair at almost every pixel, so a table
// per factor beats a blend per pixel.
using MixTable = std::array<std::uint8_t, std::size_t{256} * 256>;

// The factor's table. The last few factors used on this thread are kept;
// a table dropped from them lives on while a holder still uses it.
std::shared_ptr<const MixTable> mix_table(double factor);

// Holds its factor's table for as long as it lives.
class PlainMix {
 public:
  explicit PlainMix(double factor) : table_(mix_table(factor)) {}

  // compose_bitmap's mix: white background keeps the picture, a white
  // picture pixel takes the background.
  std::uint32_t operator()(std::uint32_t b, std::uint32_t p) const {
    if (is_white_pixel(b)) return p;
    if (is_white_pixel(p)) return b;
    return blended(b, p);
  }

  // blend(b, p, 1 - factor, factor), white or not.
  std::uint32_t blended(std::uint32_t b, std::uint32_t p) const {
    auto mixed = [&](int shift) {
      return std::uint32_t{(*table_)[pixel_mix::channel(b, shift) * 256 + pixel_mix::channel(p, shift)]} << shift;
    };
    return kSpareByte | mixed(16) | mixed(8) | mixed(0);
  }

 private:
  std::shared_ptr<const MixTable> table_;
};

}  // namespace platform
