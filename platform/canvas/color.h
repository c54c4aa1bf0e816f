#pragma once
// Colours as the documents store them: 0x00BBGGRR integers (red in the low
// byte). Pixels in memory are 32-bit words 0xXXRRGGBB, i.e. the bytes blue,
// green, red and a spare byte in that order.

#include <cstdint>

namespace platform {

using TColor = int;

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;

constexpr int red_of(TColor c) { return c & 0xFF; }
constexpr int green_of(TColor c) { return (c >> 8) & 0xFF; }
constexpr int blue_of(TColor c) { return (c >> 16) & 0xFF; }

// Channels outside 0..255 are clamped.
constexpr TColor rgb(int red, int green, int blue) {
  auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
  return clamp(red) | (clamp(green) << 8) | (clamp(blue) << 16);
}

// The spare byte of a pixel is kept at 255: Qt's 32-bit RGB layout, through
// which text and pictures are drawn, expects it.
constexpr std::uint32_t kSpareByte = 0xFF000000u;

constexpr std::uint32_t to_pixel(TColor c) {
  return kSpareByte | (static_cast<std::uint32_t>(red_of(c)) << 16) |
         (static_cast<std::uint32_t>(green_of(c)) << 8) | static_cast<std::uint32_t>(blue_of(c));
}

constexpr TColor from_pixel(std::uint32_t p) {
  return static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

// A pixel is white when its blue, green and red bytes are all 255.
constexpr bool is_white_pixel(std::uint32_t p) { return (p & 0x00FFFFFFu) == 0x00FFFFFFu; }

}  // namespace platform
