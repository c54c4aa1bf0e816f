// The solid texture laid into solid heaps and the wood of wooden blocks.
// Both come from a fixed-seed generator so every build draws the same.

#include <algorithm>
#include <cmath>
#include <random>

#include "tools/pictures/picture_sheet.h"
#include "tools/pictures/tool_pictures.h"

namespace pictures {
namespace {

// Smooth value noise on an integer lattice of the given cell size.
class ValueNoise {
 public:
  ValueNoise(unsigned seed, int cell) : cell_(cell), values_(kSide * kSide) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (double& v : values_) v = unit(random);
  }

  double at(double x, double y) const {
    const double gx = x / cell_, gy = y / cell_;
    const int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
    const double fx = smooth(gx - x0), fy = smooth(gy - y0);
    const double top = lerp(lattice(x0, y0), lattice(x0 + 1, y0), fx);
    const double bottom = lerp(lattice(x0, y0 + 1), lattice(x0 + 1, y0 + 1), fx);
    return lerp(top, bottom, fy);
  }

 private:
  static constexpr int kSide = 256;
  static double smooth(double t) { return t * t * (3 - 2 * t); }
  static double lerp(double a, double b, double t) { return a + (b - a) * t; }
  double lattice(int x, int y) const {
    const int i = ((x % kSide) + kSide) % kSide, j = ((y % kSide) + kSide) % kSide;
    return values_[j * kSide + i];
  }
  int cell_;
  std::vector<double> values_;
};

int channel(double v) { return std::clamp(static_cast<int>(v), 0, 240); }

}  // namespace

QImage solid_texture() {
  // Light grains: never white, so that the whole heap takes the tint.
  const SheetRow& row = sheet_row("guti");
  QImage image = blank_picture(row.width, row.height);
  const ValueNoise coarse(11, 9), fine(12, 2);
  std::mt19937 random(13);
  std::uniform_int_distribution<int> speck(-18, 18);
  for (int y = 0; y < row.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < row.width; ++x) {
      const double v = 196 + 26 * (coarse.at(x, y) - 0.5) + 34 * (fine.at(x, y) - 0.5) + speck(random);
      line[x] = qRgb(channel(v + 4), channel(v + 1), channel(v - 6));
    }
  }
  return image;
}

QImage wood_texture() {
  // Boards cut along the grain: growth rings of uneven width bent by slow
  // wobbles, a thin dark late-wood line at the end of every ring, fine
  // streaks along the grain and broad patches of lighter and darker wood.
  const SheetRow& row = sheet_row("muwen");
  QImage image = blank_picture(row.width, row.height);
  const ValueNoise wobble(21, 70), spacing(22, 45), streak(23, 3), patch(24, 60);
  const QColor early(214, 168, 112), late(150, 98, 54);
  for (int y = 0; y < row.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < row.width; ++x) {
      const double bend = 22.0 * wobble.at(x * 0.35, y * 0.9) + 7.0 * std::sin(x * 0.0085 + y * 0.003);
      const double phase = (y + bend) / 15.0 + 0.9 * spacing.at(x * 0.2, y * 0.6);
      const double ring = phase - std::floor(phase);
      const double late_line =
          std::clamp((ring - 0.78) / 0.14, 0.0, 1.0) * std::clamp((1.0 - ring) / 0.05, 0.0, 1.0);
      double t = 0.25 * ring + 0.65 * late_line + 0.22 * (streak.at(x * 0.12, y * 3.0) - 0.5) +
                 0.3 * (patch.at(x, y * 1.5) - 0.5);
      t = std::clamp(t + 0.15, 0.0, 1.0);
      line[x] = qRgb(channel(early.red() + (late.red() - early.red()) * t),
                     channel(early.green() + (late.green() - early.green()) * t),
                     channel(early.blue() + (late.blue() - early.blue()) * t));
    }
  }
  return image;
}

}  // namespace pictures
