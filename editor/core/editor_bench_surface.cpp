#include "editor/core/editor_bench_surface.h"

#include <algorithm>

#include "editor/core/seat_mark.h"
#include "lab/bench/layer_order.h"

namespace editor {

void EditorBenchSurface::show_back_layer() {
  // The bench may have been resized since the press: copy what both cover.
  const int w = std::min(bench_.width(), back_bitmap_.width());
  const int h = std::min(bench_.height(), back_bitmap_.height());
  if (w <= 0 || h <= 0) return;
  bench_.canvas().bit_blt(0, 0, w, h, back_bitmap_, 0, 0, platform::SRCCOPY);
}

void EditorBenchSurface::draw_moving_layer(lab::LayerOrder order) {
  renderer_.draw_moving_layer(lab_, bench_, lab::moving_layer_order(order));
  if (order == lab::LayerOrder::drag) draw_seat_mark(lab_, bench_);
}

}  // namespace editor
