/*
 * Draws bubbles and deposit grains through a CanvasParticlePainter over a bitmap. Small ellipses
 * are stamped from cached run lists instead of being drawn by the canvas each time. A deposit's
 * grain layer is copied into a bitmap, the grains are drawn there, and the result is copied back
 * before the deposit settles. The settled layer is then painted onto the target canvas at the
 * corner of the deposit's area.
 */
#include "lab/render/particle_drawing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace lab {
namespace {

// Grains and bubbles are thousands of small ellipses of a few sizes on
// every frame. What Canvas::ellipse paints for a box of one size with a
// one-pixel pen does not depend on where the box is, so it is found once,
// by drawing it, and then stamped: per row, the runs of brush pixels and of
// pen pixels, relative to the box's top-left corner.
struct EllipseRun {
  // row is relative to the box's top edge, and first..end (end excluded) is relative to its left
  // edge. outline marks pen pixels rather than brush pixels.
  int row;
  int first;
  int end;
  bool outline;
};
using EllipseStamp = std::vector<EllipseRun>;

constexpr int kMaxStampSide = 64;
constexpr int kMaxStampCorner = 1 << 16;  // far-off boxes take the canvas's own path
constexpr int kStampMargin = 2;
constexpr platform::TColor kStampBrush = 0x00FF00;
constexpr platform::TColor kStampPen = 0x0000FF;

EllipseStamp make_stamp(int width, int height) {
  // The probe has a 2-pixel margin so that pen pixels at the box's edge are caught. The runs are
  // shifted back by the margin, and white runs are treated as background and dropped.
  platform::Bitmap probe(width + 2 * kStampMargin, height + 2 * kStampMargin);
  platform::Canvas& canvas = probe.canvas();
  canvas.pen().color = kStampPen;
  canvas.brush().set_color(kStampBrush);
  canvas.ellipse(kStampMargin, kStampMargin, kStampMargin + width, kStampMargin + height);
  EllipseStamp stamp;
  for (int y = 0; y < probe.height(); ++y) {
    for (int x = 0; x < probe.width();) {
      const platform::TColor colour = probe.pixel(x, y);
      int end = x + 1;
      while (end < probe.width() && probe.pixel(end, y) == colour) ++end;
      if (colour != platform::kWhite)
        stamp.push_back({y - kStampMargin, x - kStampMargin, end - kStampMargin, colour == kStampPen});
      x = end;
    }
  }
  return stamp;
}

const EllipseStamp* stamp_for(int left, int top, int right, int bottom) {
  const int width = right - left;
  const int height = bottom - top;
  if (width <= 0 || height <= 0 || width > kMaxStampSide || height > kMaxStampSide) return nullptr;
  if (std::abs(left) > kMaxStampCorner || std::abs(top) > kMaxStampCorner) return nullptr;
  thread_local std::unordered_map<int, EllipseStamp> stamps;
  // The key is unique for sides up to 64. Worked: a box 5 wide and 3 high keys 3 * 65 + 5 = 200.
  // The map is per thread, is never trimmed, and holds at most 64 x 64 stamps.
  const int key = height * (kMaxStampSide + 1) + width;
  auto found = stamps.find(key);
  if (found == stamps.end()) found = stamps.emplace(key, make_stamp(width, height)).first;
  return &found->second;
}

void stamp_ellipse(platform::Bitmap& bitmap, const EllipseStamp& stamp, int left, int top, platform::TColor brush,
                   platform::TColor pen) {
  const std::uint32_t brush_pixel = platform::to_pixel(brush);
  const std::uint32_t pen_pixel = platform::to_pixel(pen);
  for (const EllipseRun& run : stamp) {
    const int y = top + run.row;
    // Runs are clipped to the bitmap, so a stamp near or past its edges writes only the pixels
    // that lie inside.
    if (y < 0 || y >= bitmap.height()) continue;
    const int from = std::max(left + run.first, 0);
    const int to = std::min(left + run.end, bitmap.width());
    if (from >= to) continue;
    std::uint32_t* row = bitmap.row32_span(y, from, to);
    std::fill(row + from, row + to, run.outline ? pen_pixel : brush_pixel);
  }
}

}  // namespace

void CanvasParticlePainter::set_pen_color(int colour) { bitmap_.canvas().pen().color = colour; }

void CanvasParticlePainter::set_pixel(int x, int y, int colour) { bitmap_.canvas().set_pixel(x, y, colour); }

void CanvasParticlePainter::ellipse(int left, int top, int right, int bottom, int fill) {
  platform::Canvas& canvas = bitmap_.canvas();
  // The brush is set on the canvas on both paths, so the canvas state after the call does not
  // depend on which path ran. A pen wider than one pixel always takes the canvas's own ellipse.
  canvas.brush().set_color(fill);
  const EllipseStamp* stamp = canvas.pen().width <= 1 ? stamp_for(left, top, right, bottom) : nullptr;
  if (stamp) {
    stamp_ellipse(bitmap_, *stamp, left, top, fill, canvas.pen().color);
  } else {
    canvas.ellipse(left, top, right, bottom);
  }
}

void draw_buble(TBuble& bubbles, platform::Bitmap& picture) {
  CanvasParticlePainter painter(picture);
  bubbles.draw(painter);
}

platform::Bitmap layer_bitmap(const PixelLayer& layer) {
  platform::Bitmap bitmap(layer.width(), layer.height());
  for (int y = 0; y < layer.height(); ++y) {
    const std::uint32_t* from = layer.row(y);
    std::uint32_t* to = bitmap.row32(y);
    // Rows where either side has no pixels are skipped and stay as the new bitmap made them.
    if (from && to) std::copy_n(from, layer.width(), to);
  }
  return bitmap;
}

void copy_into_layer(const platform::Bitmap& bitmap, PixelLayer& layer) {
  // Only the overlap of the two sizes is copied.
  const int w = std::min(bitmap.width(), layer.width());
  const int h = std::min(bitmap.height(), layer.height());
  for (int y = 0; y < h; ++y) std::copy_n(bitmap.row32(y), w, layer.row(y));
}

void paint_settled_layer(const TDeposit& deposit, platform::Canvas& canvas) {
  paint_layer(deposit.settled_layer(), canvas, deposit.area().left, deposit.area().top);
}

void paint_layer(const PixelLayer& layer, platform::Canvas& canvas, int left, int top) {
  canvas.draw_pixels(left, top, layer.width(), layer.height(), layer.row(0));
}

void draw_grain_layer(TDeposit& deposit) {
  platform::Bitmap grains = layer_bitmap(deposit.grain_layer());
  CanvasParticlePainter painter(grains);
  // Grains are drawn into the copy of the layer and written back afterwards, so they land in the
  // deposit's own grain layer.
  deposit.draw_grains(painter);
  copy_into_layer(grains, deposit.grain_layer());
}

void draw_deposit_grains(TDeposit& deposit, int run_state, double seconds) {
  draw_grain_layer(deposit);
  deposit.settle(run_state, seconds);
}

void draw_deposit(TDeposit& deposit, platform::Canvas& canvas, int run_state, double seconds) {
  // Grains are drawn before settling, and the settled layer is painted last, so the canvas shows
  // the layer as it stands after this step's settle.
  draw_deposit_grains(deposit, run_state, seconds);
  paint_settled_layer(deposit, canvas);
}

}  // namespace lab
