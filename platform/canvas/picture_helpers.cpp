#include "platform/canvas/picture_helpers.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

namespace {

// A computed channel as a byte: truncated, clamped to 0..255, NaN as 0.
std::uint32_t to_channel(double value) {
  if (!(value >= 0.0)) return 0;
  if (value >= 255.0) return 255;
  return static_cast<std::uint32_t>(value);
}

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

template <class Mix>
std::uint32_t mix_channels(std::uint32_t a, std::uint32_t b, Mix mix) {
  return kSpareByte | (to_channel(mix(channel(a, 16), channel(b, 16))) << 16) |
         (to_channel(mix(channel(a, 8), channel(b, 8))) << 8) |
         to_channel(mix(channel(a, 0), channel(b, 0)));
}

// Per target column (or row): the sample position and its two neighbours.
struct Sample {
  float at;
  int first;
  int second;
};

std::vector<Sample> samples(int count, float factor, int source_size) {
  std::vector<Sample> out(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    float at = static_cast<float>(i) / factor;
    int first = static_cast<int>(at);
    int second = static_cast<int>(static_cast<double>(at) + 1.0);
    if (first > source_size - 1) first = source_size - 1;  // rounding at the far edge
    out[static_cast<std::size_t>(i)] = {at, first, second};
  }
  return out;
}

// Bilinear scale of source into target, already sized; pixels whose right
// or lower neighbour lies outside the source copy the nearest pixel.
void scale_pixels(const Bitmap& source, Bitmap& target, float factor_x, float factor_y) {
  int w = source.width(), h = source.height();
  std::vector<Sample> cols = samples(target.width(), factor_x, w);
  std::vector<Sample> rows = samples(target.height(), factor_y, h);
  for (int y = 0; y < target.height(); ++y) {
    const Sample& sy = rows[static_cast<std::size_t>(y)];
    std::uint32_t* out = target.row32(y);
    const std::uint32_t* top = source.row32(sy.first);
    const std::uint32_t* bottom = sy.second > h - 1 ? nullptr : source.row32(sy.second);
    for (int x = 0; x < target.width(); ++x) {
      const Sample& sx = cols[static_cast<std::size_t>(x)];
      if (!bottom || sx.second > w - 1) {
        out[x] = top[sx.first];
        continue;
      }
      double wy1 = sy.second - static_cast<double>(sy.at), wy0 = sy.at - static_cast<double>(sy.first);
      double wx1 = sx.second - static_cast<double>(sx.at), wx0 = sx.at - static_cast<double>(sx.first);
      double w00 = wy1 * wx1, w10 = wy1 * wx0, w01 = wx1 * wy0, w11 = wx0 * wy0;
      std::uint32_t p00 = top[sx.first], p10 = top[sx.second];
      std::uint32_t p01 = bottom[sx.first], p11 = bottom[sx.second];
      std::uint32_t result = kSpareByte;
      for (int shift : {16, 8, 0}) {
        double sum = channel(p00, shift) * w00 + channel(p10, shift) * w10 +
                     channel(p01, shift) * w01 + channel(p11, shift) * w11;
        result |= to_channel(sum) << shift;
      }
      out[x] = result;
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

namespace {

template <class Mix>
void compose_each(int dx, int dy, const Bitmap& background, Bitmap& picture, Mix mix) {
  for (int r = 0; r < picture.height(); ++r) {
    const std::uint32_t* back = background.row32(r + dy);
    if (!back) continue;
    std::uint32_t* pic = picture.row32(r);
    for (int c = 0; c < picture.width(); ++c) {
      std::int64_t bx = std::int64_t{c} + dx;
      if (bx < 0 || bx >= background.width()) continue;
      pic[c] = mix(back[bx], pic[c]);
    }
  }
}

}  // namespace

int compose_bitmap(int dx, int dy, const Bitmap& background, Bitmap& picture, double factor) {
  compose_each(dx, dy, background, picture, [factor](std::uint32_t b, std::uint32_t p) {
    if (is_white_pixel(b)) return p;
    if (is_white_pixel(p)) return b;
    return mix_channels(b, p, [factor](double bc, double pc) {
      return bc * (1 - factor) + pc * factor;
    });
  });
  return 0;
}

int compose_bitmap_shaded(int dx, int dy, const Bitmap& background, Bitmap& picture,
                          double factor) {
  compose_each(dx, dy, background, picture, [factor](std::uint32_t b, std::uint32_t p) {
    if (is_white_pixel(p)) return b;
    double e = 1.0 - 0.00392 * channel(b, 16) + 0.65;
    if (e > 1.0) e = 1.0;
    double w = factor * e;
    return mix_channels(b, p, [w](double bc, double pc) { return bc * (1 - w) + pc * w; });
  });
  return 0;
}

int tint_bitmap(Bitmap& bitmap, TColor color, double factor) {
  std::uint32_t tint = to_pixel(color);
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint32_t* row = bitmap.row32(y);
    for (int x = 0; x < bitmap.width(); ++x) {
      if (is_white_pixel(row[x])) continue;
      row[x] = mix_channels(tint, row[x], [factor](double cc, double pc) {
        return cc * (1 - factor) + pc * factor;
      });
    }
  }
  return 0;
}

void rotate_bitmap(const Bitmap& source, Bitmap& target, double degrees) {
  if (!std::isfinite(degrees)) degrees = 0;
  Bitmap copy;
  const Bitmap* from = &source;
  if (&source == &target) {
    copy = source;
    from = &copy;
  }
  int w = from->width(), h = from->height();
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
  if (!target.set_size(static_cast<int>(span_x + 0.5), static_cast<int>(span_y + 0.5))) return;
  target.fill(kWhite);
  int tw = target.width(), th = target.height();
  int shift_x = static_cast<int>(tw * 0.5) - static_cast<int>(w * 0.5);
  int shift_y = static_cast<int>(th * 0.5) - static_cast<int>(h * 0.5);
  double cx = (tw - 1) / 2.0, cy = (th - 1) / 2.0;
  for (int i = 0; i < th; ++i) {
    std::uint32_t* out = target.row32(i);
    for (int j = 0; j < tw; ++j) {
      int sx = static_cast<int>(c * (j - cx) + s * (i - cy) + cx + 0.5) - shift_x;
      int sy = static_cast<int>(-s * (j - cx) + c * (i - cy) + cy + 0.5) - shift_y;
      if (sx >= 0 && sx < w && sy >= 0 && sy < h) out[j] = from->row32(sy)[sx];
    }
  }
}

double* max_double(double* a, double* b) { return *a > *b ? a : b; }

}  // namespace platform
