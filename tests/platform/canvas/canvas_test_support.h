#pragma once
// Small helpers shared by the canvas tests.

#include <filesystem>
#include <string>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/qt_bridge.h"

namespace platform::testing {

// Pictures the tests leave for a person to look at.
inline std::filesystem::path output_path(const std::string& name) {
  std::filesystem::path dir = CORVANE_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  return dir / name;
}

inline bool save_png(const Bitmap& bitmap, const std::string& name) {
  return to_qimage(bitmap).save(QString::fromStdString(output_path(name).string()), "PNG");
}

// A picture whose every pixel differs: red = x, green = y, blue = x + y.
inline Bitmap gradient(int width, int height) {
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) b.set_pixel(x, y, rgb(x * 7 % 256, y * 5 % 256, (x + y) % 200));
  }
  return b;
}

// Number of pixels of the given colour inside the rectangle.
inline int count_color(const Bitmap& b, TColor color, int left = 0, int top = 0, int right = -1,
                       int bottom = -1) {
  if (right < 0) right = b.width();
  if (bottom < 0) bottom = b.height();
  int n = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) n += b.pixel(x, y) == color;
  }
  return n;
}

// The rows of a small bitmap as text: '.' white, '#' the given colour, '?' other.
inline std::string sketch(const Bitmap& b, TColor ink) {
  std::string s;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      TColor c = b.pixel(x, y);
      s += c == kWhite ? '.' : (c == ink ? '#' : '?');
    }
    s += '\n';
  }
  return s;
}

}  // namespace platform::testing
