#pragma once
// Colours, light, drawing precision and line width of the molecule view;
// stored in every model file. Colours are red, green, blue from 0 to 1.

#include "molecule/model/show_struct.h"

namespace molecule {

inline constexpr float kMinPrecision = 10;
inline constexpr float kMaxPrecision = 40;

struct EnvironmentSettings {
  float precision = 25;        // slices and stacks of spheres and cylinders
  float precision_large = 15;  // for structures of 300 atoms or more
  Rgb carbon_colour{0.25f, 0.21f, 0.15f};
  Rgb hydrogen_colour{0.27f, 0.87f, 0.68f};
  Rgb nitrogen_colour{0.2f, 0.2f, 1.0f};
  Rgb oxygen_colour{1.0f, 0.2f, 0.2f};
  Rgb single_bond_colour{0.55f, 0.73f, 0.15f};
  Rgb double_bond_colour{0.08f, 0.57f, 0.82f};
  Rgb triple_bond_colour{0.89f, 0.35f, 0.09f};
  Rgb ring_bond_colour{0.749f, 0.384f, 0.051f};
  Rgb background_colour{0, 0, 0};
  Rgba ambient{0.3f, 0.3f, 0.3f, 1.0f};
  Rgba light_position{1, 1, 1, 0};
  Rgba light_diffuse{0.9f, 0.9f, 0.9f, 1.0f};
  Rgba light_specular{0.9f, 0.9f, 0.9f, 1.0f};
  float line_width = 1.0f;

  // What New sets: the colours, ambient and light position as at start, the
  // diffuse and specular light full white; precision and line width kept.
  void reset_for_new();
};

}  // namespace molecule
