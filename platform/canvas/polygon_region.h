#pragma once
// A polygon region in alternate (even-odd) fill mode. A pixel (x, y) belongs
// to it when the point (x, y) lies inside, with left and top edges inside
// and right and bottom edges outside: the square (0,0) (10,0) (10,10) (0,10)
// holds the pixels 0..9 in both directions.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/canvas/geometry.h"

namespace platform {

class PolygonRegion {
 public:
  PolygonRegion() = default;
  explicit PolygonRegion(std::span<const Point> points);

  bool contains(int x, int y) const;
  // Rows top .. bottom-1 that can hold pixels (empty for no area).
  Rect bounds() const { return bounds_; }

  // Appends the half-open pixel spans [from, to) of row y, left to right.
  void row_spans(int y, std::vector<std::pair<int, int>>& spans) const;

 private:
  // An edge from its upper end (top, x_top) down to its lower end.
  struct Edge {
    std::int64_t top, bottom, x_top, dx, dy;
  };
  void crossings(int y, std::vector<std::int64_t>& xs) const;

  std::vector<Edge> edges_;
  Rect bounds_;
};

}  // namespace platform
