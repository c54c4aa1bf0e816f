#pragma once
// Zooming rescales every stored bench position, so that positions always
// hold canvas pixels at the current zoom. Shared by the lab programs'
// zoom buttons.

namespace lab {

class Lab;

constexpr double kZoomStep = 0.1;
constexpr double kMaxZoom = 2.0;
constexpr double kMinZoomToShrink = 1.05;  // zoom out only above this

// p / from x to rounded with halves away from zero; p itself when the
// result is not a finite int-sized value.
int rescale_position(int p, double from, double to);

// Object centres, the six weights of every weight box, both ends of every
// tube, and annotations, buttons and curve objects up to the first slot
// not in use. Sizes and every other field keep their values.
void rescale_positions(Lab& lab, double from, double to);

// One zoom step (+0.1 or -0.1): the rubber band cleared, every position
// rescaled, the new zoom set. The caller prepares the bench.
void zoom_lab(Lab& lab, double step);

}  // namespace lab
