#pragma once
// Drawing a tube segment with two clicks while the tube tool is armed.
// The first click starts a segment with both ends at the click and sets
// lab.tube_pending; the pending segment is the last one of alldg. Until the
// second click its end 2 follows the mouse; the second click fixes end 2
// (a horizontal segment keeps end 1's height, a vertical one end 1's x),
// releases the tool and clears tube_pending; a right click cancels it.
// Every lab reset (New, Open, undo, redo) clears tube_pending, and so does
// deleting or cutting the pending segment.

#include "lab/model/lab.h"

namespace lab {

// Tube variants (DAOGUAN.variant) whose end 2 is bound to end 1.
constexpr int kHorizontalTube = 3;
constexpr int kVerticalTube = 4;

// True while a segment waits for its second click.
bool tube_is_pending(const Lab& lab);

// A left click with the tube tool: starts a segment (refused with a notice
// when 100 segments exist; the tool stays armed) or ends the pending one.
// True when a segment was started or ended.
bool tube_click(Lab& lab, int x, int y);

// The mouse moved to (x, y): end 2 of the pending segment follows it while
// the tube tool is armed. True when the segment moved.
bool tube_follow_mouse(Lab& lab, int x, int y);

// A right click while a segment is pending and the tube tool is armed: the
// segment is removed, its serial is given back and the tool released.
// True when a segment was cancelled.
bool cancel_pending_tube(Lab& lab);

// End 2 of a segment of `variant` starting at (x1, y1) for a click at (x, y).
void tube_end_for_click(int variant, int x1, int y1, int x, int y, int& x2, int& y2);

}  // namespace lab
