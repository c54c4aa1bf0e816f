#pragma once
// Geometry of objects on the bench shared by the solvers.
//
// Positions are object centres in canvas pixels at the current zoom; an
// object's size is the unzoomed size of its composed picture (slot 220+i),
// so its extent on the bench is that size times the zoom around the centre.

#include <cstdint>

namespace lab {

class Lab;

// The extent of one object on the bench.
struct Extent {
  double x = 0;  // centre
  double y = 0;
  int w = 0;  // unzoomed picture size
  int h = 0;
  double z = 1;  // zoom

  double left() const { return x - w * 0.5 * z; }
  double right() const { return x + w * 0.5 * z; }
  double top() const { return y - h * 0.5 * z; }
  double bottom() const { return y + h * 0.5 * z; }
  // Integer halves of the picture size (truncating division).
  int half_w() const { return w / 2; }
  int half_h() const { return h / 2; }
};

// Extent of object i of allrq (i must be a valid index).
Extent extent_of(const Lab& lab, int i);

// A computed coordinate as a whole pixel, truncated toward zero. A value
// that is not finite or does not fit an int leaves `fallback`.
int to_pixel(double value, int fallback);

// a + b kept within the int range (positions from documents are untrusted).
int add_clamped(int a, int b);

// a - b kept within the int range.
int sub_clamped(int a, int b);

// v strictly between lo and hi.
constexpr bool between(double v, double lo, double hi) { return lo < v && v < hi; }

// |a - b| without overflow.
inline std::int64_t distance(int a, int b) {
  const std::int64_t d = static_cast<std::int64_t>(a) - b;
  return d < 0 ? -d : d;
}

}  // namespace lab
