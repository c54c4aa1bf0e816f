#pragma once
// Pixel-level building blocks shared by the canvas drawing files: clipped
// spans, one-pixel and wide lines, ellipse rows. Not part of the canvas API.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/drawing_tools.h"
#include "platform/canvas/geometry.h"

namespace platform::raster {

// Writes pixel into columns [x0, x1) of row y, clipped.
void span(Bitmap& bitmap, int y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel);
void plot(Bitmap& bitmap, std::int64_t x, std::int64_t y, std::uint32_t pixel);
// Fills the rectangle [left, right) x [top, bottom), clipped.
void fill_box(Bitmap& bitmap, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom, std::uint32_t pixel);

// How one-pixel lines are coloured: solid in the pen colour, or dotted
// three on and three off, the gaps in the gap colour when there is one.
// The pattern position runs on across the segments of one figure.
struct ThinPen {
  std::uint32_t color = 0;
  bool dotted = false;
  std::optional<std::uint32_t> gap_color;
  int phase = 0;
};

// The line from a towards b without the pixel at b.
void thin_line(Bitmap& bitmap, Point a, Point b, ThinPen& pen);
// A round-ended stroke of the given width through both end points.
void wide_line(Bitmap& bitmap, Point a, Point b, int width, std::uint32_t pixel);
// A round dot of the given width centred on (x, y).
void stamp(Bitmap& bitmap, std::int64_t x, std::int64_t y, int width, std::uint32_t pixel);

// Rows of the ellipse inscribed in a box, grown (or shrunk, for negative
// grow) by the given number of pixels on every side.
class EllipseRows {
 public:
  EllipseRows(const Rect& box, double grow);
  bool empty() const { return empty_; }
  int top() const { return top_; }
  int bottom() const { return bottom_; }  // last row + 1
  // Columns [first, last] of row y inside the ellipse, if any.
  std::optional<std::pair<int, int>> row(int y) const;
  double centre_x() const { return cx_; }
  double centre_y() const { return cy_; }

 private:
  double cx_ = 0, cy_ = 0, rx_ = 0, ry_ = 0;
  int top_ = 0, bottom_ = 0;
  bool empty_ = true;
};

// The rows of an ellipse from `first` up to `end` worked out once, for
// drawers that look at every row more than once (an outline pixel looks at
// the rows above and below it). Rows outside the range read as empty.
class EllipseSpans {
 public:
  EllipseSpans(const EllipseRows& rows, int first, int end);
  EllipseSpans(const EllipseSpans&) = delete;
  EllipseSpans& operator=(const EllipseSpans&) = delete;
  std::optional<std::pair<int, int>> row(int y) const;

 private:
  struct Span {
    int first, last;  // first > last: no pixels in this row
  };
  // Particles are small ellipses drawn by the thousand: their rows fit
  // here and need no allocation.
  static constexpr int kInlineRows = 48;

  int first_ = 0;
  int count_ = 0;
  std::array<Span, kInlineRows> inline_;
  std::vector<Span> heap_;
  const Span* spans_ = nullptr;
};

// Normalises the corners so that left <= right and top <= bottom.
Rect normalized(int left, int top, int right, int bottom);

// The smallest integer >= num / den, for den > 0; T is std::int64_t or, for
// products that need more bits, __int128.
template <class T>
std::int64_t ceil_div(T num, T den) {
  T q = num / den;
  if (num % den != 0 && num > 0) ++q;
  return static_cast<std::int64_t>(q);
}

}  // namespace platform::raster
