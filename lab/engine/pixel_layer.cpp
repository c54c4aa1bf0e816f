#include "lab/engine/pixel_layer.h"

#include <algorithm>

namespace lab {

void PixelLayer::resize(int width, int height, std::uint32_t fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<std::uint32_t> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  int keep_w = std::min(width, width_);
  int keep_h = std::min(height, height_);
  for (int y = 0; y < keep_h; ++y)
    std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, keep_w,
                next.begin() + static_cast<std::ptrdiff_t>(y) * width);
  pixels_ = std::move(next);
  width_ = width;
  height_ = height;
}

void PixelLayer::fill(std::uint32_t pixel) { std::fill(pixels_.begin(), pixels_.end(), pixel); }

std::uint32_t* PixelLayer::row(int y) {
  if (y < 0 || y >= height_) return nullptr;
  return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
}

const std::uint32_t* PixelLayer::row(int y) const {
  if (y < 0 || y >= height_) return nullptr;
  return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
}

std::uint32_t PixelLayer::pixel(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void PixelLayer::set_pixel(int x, int y, std::uint32_t pixel) {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = pixel;
}

}  // namespace lab
