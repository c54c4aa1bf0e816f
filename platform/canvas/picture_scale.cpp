// Bilinear scaling of pictures by the bench zoom: scale_bitmap and
// scale_bitmap_xy. Runs for every zoomed picture of every redraw, so the
// sample positions and weights are worked out once per column and per row,
// and a pixel is only blended when its weights actually mix neighbours.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/canvas/picture_helpers.h"
#include "platform/canvas/pixel_mix.h"

// No fused multiply-add, so every compiler gives the same pixels (GCC takes
// -ffp-contract=off from the build instead of this pragma).
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace platform {

namespace {

// Sample positions along one axis. Target column (or row) i lies between
// source columns first[i] and second[i]; each gets the weight of its
// distance to the other. From `inner` on, positions whose second column lies
// outside the source copy the first pixel instead of blending (with the
// positions rising, these are exactly the ones from `inner` on; `edge` keeps
// the check per position anyway).
struct Taps {
  std::vector<int> first;
  std::vector<int> second;
  std::vector<double> first_weight;   // second - position
  std::vector<double> second_weight;  // position - first
  std::vector<bool> edge;
  std::size_t inner = 0;  // positions before this one all blend
};

// The position is i / factor in single precision, as the callers pass the
// zoom.
Taps taps(int count, float factor, int source_size) {
  const auto n = static_cast<std::size_t>(count);
  Taps t{std::vector<int>(n), std::vector<int>(n), std::vector<double>(n), std::vector<double>(n),
         std::vector<bool>(n), n};
  for (std::size_t i = 0; i < n; ++i) {
    float at = static_cast<float>(i) / factor;
    int first = static_cast<int>(at);
    int second = static_cast<int>(static_cast<double>(at) + 1.0);
    if (first > source_size - 1) first = source_size - 1;  // rounding at the far edge
    t.first[i] = first;
    t.second[i] = second;
    t.first_weight[i] = second - static_cast<double>(at);
    t.second_weight[i] = at - static_cast<double>(first);
    t.edge[i] = second > source_size - 1;
    if (t.edge[i] && t.inner == n) t.inner = i;
  }
  return t;
}

// The four source pixels of each blended target column of one row, laid
// out side by side so that the blend runs over plain arrays.
struct Neighbours {
  std::vector<std::uint32_t> top_first, top_second, bottom_first, bottom_second;

  void gather(const Taps& columns, std::size_t begin, std::size_t end, const std::uint32_t* top,
              const std::uint32_t* bottom) {
    const std::size_t n = end - begin;
    for (auto* v : {&top_first, &top_second, &bottom_first, &bottom_second}) {
      if (v->size() < n) v->resize(n);
    }
    for (std::size_t i = 0; i < n; ++i) {
      const auto f = static_cast<std::size_t>(columns.first[begin + i]);
      const auto s = static_cast<std::size_t>(columns.second[begin + i]);
      top_first[i] = top[f];
      top_second[i] = top[s];
      bottom_first[i] = bottom[f];
      bottom_second[i] = bottom[s];
    }
  }
};

// One channel of the four neighbours mixed with weights w00 (top left), w10
// (top right), w01 (bottom left) and w11; the sum runs in this fixed order
// and becomes a byte as pixel_mix::to_channel makes it (truncated, clamped,
// NaN as 0). Signed integers and selects instead of branches let the
// compiler do several pixels at once.
inline std::uint32_t mixed(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, double w00,
                           double w10, double w01, double w11, int shift) {
  auto at = [shift](std::uint32_t p) { return static_cast<int>((p >> shift) & 0xFF); };
  const double sum = at(p00) * w00 + at(p10) * w10 + at(p01) * w01 + at(p11) * w11;
  const double clamped = sum >= 0.0 ? (sum < 255.0 ? sum : 255.0) : 0.0;
  return static_cast<std::uint32_t>(static_cast<int>(clamped)) << shift;
}

// Target columns [begin, end) of a row whose rows `top` and `bottom` both lie
// in the source and whose columns all blend. An exact position (weights 1, 0,
// 0, 0) needs no case of its own: the sum is then the top-left channel.
void blend_span(const Taps& rows, std::size_t y, const Taps& columns, std::size_t begin, std::size_t end,
                const Neighbours& n, std::uint32_t* out) {
  const double row_first = rows.first_weight[y];
  const double row_second = rows.second_weight[y];
  const double* col_first = columns.first_weight.data() + begin;
  const double* col_second = columns.second_weight.data() + begin;
  const std::uint32_t* p00 = n.top_first.data();
  const std::uint32_t* p10 = n.top_second.data();
  const std::uint32_t* p01 = n.bottom_first.data();
  const std::uint32_t* p11 = n.bottom_second.data();
  for (std::size_t i = 0; i < end - begin; ++i) {
    const double w00 = row_first * col_first[i];
    const double w10 = row_first * col_second[i];
    const double w01 = col_first[i] * row_second;
    const double w11 = col_second[i] * row_second;
    out[begin + i] = kSpareByte | mixed(p00[i], p10[i], p01[i], p11[i], w00, w10, w01, w11, 16) |
                     mixed(p00[i], p10[i], p01[i], p11[i], w00, w10, w01, w11, 8) |
                     mixed(p00[i], p10[i], p01[i], p11[i], w00, w10, w01, w11, 0);
  }
}

// Target pixels [begin, end) of row y.
void scale_span(const Bitmap& source, const Taps& rows, const Taps& columns, int y, std::size_t begin,
                std::size_t end, Neighbours& scratch, std::uint32_t* out) {
  const auto row = static_cast<std::size_t>(y);
  const std::uint32_t* top = source.row32(rows.first[row]);
  const std::size_t inner = rows.edge[row] ? begin : std::clamp(columns.inner, begin, end);
  if (inner > begin) {
    scratch.gather(columns, begin, inner, top, source.row32(rows.second[row]));
    blend_span(rows, row, columns, begin, inner, scratch, out);
  }
  for (std::size_t x = inner; x < end; ++x) {
    // Rows or columns at the far edge copy the nearest pixel; a column
    // after `inner` that still blends goes through the same blend.
    if (rows.edge[row] || columns.edge[x]) {
      out[x] = top[columns.first[x]];
    } else {
      scratch.gather(columns, x, x + 1, top, source.row32(rows.second[row]));
      blend_span(rows, row, columns, x, x + 1, scratch, out);
    }
  }
}

// Bilinear scale of source into target, already sized; pixels whose right
// or lower neighbour lies outside the source copy the nearest pixel.
void scale_pixels(const Bitmap& source, Bitmap& target, float factor_x, float factor_y) {
  const Taps columns = taps(target.width(), factor_x, source.width());
  const Taps rows = taps(target.height(), factor_y, source.height());
  Neighbours scratch;
  for (int y = 0; y < target.height(); ++y) {
    scale_span(source, rows, columns, y, 0, columns.first.size(), scratch, target.row32(y));
  }
}

// Sets the target's pen and brush white, solid, the way the drawers'
// canvas would.
void whiten_tools(Bitmap& target) {
  target.canvas().pen().color = kWhite;
  target.canvas().brush().set_color(kWhite);
}

// Sizes the target and whitens its tools. Its pixels are left to the
// scaling, which writes every one of them.
bool prepare_target(Bitmap& target, double width, double height) {
  if (!(width >= 0 && height >= 0 && width <= Bitmap::kMaxSide && height <= Bitmap::kMaxSide)) {
    return false;
  }
  if (!target.set_size(static_cast<int>(width), static_cast<int>(height))) return false;
  whiten_tools(target);
  return true;
}

int scale_into(const Bitmap& source, Bitmap& target, float factor_x, float factor_y) {
  Bitmap copy;
  const Bitmap& from = apart_from(target, source, copy);
  double width = static_cast<double>(factor_x) * from.width();
  double height = static_cast<double>(factor_y) * from.height();
  if (!prepare_target(target, width, height)) return 1;
  scale_pixels(from, target, factor_x, factor_y);
  return 0;
}

// The columns of one source row that differ between two pictures,
// [low, high]; empty when low > high.
struct Changed {
  int low = 0;
  int high = -1;
  bool empty() const { return low > high; }
  Changed joined(const Changed& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(low, other.low), std::max(high, other.high)};
  }
  bool holds(int column) const { return column >= low && column <= high; }
};

std::vector<Changed> changed_columns(const Bitmap& before, const Bitmap& after) {
  std::vector<Changed> out(static_cast<std::size_t>(after.height()));
  const int w = after.width();
  for (int y = 0; y < after.height(); ++y) {
    const std::uint32_t* a = before.row32(y);
    const std::uint32_t* b = after.row32(y);
    int low = 0;
    while (low < w && a[low] == b[low]) ++low;
    if (low == w) continue;
    int high = w - 1;
    while (a[high] == b[high]) --high;
    out[static_cast<std::size_t>(y)] = {low, high};
  }
  return out;
}

// The source columns target row `row` reads at column x.
bool reads_changed(const Taps& rows, std::size_t row, const Taps& columns, std::size_t x, const Changed& changed) {
  if (changed.holds(columns.first[x])) return true;
  return !rows.edge[row] && !columns.edge[x] && changed.holds(columns.second[x]);
}

// Target row y again where it reads a changed source pixel: the first to
// the last such column (those between read nothing new and come out as
// they were).
void rescale_row(const Bitmap& source, const Taps& rows, const Taps& columns, int y, const Changed& changed,
                 Neighbours& scratch, std::uint32_t* out) {
  const auto row = static_cast<std::size_t>(y);
  const std::size_t width = columns.first.size();
  std::size_t begin = 0;
  while (begin < width && !reads_changed(rows, row, columns, begin, changed)) ++begin;
  if (begin == width) return;
  std::size_t end = width;
  while (!reads_changed(rows, row, columns, end - 1, changed)) --end;
  scale_span(source, rows, columns, y, begin, end, scratch, out);
}

}  // namespace

int scale_bitmap(const Bitmap& source, Bitmap& target, float factor) {
  if (!(factor > 0.1f && factor <= 4.0f)) return 1;
  return scale_into(source, target, factor, factor);
}

int rescale_bitmap(const Bitmap& before, const Bitmap& source, Bitmap& target, float factor) {
  const bool same_size = before.width() == source.width() && before.height() == source.height() &&
                         target.width() == static_cast<int>(static_cast<double>(factor) * source.width()) &&
                         target.height() == static_cast<int>(static_cast<double>(factor) * source.height());
  const bool apart = &source != &target && &before != &target;
  if (!(factor > 0.1f && factor <= 4.0f) || !same_size || !apart) return scale_bitmap(source, target, factor);
  whiten_tools(target);
  const std::vector<Changed> changed = changed_columns(before, source);
  const Taps columns = taps(target.width(), factor, source.width());
  const Taps rows = taps(target.height(), factor, source.height());
  Neighbours scratch;
  for (int y = 0; y < target.height(); ++y) {
    const auto row = static_cast<std::size_t>(y);
    Changed read = changed[static_cast<std::size_t>(rows.first[row])];
    if (!rows.edge[row]) read = read.joined(changed[static_cast<std::size_t>(rows.second[row])]);
    if (!read.empty()) rescale_row(source, rows, columns, y, read, scratch, target.row32(y));
  }
  return 0;
}

int scale_bitmap_xy(const Bitmap& source, Bitmap& target, float factor_x, float factor_y) {
  if (!(std::isfinite(factor_x) && std::isfinite(factor_y) && factor_x > 0 && factor_y > 0)) return 0;
  scale_into(source, target, factor_x, factor_y);
  return 0;
}

}  // namespace platform
