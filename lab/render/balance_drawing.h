#pragma once
// The pan balance and its weight box: the box with its six weights, then the
// balance's base with the needle, the turned beam, the two pans and the
// rider. Drawing a balance also lays out its moving parts from the beam
// angle and seats what lies on its pans.

#include "lab/render/draw_pattern.h"
#include "lab/render/picture_tables.h"

namespace lab {

// Beam, pan and rider positions of a balance (canvas pixels at the zoom).
struct BalanceGeometry {
  int beam_x, beam_y;    // centre of the beam picture (BalanceSlots::beam)
  int left_x, left_y;    // left pan
  int right_x, right_y;  // right pan
  int rider_x, rider_y;  // rider
};

// From the centre, the beam angle in degrees (positive lowers the right
// pan; an angle that is not finite counts as 0), the rider's place and the zoom.
BalanceGeometry balance_geometry(int x, int y, double angle, int rider, double zoom);

// The needle's tip in the base picture's own pixels.
platform::Point needle_tip(double angle);

// Every weight box and balance that passes the drag filter, in table order.
void draw_Balance(DrawContext& dc, BenchPictures& pictures);

}  // namespace lab
