/*
 * Rasterizes an even-odd polygon row by row. The constructor keeps the bounding box and each
 * non-horizontal edge turned to run downward. crossings lists, sorted, where those edges meet one
 * row. contains counts the crossings at or left of a pixel, and row_spans pairs them into spans.
 */
#include "platform/canvas/polygon_region.h"

#include <algorithm>

#include "platform/canvas/raster.h"

namespace platform {

namespace {

int clamp_to_int(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -(std::int64_t{1} << 31),
                                                   (std::int64_t{1} << 31) - 1));
}

}  // namespace

PolygonRegion::PolygonRegion(std::span<const Point> points) {
  // Fewer than three points store no edges, so crossings stays empty and no pixel is inside.
  if (points.size() < 3) return;
  auto [min_x, max_x] = std::minmax_element(points.begin(), points.end(),
                                            [](Point a, Point b) { return a.x < b.x; });
  auto [min_y, max_y] = std::minmax_element(points.begin(), points.end(),
                                            [](Point a, Point b) { return a.y < b.y; });
  bounds_ = {min_x->x, min_y->y, max_x->x, max_y->y};
  for (std::size_t i = 0; i < points.size(); ++i) {
    Point a = points[i];
    // The modulo joins the last point back to the first, closing the outline.
    Point b = points[(i + 1) % points.size()];
    // Under the top-included, bottom-excluded rule a horizontal edge meets no row, so it is
    // dropped; swapping keeps dy positive for ceil_div.
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    edges_.push_back({a.y, b.y, a.x, std::int64_t{b.x} - a.x, std::int64_t{b.y} - a.y});
  }
}

// The x positions, rounded up, where the edges cross the row through y: an
// edge counts from its upper end (included) to its lower end (left out).
void PolygonRegion::crossings(int y, std::vector<std::int64_t>& xs) const {
  xs.clear();
  if (y < bounds_.top || y >= bounds_.bottom) return;
  constexpr std::int64_t kSmall = std::int64_t{1} << 31;
  for (const Edge& e : edges_) {
    if (y < e.top || y >= e.bottom) continue;
    std::int64_t down = y - e.top;
    // x = x_top + down * dx / dy; pixels from ceil(x) lie right of the edge.
    if (e.dy < kSmall && e.dx < kSmall && e.dx > -kSmall) {
      xs.push_back(e.x_top + raster::ceil_div<std::int64_t>(down * e.dx, e.dy));
    } else {
      xs.push_back(e.x_top + raster::ceil_div<__int128>(static_cast<__int128>(down) * e.dx, e.dy));
    }
  }
  std::sort(xs.begin(), xs.end());
}

bool PolygonRegion::contains(int x, int y) const {
  thread_local std::vector<std::int64_t> xs;
  crossings(y, xs);
  std::size_t left_of_x = 0;
  for (std::int64_t c : xs) {
    // In the square, row 5 crosses at 0 and 10: pixel 9 counts one (inside), pixel 10 counts two
    // (outside).
    if (c <= x) ++left_of_x;
  }
  return left_of_x % 2 == 1;
}

void PolygonRegion::row_spans(int y, std::vector<std::pair<int, int>>& spans) const {
  thread_local std::vector<std::int64_t> xs;
  crossings(y, xs);
  // spans is appended to, not cleared.
  for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
    if (xs[i] < xs[i + 1]) {
      spans.push_back({clamp_to_int(xs[i]), clamp_to_int(xs[i + 1])});
    }
  }
}

}  // namespace platform
