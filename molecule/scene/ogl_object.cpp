/*
 * Builds and shapes the scene's drawable objects. The constructor stores as many points as the
 * kind takes, set_geometry fills sizes and tessellation from double inputs, and set_orientation or
 * orient_along derive the rotation that draw_object_shape applies. Material loading picks front or
 * both faces by kind. The name is a fixed buffer kept zero-terminated for name_view.
 */
#include "molecule/scene/ogl_object.h"

#include <algorithm>
#include <cmath>


namespace molecule {

namespace {

constexpr float kPiF = 3.1415927f;

// Lines and cylinders take their two end points, polygons up to kMaxPoints, and every other kind
// one.
int points_taken(std::uint8_t kind, int point_count) {
  switch (kind) {
    case object_kind::line:
    case object_kind::cylinder:
      return 2;
    case object_kind::polygon:
      return std::clamp(point_count, 0, TOGLObject::kMaxPoints);
    default:
      return 1;
  }
}

float acos_degrees(float component) {
  // Clamping keeps acos defined when rounding pushes a unit component just past 1 or -1.
  const float c = std::clamp(component, -1.0f, 1.0f);
  return std::acos(c) * 180.0f * 0.31830988148145367f;
}

}  // namespace

int tessellation_count(float value, int least) {
  // NaN and values below the floor give the floor, and values above 1000 give 1000. Otherwise the
  // value is truncated, so 7.9 gives 7, and 1.5 with a floor of 2 gives 2.
  if (!std::isfinite(value) || value < static_cast<float>(least)) return least;
  if (value > 1000.0f) return 1000;
  return static_cast<int>(value);
}

TOGLObject::TOGLObject(std::uint8_t object_kind_code, int count, std::span<const Point3f> given)
    : kind(object_kind_code) {
  const int taken = points_taken(kind, count);
  // At least one point is always stored, even for a polygon of no points, since draw_object_shape
  // reads points[0]. Points the span does not supply stay zero.
  points.assign(static_cast<std::size_t>(std::max(taken, 1)), Vertex4{});
  for (int i = 0; i < taken && static_cast<std::size_t>(i) < given.size(); ++i) {
    set_point(i, given[static_cast<std::size_t>(i)]);
  }
  // A cylinder keeps the count it was given, and other kinds keep the number actually taken.
  point_count = kind == object_kind::cylinder ? count : taken;
}

void TOGLObject::set_geometry(std::uint8_t geometry_kind, double precision, double first_radius,
                              double second_radius, double length) {
  const auto p = static_cast<float>(precision);
  const auto r1 = static_cast<float>(first_radius);
  const auto r2 = static_cast<float>(second_radius);
  const auto l = static_cast<float>(length);
  // Slices and stacks are set only for codes from sphere to disk, while loops are set on every
  // call.
  if (geometry_kind >= object_kind::sphere && geometry_kind <= object_kind::disk) {
    slices = p;
    stacks = p;
  }
  loops = 20;
  switch (geometry_kind) {
    case object_kind::sphere:
      radius = r2;
      break;
    case object_kind::cylinder:
      // The first radius becomes the top and the second the base.
      top_radius = r1;
      base_radius = r2;
      height = l;
      break;
    case object_kind::cone:
      base_radius = r2;
      top_radius = 0;
      height = l;
      break;
    case object_kind::disk:
      inner_radius = r1;
      outer_radius = r2;
      break;
    default:
      break;
  }
}

void TOGLObject::set_orientation(float angle_x, float angle_y, float angle) {
  orient_angle_x = angle_x;
  orient_angle_y = angle_y;
  rotation_angle = angle;
  // For u = (1,0,0), orient_along gives angle_x 0, angle_y 90 and angle 90, so the axis is (cos
  // 90, -cos 0, 0), about (0,-1,0).
  float ax = std::cos(angle_y * kPiF / 180.0f);
  float ay = -std::cos(angle_x * kPiF / 180.0f);
  // An axis along z has no perpendicular from these angles; any
  // perpendicular does for a half turn (and nothing turns at 0).
  if (!(std::hypot(ax, ay) > 1e-6f)) {
    ax = 1;
    ay = 0;
  }
  rotation_axis = {ax, ay, 0};
}

void TOGLObject::orient_along(Point3f u) {
  set_orientation(acos_degrees(u.x), acos_degrees(u.y), acos_degrees(u.z));
}

void TOGLObject::apply_material(MaterialState& state) const {
  const MaterialFace face = kind <= object_kind::polygon ? MaterialFace::front_and_back : MaterialFace::front;
  state.load(face, mat_ambient, mat_diffuse, mat_specular, shininess, mat_emission);
}

void TOGLObject::apply_shiny_material(MaterialState& state) const {
  const bool both = kind <= object_kind::polygon || kind == object_kind::disk;
  state.load(both ? MaterialFace::front_and_back : MaterialFace::front, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1},
             {1, 1, 1, 1}, 50, {0, 0, 0, 1});
}

void TOGLObject::set_name(std::string_view text) {
  name.fill('\0');
  // At most kNameSize-1 bytes are copied, so a terminating zero always remains.
  const std::size_t n = std::min(text.size(), kNameSize - 1);
  std::copy_n(text.begin(), n, name.begin());
}

void TOGLObject::set_name_byte(std::uint8_t byte) {
  name.fill('\0');
  // A zero byte leaves the name empty.
  name[0] = static_cast<char>(byte);
}

std::string_view TOGLObject::name_view() const {
  std::size_t n = 0;
  while (n < kNameSize && name[n] != '\0') ++n;
  return {name.data(), n};
}

}  // namespace molecule
