#pragma once
// Channel arithmetic shared by the picture helpers. Not part of the canvas API.
//
// Every blend works in doubles and truncates, and the results must not
// depend on how a loop is arranged: products and sums are written out in one
// fixed order, and every file that includes this one turns fused
// multiply-adds (which round once instead of twice) off.

#include <cstdint>

#include "platform/canvas/color.h"

namespace platform::pixel_mix {

// A computed channel as a byte: truncated, clamped to 0..255, NaN as 0.
inline std::uint32_t to_channel(double value) {
  if (!(value >= 0.0)) return 0;
  if (value >= 255.0) return 255;
  return static_cast<std::uint32_t>(value);
}

inline std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// Each channel trunc(a * keep + b * take); the caller works out keep
// (normally 1 - take) once instead of per pixel.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, double keep, double take) {
  auto mixed = [&](int shift) {
    return to_channel(channel(a, shift) * keep + channel(b, shift) * take) << shift;
  };
  return kSpareByte | mixed(16) | mixed(8) | mixed(0);
}

}  // namespace platform::pixel_mix
