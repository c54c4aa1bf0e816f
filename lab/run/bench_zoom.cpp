/*
 * Rescales stored bench positions from one zoom to another: each coordinate is divided by the old
 * zoom, multiplied by the new one and rounded. A coordinate stays as it was when that cannot give
 * a finite int.
 */
#include "lab/run/bench_zoom.h"

#include <cmath>
#include <limits>

#include "lab/model/lab.h"
#include "lab/physics/weight_box.h"

namespace lab {
namespace {

template <class Table>
void rescale_slots(Table& table, int usable, double from, double to) {
  for (int k = 0; k < usable; ++k) {
    auto& item = table[static_cast<std::size_t>(k)];
    // Slots are filled from the front, so the first unused one ends the walk and later slots keep
    // their values.
    if (item.in_use == 0) return;
    item.x = rescale_position(item.x, from, to);
    item.y = rescale_position(item.y, from, to);
  }
}

}  // namespace

int rescale_position(int p, double from, double to) {
  // A zero, negative, NaN or infinite old zoom, or a non-finite new one, leaves p as it is instead
  // of dividing by it.
  if (!(from > 0) || !std::isfinite(from) || !std::isfinite(to)) return p;
  // Example: p = -5 from 1.0 to 1.5 gives -7.5, rounded to -8.
  const double v = std::round(static_cast<double>(p) / from * to);  // halves away from zero, as documents
  if (!std::isfinite(v) || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return p;
  return static_cast<int>(v);
}

void rescale_positions(Lab& lab, double from, double to) {
  for (RONGQI& rq : lab.allrq) {
    rq.x = rescale_position(rq.x, from, to);
    rq.y = rescale_position(rq.y, from, to);
    // Weight boxes also hold each weight's centre in fields reached through kWeights; these are
    // rescaled too.
    if (rq.kind != kWeightBox) continue;
    for (const BoxWeight& w : kWeights) {
      auto& x = rq[w.centre.x];
      auto& y = rq[w.centre.y];
      x = rescale_position(x, from, to);
      y = rescale_position(y, from, to);
    }
  }
  for (DAOGUAN& dg : lab.alldg) {
    dg.x1 = rescale_position(dg.x1, from, to);
    dg.y1 = rescale_position(dg.y1, from, to);
    dg.x2 = rescale_position(dg.x2, from, to);
    dg.y2 = rescale_position(dg.y2, from, to);
  }
  rescale_slots(lab.allzhushi, kUsableAnnotations, from, to);
  rescale_slots(lab.allbutton, kUsableButtons, from, to);
  rescale_slots(lab.allgraph, kCurveSlots, from, to);
}

void zoom_lab(Lab& lab, double step) {
  lab.select_band = {0, 0, 0, 0};
  // The old zoom is the `from` of the rescale, so lab.zoom changes only after it.
  rescale_positions(lab, lab.zoom, lab.zoom + step);
  lab.zoom += step;
}

}  // namespace lab
