#pragma once
// The arithmetic of the view commands: angle wrapping, the front region of
// the X angle, the zoom steps, the model point under a placement click and
// the view a model file keeps.

namespace molecule {

class TSence;
struct ViewState;

// An X angle in the front region (0 <= x < 90 or 270 < x < 360) turns the
// view about Y one way, any other the other way.
bool in_front_region(float angle_x);

// One wrap into 0..360: above 360 loses 360, below 0 gains 360.
float wrap_angle(float angle);

// The zoom steps: 0.05 added or taken in double precision, kept as float
// (80 steps up from 1 reach 5.000001, 18 down reach 0.0999998).
inline constexpr float kLargestScale = 5.0f;
inline constexpr float kSmallestScale = 0.1f;
float scale_step_up(float scale);
float scale_step_down(float scale);

struct ModelPoint {
  float x = 0;
  float y = 0;
};

// The model point (plane z = 0) under a click at (x, y) pixels of a view
// `width` by `height` pixels at the zoom divisor: the view centre is the
// origin, one unit is zoom_divisor / 2 pixels; view angles and scales do
// not count.
ModelPoint placement_point(int width, int height, float zoom_divisor, int x, int y);

// The view angles and scales a model file keeps: from the file's view into
// the scene, and from the scene back into the view before a save.
void show_view(const ViewState& view, TSence& scene);
void keep_view(const TSence& scene, ViewState& view);

}  // namespace molecule
