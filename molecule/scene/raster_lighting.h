#pragma once
// OpenGL's lighting of one point worked out on the CPU from the context's
// lights, light model and material: the colour a raster position takes.
// The glyph program lights a flat text with the same equation; the glyph
// lists take this colour with the lighting off, so that both draw a text in
// the same colour whatever the driver does with lit raster positions (the
// software renderer lit them as if the current colour were white whenever
// the material had an emission).

#include <array>

namespace molecule {

// A normal as OpenGL takes it into eye space: by the inverse transpose of
// the upper 3 x 3 of the column-major `modelview`. A singular matrix leaves
// the normal as it is.
std::array<float, 3> eye_normal(const std::array<float, 16>& modelview, const std::array<float, 3>& normal);

// The lit colour of `colour` at `eye_position` with the eye-space normal
// `normal` (normalised first when GL_NORMALIZE is on), as the current
// context's lighting gives it; `colour` itself when the lighting is off.
// Context current.
std::array<float, 3> lit_in_context(const std::array<float, 3>& colour, const std::array<float, 3>& normal,
                                    const std::array<float, 3>& eye_position);

}  // namespace molecule
