#pragma once
// Integer points and rectangles in canvas pixels. A rectangle covers the
// columns left .. right-1 and the rows top .. bottom-1.

#include <climits>

namespace platform {

// right - left without overflow, clamped to the int range.
constexpr int clamped_difference(int to, int from) {
  long long d = static_cast<long long>(to) - from;
  return d > INT_MAX ? INT_MAX : (d < INT_MIN ? INT_MIN : static_cast<int>(d));
}

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return clamped_difference(right, left); }
  int height() const { return clamped_difference(bottom, top); }
  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace platform
