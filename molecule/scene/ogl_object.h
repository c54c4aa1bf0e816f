#pragma once
// TOGLObject: one drawable primitive of the scene (atom sphere, bond
// cylinder, bond line, ring circle).
//
// The object is plain data: builders fill it without an OpenGL context and
// the scene's renderer draws it later (object_drawing.h).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "molecule/model/point3f.h"
#include "molecule/scene/material_state.h"
#include "molecule/scene/scene_types.h"

namespace molecule {

// Kind codes of TOGLObject.
namespace object_kind {
inline constexpr std::uint8_t point = 0;
inline constexpr std::uint8_t line = 1;
inline constexpr std::uint8_t polygon = 2;
inline constexpr std::uint8_t sphere = 3;
inline constexpr std::uint8_t cylinder = 4;
inline constexpr std::uint8_t cone = 5;
inline constexpr std::uint8_t disk = 6;
}  // namespace object_kind

// A tessellation count from its stored real: truncated, at least `least` (GLU
// needs at least one) and at most 1000; not finite gives `least`. The batch
// and an object's own drawing both take their counts from here.
int tessellation_count(float value, int least);

class TOGLObject {
 public:
  static constexpr int kMaxPoints = 100;
  static constexpr int kRingPoints = 60;
  static constexpr std::size_t kNameSize = 10;

  // kind 0, 3, 5, 6 take one point, 1 and 4 two, 2 up to 100; missing points
  // are taken as the origin. Kind 4 keeps `count` as its point count.
  TOGLObject(std::uint8_t object_kind_code, int count, std::span<const Point3f> given);

  // Tessellation and sizes; see the kind rules in the .cpp. Leaves the object unrotated.
  void set_geometry(std::uint8_t geometry_kind, double precision, double first_radius, double second_radius,
                    double length);
  // The angles of the wanted axis to the x and y axes and the rotation angle, in degrees.
  void set_orientation(float angle_x, float angle_y, float angle);
  // Points the object's z axis along the unit direction u (the builders' rule:
  // the acos of its components in degrees, pi taken as 3.1415927).
  void orient_along(Point3f u);

  // The material operations load into `state`, the material the scene hands
  // to OpenGL (see material_state.h).
  void apply_material(MaterialState& state) const;
  void apply_shiny_material(MaterialState& state) const;

  // Names hold at most 9 bytes and a NUL.
  void set_name(std::string_view text);
  void set_name_byte(std::uint8_t byte);
  std::string_view name_view() const;

  Point3f point(int i) const { return {points[i].x, points[i].y, points[i].z}; }
  void set_point(int i, Point3f p) {
    points[i].x = p.x;
    points[i].y = p.y;
    points[i].z = p.z;
  }

  std::uint8_t rotation_mark = 0;
  std::array<float, kRingPoints> ring_x{};
  std::array<float, kRingPoints> ring_y{};
  std::array<float, kRingPoints> ring_z{};
  float height = 0;
  float base_radius = 0;
  float top_radius = 0;
  float slices = 0;
  float stacks = 0;
  float inner_radius = 0;
  float outer_radius = 0;
  float loops = 0;
  float radius = 0;
  std::array<char, kNameSize> name{};
  float scene_angle_x = 0;
  float scene_angle_y = 0;
  float scene_angle_z = 0;
  float scene_scale_x = 1;
  float scene_scale_y = 1;
  float scene_scale_z = 1;
  std::uint8_t selected = 0;
  Rgba highlight_colour{0.9f, 0.9f, 0.9f, 1};
  Rgba mat_ambient{0.1f, 0.1f, 0.1f, 1};
  Rgba mat_diffuse{0.1f, 0.1f, 0.1f, 1};
  Rgba mat_specular{0.1f, 0.1f, 0.1f, 1};
  Rgba mat_emission{0.5f, 0.5f, 0.5f, 1};
  float shininess = 8;
  int list_index = -1;
  std::vector<Vertex4> points;  // as many as the kind takes
  int point_count = 0;
  std::uint8_t kind = 0;
  Rgba colour{1, 0, 0, 1};
  float orient_angle_x = 90;
  float orient_angle_y = 90;
  float rotation_angle = 0;
  std::array<float, 3> rotation_axis{0, 0, 0};
  float line_width = 1;
};

}  // namespace molecule
