#pragma once
// Flickering three-zone flames: an outer flame of one of four forms with a
// middle and an inner core, each a 95-point polygon fitted into a box,
// filled and edged with soft outlines. Form 1 is the free upright flame,
// form 0 the flame flattened under a vessel or gauze, form 2 the flame under
// a test tube at 97 degrees, form 3 the flame under a test tube at 45 degrees.

#include <array>
#include <cstdint>

#include "platform/canvas/canvas.h"
#include "platform/canvas/color.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace platform {

constexpr int kFlamePoints = 95;
using FlameOutline = std::array<Point, kFlamePoints>;

// The outline of a form (0..3, others give form 1) on a 100 x 100 grid.
const FlameOutline& flame_design(int form);

// Step 1 of every flame: the design outline fitted into the box.
FlameOutline scaled_flame_outline(int form, int left, int top, int right, int bottom);

// The shape flicker shared by every flame on the bench: an offset renewed
// from the random generator when the clock has moved on by more than 50 ms.
class FlameState {
 public:
  FlameState(Clock& clock, Random& random) : clock_(clock), random_(random) {}

  Point offset() const { return offset_; }
  std::int64_t chosen_at() const { return chosen_at_; }
  // Flames drawn so far: each one flickers anew, so a picture with a flame
  // in it is never the same twice.
  std::uint64_t draws() const { return draws_; }

 private:
  friend void draw_flame(int, int, int, int, TColor, TColor, TColor, TColor, Canvas&, double,
                         int, FlameState&);
  Clock& clock_;
  Random& random_;
  Point offset_;
  std::int64_t chosen_at_ = 0;
  std::uint64_t draws_ = 0;
};

// Paints one flame into the box (left, top, right, bottom). The inner,
// middle and outer colours are blended toward the surround colour by the
// strength (0..1) less a random flicker of 0 or 0.1 (up to 0.2 when the
// strength is above 0.8). Leaves the canvas's pen and brush colours changed.
void draw_flame(int left, int top, int right, int bottom, TColor inner, TColor middle,
                TColor outer, TColor surround, Canvas& canvas, double strength, int form,
                FlameState& state);

}  // namespace platform
