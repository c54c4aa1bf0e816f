#pragma once
// The rubber band and what it meets. The band is lab.select_band: (x1, y1)
// where it was started and (x2, y2) following the mouse, stored unordered;
// every test orders a copy. Apparatus objects, annotations and curve
// objects meet it with their unzoomed boxes (the band marks what a teacher
// sees at zoom 1); tube segments with their drawn legs.

#include <array>

namespace lab {

class Lab;

// Swaps a and b so that a <= b.
void order_two_int(int& a, int& b);

// The band ordered (x1 <= x2, y1 <= y2).
std::array<int, 4> ordered_band(const Lab& lab);

// The point lies strictly inside the ordered band.
bool in_select_band(const Lab& lab, int x, int y);

// A band with both a width and a height.
bool band_has_area(const Lab& lab);

// What box_meets_select_band tests.
enum class BandThing { object = 0, annotation = 1, curve = 2 };

// The box of the thing overlaps the band: an object's unzoomed picture
// box (truncated halves) around its centre, an annotation's unscaled text
// box, a curve object's 240 x 240 square.
bool box_meets_select_band(const Lab& lab, int index, BandThing which);

// A proper crossing of segment A and segment B: touching or collinear
// segments do not cross. Side values are rounded to single precision.
bool segments_cross(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2, float by2);

// An end strictly inside the band, or a leg of the segment crossing one of
// the band's edges.
bool tube_meets_select_band(const Lab& lab, int tube);

// Clears every move mark, band mark and moving flag; with mode 1 then marks
// (move mark and band mark) every object, tube, annotation and curve object
// that meets the band. Any other mode only clears.
void set_can_move(Lab& lab, int mode);

}  // namespace lab
