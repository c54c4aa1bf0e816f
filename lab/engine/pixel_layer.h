#pragma once
// A plain 32-bit picture for the precipitate layers: pixels 0xXXRRGGBB
// (bytes blue, green, red, spare), the layout of the platform canvas, so
// the renderer copies rows as they are.

#include <cstdint>
#include <vector>

namespace lab {

// The pixel of a TColor (0x00BBGGRR), spare byte 255.
constexpr std::uint32_t layer_pixel(int colour) {
  return 0xFF000000u | (static_cast<std::uint32_t>(colour & 0xFF) << 16) |
         (static_cast<std::uint32_t>((colour >> 8) & 0xFF) << 8) | static_cast<std::uint32_t>((colour >> 16) & 0xFF);
}
// Whether a pixel shows a colour: red, green and blue equal.
constexpr bool pixel_shows(std::uint32_t pixel, int colour) {
  return (pixel & 0x00FFFFFFu) == (layer_pixel(colour) & 0x00FFFFFFu);
}

class PixelLayer {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  // Keeps the top-left part; new pixels take `fill`.
  void resize(int width, int height, std::uint32_t fill);
  void fill(std::uint32_t pixel);
  // Row y, null outside.
  std::uint32_t* row(int y);
  const std::uint32_t* row(int y) const;
  // 0 outside.
  std::uint32_t pixel(int x, int y) const;
  // Ignored outside.
  void set_pixel(int x, int y, std::uint32_t pixel);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace lab
