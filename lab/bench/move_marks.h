#pragma once
// Which things move with a drag: the selection, what rests on or hangs
// from it, the tube segments plugged into moving objects and the chains of
// segments joined to those. The marks (lab.move_mark, annotations' and
// curve objects' drag_mark) decide which layer a thing is drawn in.

#include <string>
#include <string_view>

namespace lab {

class Lab;

// Walks the chain of segments out of end `end` (1 or 2) of segment `tube`,
// whose recorded name at that end is `name`, marking every segment it
// enters as moving and visited. Returns the object the chain reaches, "空"
// for a free end, or "导管封闭" when the chain closes on itself. A joined
// segment that no longer exists ends the walk as a free end.
std::string set_can_draw_dg(Lab& lab, int tube, int end, std::string_view name);

// The move marks of a press: the selected object (with what a stand or a
// wooden block carries), everything resting on or hanging from a marked
// object, the segments plugged into marked objects, the selected segment,
// every chain out of a marked segment, and the moving flag of a selected
// annotation or curve object.
void mark_movers(Lab& lab);

}  // namespace lab
