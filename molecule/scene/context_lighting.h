#pragma once
// OpenGL's lighting equation worked out on the CPU from the current
// context's lights, light model and front material: the colour a raster
// position (a flat text's) takes. Flat texts are lit this way both when
// drawn through the glyph program and through the glyph lists, so they look
// the same either way and whatever the driver does with lit raster
// positions (the software renderer lit them as if the current colour were
// white whenever the material had an emission).

#include <array>
#include <vector>

namespace molecule {

// A normal as OpenGL takes it into eye space: by the inverse transpose of
// the upper 3 x 3 of the column-major `modelview`. A singular matrix leaves
// the normal as it is.
std::array<float, 3> eye_normal(const std::array<float, 16>& modelview, const std::array<float, 3>& normal);

class ContextLighting {
 public:
  // Reads the lighting state of the current context.
  ContextLighting();

  // The lit colour of `colour` at `eye_position` with the eye-space normal
  // `normal` (normalised first when GL_NORMALIZE is on); `colour` itself
  // when the lighting is off.
  std::array<float, 3> lit(const std::array<float, 3>& colour, const std::array<float, 3>& normal,
                           const std::array<float, 3>& eye_position) const;
  // Whether the eye position matters: a light at a point or a local viewer.
  bool depends_on_position() const { return depends_on_position_; }

 private:
  using Vec3 = std::array<float, 3>;
  struct Light {
    std::array<float, 4> position;
    Vec3 ambient, diffuse, specular;
    float constant, linear, quadratic;
  };
  Vec3 light_term(const Light& l, const Vec3& n, const Vec3& eye, const Vec3& viewer, const Vec3& ambient,
                  const Vec3& diffuse) const;

  bool lighting_ = false, colour_material_ = false, local_viewer_ = false, normalize_ = false;
  bool depends_on_position_ = false;
  Vec3 model_ambient_{}, emission_{}, ambient_{}, diffuse_{}, specular_{};
  float shininess_ = 0;
  std::vector<Light> lights_;  // those switched on
};

}  // namespace molecule
