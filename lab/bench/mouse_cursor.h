#pragma once
// The cursor over the bench with no tool armed: a hand over anything that
// can be grabbed, a diagonal sizing cursor over the corners of buttons,
// wooden blocks and picture objects, the arrow elsewhere.

#include "lab/bench/bench_types.h"

namespace lab {

class Lab;

BenchCursor set_mouse_cursor(const Lab& lab, int x, int y);

}  // namespace lab
