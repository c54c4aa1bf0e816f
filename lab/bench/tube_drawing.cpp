/*
 * Draws tube segments with two clicks. The pending segment is always the last one in alldg, and
 * tube_pending marks that it is open. tube_click starts or ends a segment, tube_follow_mouse moves
 * end 2 between the clicks, and cancel_pending_tube removes the segment. Ending or cancelling
 * releases the tool.
 */
#include "lab/bench/tube_drawing.h"

#include "lab/bench/object_creation.h"

namespace lab {
namespace {

DAOGUAN& pending_segment(Lab& lab) { return lab.alldg.back(); }

bool tube_tool_armed(const Lab& lab) { return lab.tool_type == kTubeTool; }

}  // namespace

bool tube_is_pending(const Lab& lab) { return lab.tube_pending == 1 && lab.dg_count() > 0; }

// From (10, 20) with a click at (50, 80): a horizontal tube ends at (50, 20), a vertical one at
// (10, 80), and any other variant at (50, 80).
void tube_end_for_click(int variant, int x1, int y1, int x, int y, int& x2, int& y2) {
  x2 = variant == kVerticalTube ? x1 : x;
  y2 = variant == kHorizontalTube ? y1 : y;
}

bool tube_click(Lab& lab, int x, int y) {
  if (tube_is_pending(lab)) {
    DAOGUAN& dg = pending_segment(lab);
    tube_end_for_click(dg.variant, dg.x1, dg.y1, x, y, dg.x2, dg.y2);
    // Ending a segment also clears the selection, so the next click starts nothing until the tool
    // is armed again.
    lab.tube_pending = 0;
    lab.sel_type = 0;
    lab.sel_index = 0;
    lab.tool_type = 0;
    return true;
  }
  // A pending mark without its segment (it was removed) starts afresh.
  lab.tube_pending = 0;
  // A negative result means the segment was refused; tube_pending then stays 0.
  if (lab.create_dg(x, y, x, y, lab.tool_size) < 0) return false;
  lab.tube_pending = 1;
  return true;
}

bool tube_follow_mouse(Lab& lab, int x, int y) {
  if (!tube_is_pending(lab) || !tube_tool_armed(lab)) return false;
  DAOGUAN& dg = pending_segment(lab);
  tube_end_for_click(dg.variant, dg.x1, dg.y1, x, y, dg.x2, dg.y2);
  return true;
}

bool cancel_pending_tube(Lab& lab) {
  if (!tube_is_pending(lab) || !tube_tool_armed(lab)) return false;
  // This removes the last segment, which is the pending one. The serial is decreased but never
  // below 0.
  lab.remove_dg(lab.dg_count() - 1);
  if (lab.dg_serial > 0) --lab.dg_serial;
  lab.tube_pending = 0;
  lab.tool_type = 0;
  return true;
}

}  // namespace lab
