#include "platform/canvas/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace platform::raster {

namespace {

using Wide = __int128;

// Below this length every product of the walk fits in 64 bits.
constexpr std::int64_t kShortLine = std::int64_t{1} << 30;

// The pixels of a line from a to b, walked along its major axis: step i
// (0 .. steps) sits i pixels along the major axis and round-half-down of
// i * minor / major pixels along the other.
struct LineWalk {
  LineWalk(Point a, Point b) {
    std::int64_t dx = std::int64_t{b.x} - a.x;
    std::int64_t dy = std::int64_t{b.y} - a.y;
    x_major = std::llabs(dx) >= std::llabs(dy);
    origin_major = x_major ? a.x : a.y;
    origin_minor = x_major ? a.y : a.x;
    major = std::llabs(x_major ? dx : dy);
    minor = std::llabs(x_major ? dy : dx);
    sign_major = (x_major ? dx : dy) < 0 ? -1 : 1;
    sign_minor = (x_major ? dy : dx) < 0 ? -1 : 1;
  }

  std::int64_t minor_offset(std::int64_t i) const {
    if (major == 0) return 0;
    if (major < kShortLine) return ceil_div<std::int64_t>(2 * i * minor - major, 2 * major);
    return ceil_div<Wide>(Wide{2} * i * minor - major, Wide{2} * major);
  }

  // Walks steps first..last, calling plot(step, x, y), with an error term
  // instead of a division per pixel.
  template <class Plot>
  void walk(std::int64_t first, std::int64_t last, Plot plot) const {
    if (first > last) return;
    if (major < kShortLine) {
      walk_with<std::int64_t>(first, last, plot);
    } else {
      walk_with<Wide>(first, last, plot);
    }
  }

  template <class T, class Plot>
  void walk_with(std::int64_t first, std::int64_t last, Plot plot) const {
    std::int64_t m = minor_offset(first);
    // r = 2*i*minor - major - 2*major*m, kept in (-2*major, 0].
    T r = T{2} * first * minor - major - T{2} * major * m;
    T up = T{2} * minor, down = T{2} * major;
    for (std::int64_t i = first; i <= last; ++i) {
      std::int64_t mj = origin_major + sign_major * i;
      std::int64_t mn = origin_minor + sign_minor * m;
      plot(i, x_major ? mj : mn, x_major ? mn : mj);
      r += up;
      if (r > 0) {
        ++m;
        r -= down;
      }
    }
  }

  // Steps whose coordinate on one axis lies in [lo, hi], within [0, last].
  void limit(bool major_axis, std::int64_t lo, std::int64_t hi, std::int64_t& first,
             std::int64_t& last) const {
    std::int64_t origin = major_axis ? origin_major : origin_minor;
    int sign = major_axis ? sign_major : sign_minor;
    // offset(i) is non-decreasing; the coordinate is origin + sign * offset.
    std::int64_t want_lo = sign > 0 ? lo - origin : origin - hi;
    std::int64_t want_hi = sign > 0 ? hi - origin : origin - lo;
    auto offset = [&](std::int64_t i) { return major_axis ? i : minor_offset(i); };
    std::int64_t a = first, b = last + 1;  // first step with offset >= want_lo
    while (a < b) {
      std::int64_t mid = a + (b - a) / 2;
      if (offset(mid) >= want_lo) b = mid; else a = mid + 1;
    }
    std::int64_t new_first = a;
    a = first;
    b = last + 1;  // first step with offset > want_hi
    while (a < b) {
      std::int64_t mid = a + (b - a) / 2;
      if (offset(mid) > want_hi) b = mid; else a = mid + 1;
    }
    first = new_first;
    last = a - 1;
  }

  // Steps 0 .. last_step that can touch the bitmap, given a margin.
  bool visible(const Bitmap& bitmap, std::int64_t last_step, std::int64_t margin,
               std::int64_t& first, std::int64_t& last) const {
    first = 0;
    last = last_step;
    std::int64_t w = bitmap.width(), h = bitmap.height();
    std::int64_t lo_major = -margin, hi_major = (x_major ? w : h) - 1 + margin;
    std::int64_t lo_minor = -margin, hi_minor = (x_major ? h : w) - 1 + margin;
    std::int64_t end_major = origin_major + sign_major * last_step;
    std::int64_t end_minor = origin_minor + sign_minor * minor_offset(last_step);
    auto inside = [](std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; };
    if (inside(origin_major, lo_major, hi_major) && inside(end_major, lo_major, hi_major) &&
        inside(origin_minor, lo_minor, hi_minor) && inside(end_minor, lo_minor, hi_minor)) {
      return true;  // the whole segment lies over the bitmap
    }
    limit(true, lo_major, hi_major, first, last);
    if (first > last) return false;
    limit(false, lo_minor, hi_minor, first, last);
    return first <= last;
  }

  bool x_major = true;
  std::int64_t origin_major = 0, origin_minor = 0, major = 0, minor = 0;
  int sign_major = 1, sign_minor = 1;
};

struct Disc {
  std::vector<std::pair<int, int>> rows;  // per row: first, last column offset
};

const Disc& disc(int width) {
  static std::array<Disc, 65> cache;
  width = std::clamp(width, 1, 64);
  Disc& d = cache[width];
  if (!d.rows.empty()) return d;
  double c = (width - 1) / 2.0;
  double r2 = (width / 2.0) * (width / 2.0);
  int shift = (width - 1) / 2;
  for (int b = 0; b < width; ++b) {
    int first = width, last = -1;
    for (int a = 0; a < width; ++a) {
      if ((a - c) * (a - c) + (b - c) * (b - c) <= r2) {
        first = std::min(first, a);
        last = std::max(last, a);
      }
    }
    d.rows.push_back({first - shift, last - shift});
  }
  return d;
}

}  // namespace

void span(Bitmap& bitmap, int y, std::int64_t x0, std::int64_t x1, std::uint32_t pixel) {
  x0 = std::max<std::int64_t>(x0, 0);
  x1 = std::min<std::int64_t>(x1, bitmap.width());
  if (x0 >= x1) return;
  if (std::uint32_t* row = bitmap.row32_span(y, x0, x1)) std::fill(row + x0, row + x1, pixel);
}

void plot(Bitmap& bitmap, std::int64_t x, std::int64_t y, std::uint32_t pixel) {
  if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height()) return;
  bitmap.row32_span(static_cast<int>(y), x, x + 1)[x] = pixel;
}

void fill_box(Bitmap& bitmap, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom, std::uint32_t pixel) {
  std::int64_t y0 = std::max<std::int64_t>(top, 0);
  std::int64_t y1 = std::min<std::int64_t>(bottom, bitmap.height());
  for (std::int64_t y = y0; y < y1; ++y) span(bitmap, static_cast<int>(y), left, right, pixel);
}

namespace {

// Pixels plotted one after the other, written as runs: neighbours in one
// row and of one colour go out as one span.
class RunWriter {
 public:
  explicit RunWriter(Bitmap& bitmap) : bitmap_(bitmap) {}
  ~RunWriter() { flush(); }

  void plot(std::int64_t x, std::int64_t y, std::uint32_t pixel) {
    if (open_ && y == y_ && pixel == pixel_) {
      if (x == end_) {
        ++end_;
        return;
      }
      if (x == first_ - 1) {
        --first_;
        return;
      }
    }
    flush();
    open_ = true;
    y_ = y;
    first_ = x;
    end_ = x + 1;
    pixel_ = pixel;
  }

 private:
  void flush() {
    if (open_ && y_ >= 0 && y_ < bitmap_.height()) span(bitmap_, static_cast<int>(y_), first_, end_, pixel_);
    open_ = false;
  }

  Bitmap& bitmap_;
  bool open_ = false;
  std::int64_t y_ = 0, first_ = 0, end_ = 0;
  std::uint32_t pixel_ = 0;
};

}  // namespace

void thin_line(Bitmap& bitmap, Point a, Point b, ThinPen& pen) {
  LineWalk walk(a, b);
  std::int64_t steps = walk.major;  // the end pixel is left out
  std::int64_t first = 0, last = 0;
  if (steps == 0 || !walk.visible(bitmap, steps - 1, 1, first, last)) {
    pen.phase = static_cast<int>((pen.phase + steps) % 6);
    return;
  }
  RunWriter out(bitmap);
  walk.walk(first, last, [&](std::int64_t i, std::int64_t x, std::int64_t y) {
    if (!pen.dotted || (pen.phase + i) % 6 < 3) {
      out.plot(x, y, pen.color);
    } else if (pen.gap_color) {
      out.plot(x, y, *pen.gap_color);
    }
  });
  pen.phase = static_cast<int>((pen.phase + steps) % 6);
}

void stamp(Bitmap& bitmap, std::int64_t x, std::int64_t y, int width, std::uint32_t pixel) {
  const Disc& d = disc(width);
  std::int64_t top = y - (std::clamp(width, 1, 64) - 1) / 2;
  for (std::size_t r = 0; r < d.rows.size(); ++r) {
    std::int64_t row = top + static_cast<std::int64_t>(r);
    if (row < 0 || row >= bitmap.height()) continue;
    span(bitmap, static_cast<int>(row), x + d.rows[r].first, x + d.rows[r].second + 1, pixel);
  }
}

// One dot per pixel of the walk. Every row of a dot holds its centre
// column and the walk moves at most one pixel along each axis per step, so
// the dots that reach a row cover one unbroken run of it: each row is
// written once, from the leftmost to the rightmost column a dot reaches.
void wide_line(Bitmap& bitmap, Point a, Point b, int width, std::uint32_t pixel) {
  LineWalk walk(a, b);
  std::int64_t first = 0, last = 0;
  if (walk.major == 0) return;
  if (!walk.visible(bitmap, walk.major, width + 1, first, last)) return;
  const Disc& d = disc(width);
  const std::int64_t lift = (std::clamp(width, 1, 64) - 1) / 2;
  const auto dot_rows = static_cast<std::int64_t>(d.rows.size());
  auto y_at = [&](std::int64_t step) {
    return walk.x_major ? walk.origin_minor + walk.sign_minor * walk.minor_offset(step)
                        : walk.origin_major + walk.sign_major * step;
  };
  const std::int64_t top = std::max<std::int64_t>(std::min(y_at(first), y_at(last)) - lift, 0);
  const std::int64_t bottom =
      std::min<std::int64_t>(std::max(y_at(first), y_at(last)) - lift + dot_rows, bitmap.height());
  if (top >= bottom) return;
  constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
  std::vector<std::pair<std::int64_t, std::int64_t>> runs(static_cast<std::size_t>(bottom - top), {kNone, -kNone});
  walk.walk(first, last, [&](std::int64_t, std::int64_t x, std::int64_t y) {
    for (std::int64_t r = std::max(top - (y - lift), std::int64_t{0}); r < dot_rows && y - lift + r < bottom; ++r) {
      auto& run = runs[static_cast<std::size_t>(y - lift + r - top)];
      const auto& row = d.rows[static_cast<std::size_t>(r)];
      run.first = std::min(run.first, x + row.first);
      run.second = std::max(run.second, x + row.second + 1);
    }
  });
  for (std::int64_t y = top; y < bottom; ++y) {
    const auto& run = runs[static_cast<std::size_t>(y - top)];
    if (run.first < run.second) span(bitmap, static_cast<int>(y), run.first, run.second, pixel);
  }
}

EllipseRows::EllipseRows(const Rect& box, double grow) {
  double n = static_cast<double>(box.right) - box.left;
  double m = static_cast<double>(box.bottom) - box.top;
  if (n <= 0 || m <= 0) return;
  cx_ = box.left + (n - 1) / 2.0;
  cy_ = box.top + (m - 1) / 2.0;
  rx_ = n / 2.0 + grow;
  ry_ = m / 2.0 + grow;
  if (rx_ <= 0 || ry_ <= 0) return;
  empty_ = false;
  top_ = static_cast<int>(std::clamp(std::floor(cy_ - ry_), -2e9, 2e9));
  bottom_ = static_cast<int>(std::clamp(std::ceil(cy_ + ry_) + 1, -2e9, 2e9));
}

namespace {

// floor and ceil without a library call, exact for the values of ellipse
// rows: box corners are ints, so these stay far inside the 64-bit range.
double floor_near(double v) {
  double t = static_cast<double>(static_cast<std::int64_t>(v));
  return t > v ? t - 1 : t;
}

double ceil_near(double v) {
  double t = static_cast<double>(static_cast<std::int64_t>(v));
  return t < v ? t + 1 : t;
}

}  // namespace

std::optional<std::pair<int, int>> EllipseRows::row(int y) const {
  if (empty_) return std::nullopt;
  double t = (y - cy_) / ry_;
  if (t <= -1.0 || t >= 1.0) return std::nullopt;
  double half = rx_ * std::sqrt(1.0 - t * t);
  double first = ceil_near(cx_ - half - 1e-9);
  double last = floor_near(cx_ + half + 1e-9);
  if (first > last) return std::nullopt;
  return std::pair<int, int>{static_cast<int>(std::clamp(first, -1e9, 1e9)),
                             static_cast<int>(std::clamp(last, -1e9, 1e9))};
}

EllipseSpans::EllipseSpans(const EllipseRows& rows, int first, int end) : first_(first) {
  count_ = std::max(end - first, 0);
  Span* out = inline_.data();
  if (count_ > kInlineRows) {
    heap_.resize(static_cast<std::size_t>(count_));
    out = heap_.data();
  }
  for (int i = 0; i < count_; ++i) {
    auto span = rows.row(first + i);
    out[i] = span ? Span{span->first, span->second} : Span{1, 0};
  }
  spans_ = out;
}

std::optional<std::pair<int, int>> EllipseSpans::row(int y) const {
  std::int64_t i = std::int64_t{y} - first_;
  if (i < 0 || i >= count_) return std::nullopt;
  const Span& s = spans_[i];
  if (s.first > s.last) return std::nullopt;
  return std::pair<int, int>{s.first, s.last};
}

Rect normalized(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

}  // namespace platform::raster
