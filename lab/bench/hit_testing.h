#pragma once
// What a click on the bench touches. The left-click test selects one
// object, tube segment, button, annotation or curve object and the part of
// it that was grabbed (lab.sel_type, sel_index, adjust_key and the grab),
// or starts a rubber band (sel_type -1) when nothing is hit. The right-click
// test is shorter: no corners, no weights, no control marks.
//
// Coordinates are canvas pixels at the lab's zoom. An object's body is its
// composed picture (slot 220 + i) times the zoom around its centre. Tests
// are strict: a value within 4 px of p lies in p - 4 < v < p + 4.
//
// adjust_key by what is selected: tube 1, 2 its ends; iron stand 1 the
// clamp, 2 the ring; button, wooden block, picture object 1..4 the corners
// top-left, top-right, bottom-left, bottom-right; weight box 1..6 a
// weight; balance 1 the rider; another object 1 its label; dropper,
// burettes and separating funnel 2 a control mark; 0 the whole thing.

#include "lab/bench/bench_types.h"

namespace lab {

class Lab;

// The control mark of object i (a dropper, burette or separating funnel)
// under (x, y): 1..3, 0 for none or another kind. Marks lie 10 to 45 px
// right of the unscaled picture's right edge, in the rows the bench draws
// ("吸取", "点滴" for the dropper; "打开", "关闭", "点滴" for the others).
int control_mark_at(const Lab& lab, int i, int x, int y);

// The selected object when the selection is an apparatus object whose
// index is valid and whose kind still matches sel_type; else -1.
int selected_object(const Lab& lab);

// True when (x, y) lies on an object that object `support` carries (on its
// clamp, ring, foot or inside it): such an object is hit before the part
// of its support under it.
bool carried_object_at(const Lab& lab, int support, int x, int y);

// Region tests of one object.
bool in_body(const Lab& lab, int i, int x, int y, int grow = 0);
bool in_stand_clamp(const Lab& lab, int i, int x, int y);  // a present clamp
bool in_stand_ring(const Lab& lab, int i, int x, int y);   // a present ring
bool is_slanted_rod(const Lab& lab, int i);
bool on_slanted_rod(const Lab& lab, int i, int x, int y);
bool in_label(const Lab& lab, int i, int x, int y);
// Kinds whose label is hit-tested (not stands, blocks, picture objects or
// slanted rods).
bool has_label_hit(const Lab& lab, int i);
// A button's box grown by `grow` px (its rectangle, unscaled).
bool in_button(const Lab& lab, int k, int x, int y, int grow);
bool in_annotation(const Lab& lab, int k, int x, int y);
bool in_curve(const Lab& lab, int k, int x, int y);

// The corner of the box (left, top, right, bottom) within 4 px of (x, y),
// later corners winning: 1 top-left, 2 top-right, 3 bottom-left,
// 4 bottom-right; 0 none.
int corner_at(double left, double top, double right, double bottom, int x, int y);

// The left-click hit test. A selected dropper's, burette's or separating
// funnel's control marks are tried first (adjust_key 2, selection kept).
void mousedown_left_uncreate(Lab& lab, BenchGrab& grab, int x, int y);

// The right-click hit test: true when something was selected.
bool right_click_hit(Lab& lab, BenchGrab& grab, int x, int y);

}  // namespace lab
