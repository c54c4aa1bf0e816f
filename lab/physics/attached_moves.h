#pragma once
// Moving what an object carries: the objects resting on or hanging in it,
// the tube ends bound to it and the segments joined to those, and the
// weights of a balance or weight box. None of these redraws.
//
// Order used by the editor and the solvers: the moved object's own x, y
// first, then move_rq_on_support, then move_dg_with_rq (for a balance or a
// weight box move_balance_weights instead of move_dg_with_rq). A caller of
// move_dg_with_dg clears every tube's end marks first.

#include <string_view>

namespace lab {

class Lab;

// Moves everything whose support is the object called `name`, recursively,
// with the tube ends bound to it. Which supports count depends on the grabbed
// part (adjust_key): 0 all; 1 the clamp and what rests in the carried things;
// 2 the ring likewise; any other value nothing. Objects in the rubber band
// (selected) are moved by the caller and skipped here. Each object moves at
// most once per call, so a cycle of supports cannot loop.
void move_rq_on_support(Lab& lab, std::string_view name, int dx, int dy);

// Moves the tube ends bound to the object called `name` by (dx, dy): a
// segment whose other end is free moves whole, one whose other end is bound
// stretches, and the segments joined to it are re-attached. Clears every
// end mark first.
void move_dg_with_rq(Lab& lab, std::string_view name, int dx, int dy);

// Re-attaches every tube end joined to an end of the segment called `name`
// to that end's current position, and follows the chain. An end is moved at
// most once while its mark is set. A name that matches no segment does
// nothing.
void move_dg_with_dg(Lab& lab, std::string_view name);

// For a balance: the weights lying on its pans move by (dx, dy); for a
// weight box: the weights lying in the box. Anything else (or a balance
// without its weight box just before it) moves nothing.
void move_balance_weights(Lab& lab, int index, int dx, int dy);

// Index of the first tube segment whose drawn shape passes within 5 canvas
// pixels of (x, y); -1 when none does.
int find_dg_at(const Lab& lab, int x, int y);

}  // namespace lab
