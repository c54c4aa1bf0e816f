#pragma once
// A curve object (FUN_GRAPH): a 240 by 240 pixel plot of up to 5 curves y(x)
// of variables. Its bitmap is allbitmap slot k for table slot k.

#include <array>
#include <string>

#include "lab/model/kinds.h"

namespace lab {

// The binding that names no variable.
inline constexpr const char* kNoVariable = "数值0";

struct FUN_GRAPH {
  int in_use = 0;
  int x = 0;  // centre of the plot on the canvas
  int y = 0;
  double x_scale = 1.0;        // value of one 30-pixel grid square along x
  double y_scale = 1.0;
  double origin_x = 120.0;     // pixels from the left edge to the y axis
  double origin_height = 120.0;  // pixels from the bottom edge up to the x axis
  int back_color = 0xFFFFFF;
  int axis_color = 0;
  int transparent = 0;         // 1: the background lets the bench show through
  // Per curve k < 5, stored in this order: color, spare_a, last_x, cur_x,
  // spare_b, last_y, cur_y, x_bl, y_bl.
  std::array<int, kCurvesPerGraph> color{};
  std::array<int, kCurvesPerGraph> spare_a{};
  std::array<double, kCurvesPerGraph> last_x{};
  std::array<double, kCurvesPerGraph> cur_x{};
  std::array<int, kCurvesPerGraph> spare_b{};
  std::array<double, kCurvesPerGraph> last_y{};
  std::array<double, kCurvesPerGraph> cur_y{};
  std::array<std::string, kCurvesPerGraph> x_bl;  // variable along x, or "数值0"
  std::array<std::string, kCurvesPerGraph> y_bl;  // variable along y, or "数值0"
  int drag_mark = 0;  // not saved
  int band_mark = 0;  // not saved

  FUN_GRAPH() { reset(); }
  // The values of a slot after the lab reset (position kept).
  void reset();
};

}  // namespace lab
