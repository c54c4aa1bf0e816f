#include "lab/render/particle_drawing.h"

#include <algorithm>

namespace lab {

void CanvasParticlePainter::set_pen_color(int colour) { canvas_.pen().color = colour; }

void CanvasParticlePainter::set_pixel(int x, int y, int colour) { canvas_.set_pixel(x, y, colour); }

void CanvasParticlePainter::ellipse(int left, int top, int right, int bottom, int fill) {
  canvas_.brush().set_color(fill);
  canvas_.ellipse(left, top, right, bottom);
}

void draw_buble(TBuble& bubbles, platform::Canvas& canvas) {
  CanvasParticlePainter painter(canvas);
  bubbles.draw(painter);
}

platform::Bitmap layer_bitmap(const PixelLayer& layer) {
  platform::Bitmap bitmap(layer.width(), layer.height());
  for (int y = 0; y < layer.height(); ++y) {
    const std::uint32_t* from = layer.row(y);
    std::uint32_t* to = bitmap.row32(y);
    if (from && to) std::copy_n(from, layer.width(), to);
  }
  return bitmap;
}

void copy_into_layer(const platform::Bitmap& bitmap, PixelLayer& layer) {
  const int w = std::min(bitmap.width(), layer.width());
  const int h = std::min(bitmap.height(), layer.height());
  for (int y = 0; y < h; ++y) std::copy_n(bitmap.row32(y), w, layer.row(y));
}

void paint_settled_layer(const TDeposit& deposit, platform::Canvas& canvas) {
  platform::Bitmap settled = layer_bitmap(deposit.settled_layer());
  canvas.draw(deposit.area().left, deposit.area().top, settled);
}

void draw_deposit(TDeposit& deposit, platform::Canvas& canvas, int run_state) {
  platform::Bitmap grains = layer_bitmap(deposit.grain_layer());
  CanvasParticlePainter painter(grains.canvas());
  deposit.draw_grains(painter);
  copy_into_layer(grains, deposit.grain_layer());
  deposit.settle(run_state);
  paint_settled_layer(deposit, canvas);
}

}  // namespace lab
