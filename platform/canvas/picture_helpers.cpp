// Composing, tinting and turning pictures (the scaling lives in
// picture_scale.cpp).

#include "platform/canvas/picture_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/canvas/pixel_mix.h"
#include "platform/canvas/plain_mix.h"

// No fused multiply-add, so every compiler gives the same pixels (GCC takes
// -ffp-contract=off from the build instead of this pragma).
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace platform {

namespace {

using pixel_mix::blend;

// Where a picture placed with its top-left corner at (dx, dy) of a
// background lies over it: picture columns [first_col, end_col) and rows
// [first_row, end_row), clipped once so that the loops run on plain row
// pointers.
struct Overlap {
  Overlap(int dx, int dy, const Bitmap& background, const Bitmap& picture)
      : first_col(std::max<std::int64_t>(0, -std::int64_t{dx})),
        end_col(std::min<std::int64_t>(picture.width(), std::int64_t{background.width()} - dx)),
        first_row(std::max<std::int64_t>(0, -std::int64_t{dy})),
        end_row(std::min<std::int64_t>(picture.height(), std::int64_t{background.height()} - dy)) {}
  std::int64_t first_col, end_col, first_row, end_row;
};

// Replaces every picture pixel that has a background pixel at
// (column + dx, row + dy) by mix(background pixel, picture pixel), row by
// row from the top and left to right (the two may be the same bitmap).
template <class Mix>
void compose_each(int dx, int dy, const Bitmap& background, Bitmap& picture, Mix mix) {
  const Overlap o(dx, dy, background, picture);
  for (std::int64_t r = o.first_row; r < o.end_row; ++r) {
    const std::uint32_t* back = background.row32(static_cast<int>(r + dy)) + (o.first_col + dx);
    std::uint32_t* pic = picture.row32(static_cast<int>(r)) + o.first_col;
    for (std::int64_t n = o.end_col - o.first_col; n > 0; --n, ++back, ++pic) *pic = mix(*back, *pic);
  }
}

// The same mix written into the background instead (the two must not be
// the same bitmap). Every mix keeps the picture's pixel over white, so
// where the background row still holds the white it was cleared to (most of
// the bench behind a vessel) the picture's row is copied, and only from its
// first pixel other than that white to its last: the white margins write
// nothing new, and a bench cleared between frames then clears less.
template <class Mix>
void compose_each_onto(int dx, int dy, Bitmap& background, const Bitmap& picture, Mix mix) {
  const Overlap o(dx, dy, background, picture);
  const std::uint32_t white = to_pixel(kWhite);
  const std::int64_t first = o.first_col + dx, end = o.end_col + dx;
  if (first >= end) return;
  // The box a drawing reports is the whole picture whatever lay beneath it:
  // a part drawn again over pixels no longer white must land in the same box.
  if (o.first_row < o.end_row) {
    background.widen_written_box_only(static_cast<int>(o.first_row + dy), first, end);
    background.widen_written_box_only(static_cast<int>(o.end_row - 1 + dy), first, end);
  }
  for (std::int64_t r = o.first_row; r < o.end_row; ++r) {
    const int y = static_cast<int>(r + dy);
    const std::uint32_t* pic = picture.row32(static_cast<int>(r)) + o.first_col;
    if (background.still_cleared_to(white, y, first, end)) {
      std::int64_t lo = 0, hi = end - first;
      while (lo < hi && pic[lo] == white) ++lo;
      while (hi > lo && pic[hi - 1] == white) --hi;
      if (lo < hi) std::copy(pic + lo, pic + hi, background.row32_span(y, first + lo, first + hi) + first + lo);
      continue;
    }
    std::uint32_t* back = background.row32_span(y, first, end) + first;
    for (std::int64_t n = end - first; n > 0; --n, ++back, ++pic) *back = mix(*back, *pic);
  }
}

// compose_bitmap's mix at factor 0.5, the see-through glass of every
// apparatus picture: trunc(b * 0.5 + p * 0.5), exact in doubles, is the
// channel average rounded down, worked out here on whole numbers for all
// three channels at once and without branches, so that the loop runs on
// several pixels at a time.
struct HalfMix {
  std::uint32_t operator()(std::uint32_t b, std::uint32_t p) const {
    const std::uint32_t average = kSpareByte | (((b & p) + (((b ^ p) & 0x00FEFEFEu) >> 1)) & 0x00FFFFFFu);
    const std::uint32_t over_white_picture = is_white_pixel(p) ? b : average;
    return is_white_pixel(b) ? p : over_white_picture;
  }
};

// How far a background of the given red lets the picture through:
// min(1, 1.65 - 0.00392 * red), worked out once for every red.
const std::array<double, 256>& shade_by_red() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (std::uint32_t red = 0; red < 256; ++red) {
      double e = 1.0 - 0.00392 * red + 0.65;
      t[red] = e > 1.0 ? 1.0 : e;
    }
    return t;
  }();
  return table;
}

// The nearest whole number, halves rounded up. A cast of value + 0.5 would
// do the same only for values from -0.5 up: it rounds toward zero, so a
// turned-back pixel centre just left of or above the source would take the
// source's edge pixel instead of none.
int round_half_up(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

int compose_bitmap(int dx, int dy, const Bitmap& background, Bitmap& picture, double factor) {
  if (factor == 0.5)
    compose_each(dx, dy, background, picture, HalfMix());
  else
    compose_each(dx, dy, background, picture, PlainMix(factor));
  return 0;
}

void compose_onto(Bitmap& background, int x, int y, const Bitmap& picture, double factor) {
  Bitmap copy;
  const Bitmap& from = apart_from(background, picture, copy);
  if (factor == 0.5)
    compose_each_onto(x, y, background, from, HalfMix());
  else
    compose_each_onto(x, y, background, from, PlainMix(factor));
}

int compose_bitmap_shaded(int dx, int dy, const Bitmap& background, Bitmap& picture,
                          double factor) {
  const std::array<double, 256>& shade = shade_by_red();
  compose_each(dx, dy, background, picture, [factor, &shade](std::uint32_t b, std::uint32_t p) {
    if (is_white_pixel(p)) return b;
    double w = factor * shade[pixel_mix::channel(b, 16)];
    // Weight 1 (dark backgrounds at factor 1) gives b * 0 + p * 1: p exactly.
    if (w == 1.0) return p | kSpareByte;
    return blend(b, p, 1 - w, w);
  });
  return 0;
}

int tint_bitmap(Bitmap& bitmap, TColor color, double factor) {
  const std::uint32_t tint = to_pixel(color);
  const PlainMix mix(factor);
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint32_t* row = bitmap.row32(y);
    for (int x = 0; x < bitmap.width(); ++x) {
      if (!is_white_pixel(row[x])) row[x] = mix.blended(tint, row[x]);
    }
  }
  return 0;
}

void rotate_bitmap(const Bitmap& source, Bitmap& target, double degrees) {
  if (!std::isfinite(degrees)) degrees = 0;
  Bitmap copy;
  const Bitmap& from = apart_from(target, source, copy);
  int w = from.width(), h = from.height();
  target.canvas().pen().color = kWhite;
  if (w == 0 || h == 0) {
    target.set_size(0, 0);
    return;
  }
  double theta = -degrees * std::numbers::pi / 180;
  double c = std::cos(theta), s = std::sin(theta);
  // The four corner pixel centres, turned; opposite corners are i and i + 2.
  double hx = (w - 1) / 2.0, hy = (h - 1) / 2.0;
  double corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  double turned[4][2];
  for (int i = 0; i < 4; ++i) {
    turned[i][0] = c * corners[i][0] + s * corners[i][1];
    turned[i][1] = -s * corners[i][0] + c * corners[i][1];
  }
  double span_x = std::max(std::abs(turned[0][0] - turned[2][0]), std::abs(turned[1][0] - turned[3][0]));
  double span_y = std::max(std::abs(turned[0][1] - turned[2][1]), std::abs(turned[1][1] - turned[3][1]));
  if (!target.set_size(round_half_up(span_x), round_half_up(span_y))) return;
  target.fill(kWhite);
  int tw = target.width(), th = target.height();
  int shift_x = static_cast<int>(tw * 0.5) - static_cast<int>(w * 0.5);
  int shift_y = static_cast<int>(th * 0.5) - static_cast<int>(h * 0.5);
  double cx = (tw - 1) / 2.0, cy = (th - 1) / 2.0;
  for (int i = 0; i < th; ++i) {
    std::uint32_t* out = target.row32(i);
    for (int j = 0; j < tw; ++j) {
      int sx = round_half_up(c * (j - cx) + s * (i - cy) + cx) - shift_x;
      int sy = round_half_up(-s * (j - cx) + c * (i - cy) + cy) - shift_y;
      if (sx >= 0 && sx < w && sy >= 0 && sy < h) out[j] = from.row32(sy)[sx];
    }
  }
}

double* max_double(double* a, double* b) { return *a > *b ? a : b; }

}  // namespace platform
