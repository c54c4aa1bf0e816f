// Bilinear scaling of pictures by the bench zoom: scale_bitmap and
// scale_bitmap_xy. Runs for every zoomed picture of every redraw, so the
// sample positions and weights are worked out once per column and per row,
// and a pixel is only blended when its weights actually mix neighbours.

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/canvas/picture_helpers.h"
#include "platform/canvas/pixel_mix.h"

#pragma STDC FP_CONTRACT OFF

namespace platform {

namespace {

using pixel_mix::channel;
using pixel_mix::to_channel;

// Per target column (or row): the sample position lies between source
// columns `first` and `second`; each gets the weight of its distance to the
// other. `edge` when `second` lies outside the source: such pixels copy the
// first one instead of blending.
struct Tap {
  int first;
  int second;
  double first_weight;   // second - position
  double second_weight;  // position - first
  bool edge;
  // The position sits exactly on `first`: blending gives that pixel alone.
  bool exact() const { return first_weight == 1.0 && second_weight == 0.0; }
};

// The position is i / factor in single precision, as the callers pass the
// zoom.
std::vector<Tap> taps(int count, float factor, int source_size) {
  std::vector<Tap> out(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    float at = static_cast<float>(i) / factor;
    int first = static_cast<int>(at);
    int second = static_cast<int>(static_cast<double>(at) + 1.0);
    if (first > source_size - 1) first = source_size - 1;  // rounding at the far edge
    out[static_cast<std::size_t>(i)] = {first, second, second - static_cast<double>(at),
                                        at - static_cast<double>(first), second > source_size - 1};
  }
  return out;
}

// The four neighbours mixed with weights w00 (top left), w10 (top right),
// w01 (bottom left) and w11; the sum runs in this order so that it rounds
// the same however the caller got here.
std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                       double w00, double w10, double w01, double w11) {
  auto mixed = [&](int shift) {
    double sum = channel(p00, shift) * w00 + channel(p10, shift) * w10 + channel(p01, shift) * w01 +
                 channel(p11, shift) * w11;
    return to_channel(sum) << shift;
  };
  return kSpareByte | mixed(16) | mixed(8) | mixed(0);
}

// One target row whose rows `top` and `bottom` both lie in the source.
void blend_row(const Tap& row, const std::uint32_t* top, const std::uint32_t* bottom,
               std::span<const Tap> columns, std::uint32_t* out) {
  const bool exact_row = row.exact();
  for (const Tap& col : columns) {
    if (col.edge) {
      *out++ = top[col.first];
    } else if (exact_row && col.exact()) {
      // Weights 1, 0, 0, 0: the sum is the top-left channel exactly.
      *out++ = top[col.first] | kSpareByte;
    } else {
      *out++ = bilinear(top[col.first], top[col.second], bottom[col.first], bottom[col.second],
                        row.first_weight * col.first_weight, row.first_weight * col.second_weight,
                        col.first_weight * row.second_weight, col.second_weight * row.second_weight);
    }
  }
}

// Bilinear scale of source into target, already sized; pixels whose right
// or lower neighbour lies outside the source copy the nearest pixel.
void scale_pixels(const Bitmap& source, Bitmap& target, float factor_x, float factor_y) {
  int h = source.height();
  std::vector<Tap> columns = taps(target.width(), factor_x, source.width());
  std::vector<Tap> rows = taps(target.height(), factor_y, h);
  for (int y = 0; y < target.height(); ++y) {
    const Tap& row = rows[static_cast<std::size_t>(y)];
    std::uint32_t* out = target.row32(y);
    const std::uint32_t* top = source.row32(row.first);
    if (row.edge) {
      for (const Tap& col : columns) *out++ = top[col.first];
    } else {
      blend_row(row, top, source.row32(row.second), columns, out);
    }
  }
}

// Sizes the target and fills it white the way the drawers' canvas would:
// pen and brush white, solid.
bool prepare_target(Bitmap& target, double width, double height) {
  if (!(width >= 0 && height >= 0 && width <= Bitmap::kMaxSide && height <= Bitmap::kMaxSide)) {
    return false;
  }
  if (!target.set_size(static_cast<int>(width), static_cast<int>(height))) return false;
  target.canvas().pen().color = kWhite;
  target.canvas().brush().set_color(kWhite);
  target.fill(kWhite);
  return true;
}

int scale_into(const Bitmap& source, Bitmap& target, float factor_x, float factor_y) {
  Bitmap copy;
  const Bitmap* from = &source;
  if (&source == &target) {
    copy = source;
    from = &copy;
  }
  double width = static_cast<double>(factor_x) * from->width();
  double height = static_cast<double>(factor_y) * from->height();
  if (!prepare_target(target, width, height)) return 1;
  scale_pixels(*from, target, factor_x, factor_y);
  return 0;
}

}  // namespace

int scale_bitmap(const Bitmap& source, Bitmap& target, float factor) {
  if (!(factor > 0.1f && factor <= 4.0f)) return 1;
  return scale_into(source, target, factor, factor);
}

int scale_bitmap_xy(const Bitmap& source, Bitmap& target, float factor_x, float factor_y) {
  if (!(std::isfinite(factor_x) && std::isfinite(factor_y) && factor_x > 0 && factor_y > 0)) return 0;
  scale_into(source, target, factor_x, factor_y);
  return 0;
}

}  // namespace platform
