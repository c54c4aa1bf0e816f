#include "editor/core/seat_mark.h"

#include "lab/physics/seat_box.h"
#include "lab/physics/support_solver.h"

namespace editor {

bool draw_seat_mark(const lab::Lab& lab, platform::Bitmap& bench) {
  // One apparatus object moved by its body; parts, corners and bands have
  // no seat of their own.
  if (lab.dragging != 1 || lab.adjust_key != 0 || lab.sel_type <= 100 || lab.sel_type >= 1000) return false;
  if (lab.sel_index < 0 || lab.sel_index >= lab.rq_count()) return false;
  const std::optional<lab::SeatBox> box = lab::seat_box(lab, lab::seat_preview(lab, lab.sel_index));
  if (!box) return false;
  platform::Canvas& canvas = bench.canvas();
  const platform::Pen pen = canvas.pen();
  canvas.pen() = {kSeatMarkColor, 2, platform::PenStyle::solid};
  canvas.brush().set_style(platform::BrushStyle::clear);
  canvas.rectangle(box->left - 2, box->top - 2, box->right + 2, box->bottom + 2);
  canvas.pen() = pen;
  return true;
}

}  // namespace editor
