#pragma once
// How atoms look in the sphere styles: radius in ball-and-stick and in
// space-filling (0.1 angstrom) and colour, by element.

#include <cstdint>
#include <optional>

#include "molecule/model/environment_settings.h"
#include "molecule/model/labels.h"

namespace molecule {

struct ElementLook {
  float ball_radius;
  float space_radius;
  Rgb colour;
};

// The element of a centre, told by its label: halogens by label[7] after an
// 'X', then C, O, N and S by label[0]. Nothing for any other label.
std::optional<ElementLook> centre_look(const AtomLabel& label, const EnvironmentSettings& environment);
// The element of a slot atom, told by its atomic number.
std::optional<ElementLook> atomic_number_look(std::int32_t atomic_number, const EnvironmentSettings& environment);

}  // namespace molecule
