#pragma once
// TOTexts: 3-D text of extruded outline glyphs (0.1 em deep), scaled by the
// font's point size x 0.2.

#include <array>
#include <cstdint>
#include <string>

#include "molecule/scene/material_state.h"
#include "molecule/scene/scene_font.h"
#include "molecule/scene/scene_types.h"

namespace molecule {

class TOTexts {
 public:
  // `colour` is a Windows colour value, `size` the font's point size.
  TOTexts(const SceneFont& font, std::uint32_t colour, int size);

  void set_font(const SceneFont& font, std::uint32_t colour, int size);
  void set_scale(float x, float y, float z) { own_scale = {x, y, z}; }
  // Loads its own material into `state` (see material_state.h).
  void apply_material(MaterialState& state) const;

  SceneFont font;
  std::string text = "0";
  Rgba colour{1, 1, 1, 1};
  float deviation = 0;
  float extrusion = 0.1f;
  int outline_format = 1;  // polygons
  float scene_angle_x = 0;
  float scene_angle_y = 0;
  float scene_angle_z = 0;
  std::array<float, 3> position{0, 0, 0};
  std::array<float, 3> scene_scale{1, 1, 1};
  std::array<float, 3> own_scale{1, 1, 1};
  Rgba mat_ambient{0.5f, 0.5f, 0.5f, 1};
  Rgba mat_diffuse{1, 1, 1, 1};
  Rgba mat_specular{1, 1, 1, 1};
  Rgba mat_emission{0, 0, 0, 1};
  float shininess = 50;
  int list_index = -1;
};

}  // namespace molecule
