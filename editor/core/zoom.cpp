#include "editor/core/zoom.h"

#include <cmath>
#include <limits>

#include "editor/core/editor.h"
#include "lab/model/lab.h"
#include "lab/physics/weight_box.h"

namespace editor {
namespace {

template <class Table>
void rescale_slots(Table& table, int usable, double from, double to) {
  for (int k = 0; k < usable; ++k) {
    auto& item = table[static_cast<std::size_t>(k)];
    if (item.in_use == 0) return;
    item.x = rescale_position(item.x, from, to);
    item.y = rescale_position(item.y, from, to);
  }
}

}  // namespace

int rescale_position(int p, double from, double to) {
  if (!(from > 0) || !std::isfinite(from) || !std::isfinite(to)) return p;
  const double v = std::round(static_cast<double>(p) / from * to);  // halves away from zero, as documents
  if (!std::isfinite(v) || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return p;
  return static_cast<int>(v);
}

void rescale_positions(lab::Lab& lab, double from, double to) {
  for (lab::RONGQI& rq : lab.allrq) {
    rq.x = rescale_position(rq.x, from, to);
    rq.y = rescale_position(rq.y, from, to);
    if (rq.kind != lab::kWeightBox) continue;
    for (const lab::BoxWeight& w : lab::kWeights) {
      auto& x = rq.opt[static_cast<std::size_t>(w.x_opt)];
      auto& y = rq.opt[static_cast<std::size_t>(w.y_opt)];
      x = rescale_position(x, from, to);
      y = rescale_position(y, from, to);
    }
  }
  for (lab::DAOGUAN& dg : lab.alldg) {
    dg.x1 = rescale_position(dg.x1, from, to);
    dg.y1 = rescale_position(dg.y1, from, to);
    dg.x2 = rescale_position(dg.x2, from, to);
    dg.y2 = rescale_position(dg.y2, from, to);
  }
  rescale_slots(lab.allzhushi, lab::kUsableAnnotations, from, to);
  rescale_slots(lab.allbutton, lab::kUsableButtons, from, to);
  rescale_slots(lab.allgraph, lab::kCurveSlots, from, to);
}

void Editor::zoom_by(double step) {
  lab::Lab& lab = *lab_;
  lab.select_band = {0, 0, 0, 0};
  rescale_positions(lab, lab.zoom, lab.zoom + step);
  lab.zoom += step;
  prepar();
}

void Editor::zoom_in() {
  if (lab_->zoom < kMaxZoom) zoom_by(kZoomStep);
  EditorControls c = controls_;
  c.zoom_in = !(lab_->zoom >= 1.99);
  c.zoom_out = true;
  set_controls(c);
}

void Editor::zoom_out() {
  if (lab_->zoom > kMinZoomToShrink) zoom_by(-kZoomStep);
  EditorControls c = controls_;
  c.zoom_in = true;
  c.zoom_out = !(lab_->zoom <= 1.01);
  set_controls(c);
}

}  // namespace editor
