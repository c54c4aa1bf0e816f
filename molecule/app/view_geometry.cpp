/*
 * Holds the arithmetic behind the view commands: wrapping angles, the front-region test, zoom
 * steps, mapping a click to a model point, and copying the view angles and scales between a file's
 * ViewState and the scene. All functions are free and stateless; show_view and keep_view are exact
 * mirror copies of the same six fields.
 */
#include "molecule/app/view_geometry.h"

#include "molecule/model/view_state.h"
#include "molecule/scene/scene.h"

namespace molecule {

bool in_front_region(float angle_x) { return (angle_x >= 0 && angle_x < 90) || (angle_x > 270 && angle_x < 360); }

float wrap_angle(float angle) {
  // A single correction only: 370 gives 10, -30 gives 330, and exactly 360 or 0 stays as it is.
  if (angle > 360) return angle - 360;
  if (angle < 0) return angle + 360;
  return angle;
}

float scale_step_up(float scale) { return static_cast<float>(static_cast<double>(scale) + 0.05); }

float scale_step_down(float scale) { return static_cast<float>(static_cast<double>(scale) - 0.05); }

// The expression reduces to 2 * (x - width/2) / zoom_divisor, with y flipped so up is positive.
// For 800x600 at divisor 40, a click at (420, 260) gives x = 40 * 20 / 800 = 1.0 and y = 30 * 40 /
// 600 = 2.0.
ModelPoint placement_point(int width, int height, float zoom_divisor, int x, int y) {
  ModelPoint p;
  // A non-positive size, or a divisor that is zero, negative or NaN, yields the origin.
  if (width <= 0 || height <= 0 || !(zoom_divisor > 0)) return p;
  const double w = width, h = height, z = zoom_divisor;
  const int half_width = width / 2;
  const int half_height = height / 2;
  p.x = static_cast<float>((w / z * 2) * (x - half_width) / w);
  p.y = static_cast<float>((h / z * 2) * (height - y - half_height) / h);
  return p;
}

void show_view(const ViewState& view, TSence& scene) {
  scene.view_angle_x = view.view_angle_x;
  scene.view_angle_y = view.view_angle_y;
  scene.view_angle_z = view.view_angle_z;
  scene.scale_x = view.scale_x;
  scene.scale_y = view.scale_y;
  scene.scale_z = view.scale_z;
}

void keep_view(const TSence& scene, ViewState& view) {
  view.view_angle_x = scene.view_angle_x;
  view.view_angle_y = scene.view_angle_y;
  view.view_angle_z = scene.view_angle_z;
  view.scale_x = scene.scale_x;
  view.scale_y = scene.scale_y;
  view.scale_z = scene.scale_z;
}

}  // namespace molecule
