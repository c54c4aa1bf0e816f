#include "lab/session/session_surface.h"

#include <algorithm>

#include "lab/bench/layer_order.h"

namespace lab {

void SessionSurface::show_back_layer() {
  // The bench may have been resized since the press: copy what both cover.
  const int w = std::min(bench_.width(), back_bitmap_.width());
  const int h = std::min(bench_.height(), back_bitmap_.height());
  if (w <= 0 || h <= 0) return;
  bench_.canvas().bit_blt(0, 0, w, h, back_bitmap_, 0, 0, platform::SRCCOPY);
}

void SessionSurface::draw_moving_layer(LayerOrder order) {
  renderer_.draw_moving_layer(lab_, bench_, moving_layer_order(order));
  if (order == LayerOrder::drag && draw_over_drag) draw_over_drag(lab_, bench_);
}

}  // namespace lab
