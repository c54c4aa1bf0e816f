#include "lab/model/fun_graph.h"

namespace lab {

// Leaves the position (x, y) and both drag marks as they are; all five curves end up unbound and
// zeroed.
void FUN_GRAPH::reset() {
  in_use = 0;
  x_scale = 1.0;
  y_scale = 1.0;
  origin_x = 120.0;
  origin_height = 120.0;
  back_color = 0xFFFFFF;
  axis_color = 0;
  transparent = 0;
  color.fill(0x800000);
  spare_a.fill(0);
  last_x.fill(0);
  cur_x.fill(0);
  spare_b.fill(0);
  last_y.fill(0);
  cur_y.fill(0);
  x_bl.fill(kNoVariable);
  y_bl.fill(kNoVariable);
}

}  // namespace lab
