#pragma once
// Checked pixel arithmetic of the bench's mouse handling: positions come
// from documents and mouse events, so nothing may overflow or turn a NaN
// into an int.

#include <cmath>

#include "lab/physics/bench_geometry.h"

namespace lab {

// A zoom that is not finite and positive counts as 1.
inline double checked_zoom(double zoom) { return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0; }

// The nearest whole pixel (halves up); 0 for a value that is not finite or
// does not fit an int.
inline int round_px(double value) { return to_pixel(std::floor(value + 0.5), 0); }

inline int add_px(int a, int b) { return add_clamped(a, b); }
inline int sub_px(int a, int b) { return sub_clamped(a, b); }

}  // namespace lab
