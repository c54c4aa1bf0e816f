/*
 * Evaluates OpenGL's fixed-function lighting on the CPU for one point. The constructor reads every
 * needed value from the current context once, so a context must be current then, and later state
 * changes go unseen. lit sums emission, material ambient times model ambient, and each enabled
 * light's attenuated term, then clamps each channel to 0–1. eye_normal takes a normal into eye
 * space the way the pipeline does.
 */
#include "molecule/scene/context_lighting.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "molecule/scene/shaded_programs.h"

namespace molecule {

namespace {

using Vec3 = std::array<float, 3>;

Vec3 rgb(const std::array<float, 4>& v) { return {v[0], v[1], v[2]}; }

float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec3 normalised(const Vec3& v) {
  const float l = std::sqrt(dot(v, v));
  return l > 0 && std::isfinite(l) ? Vec3{v[0] / l, v[1] / l, v[2] / l} : v;
}

// sum += scale * a * b, component by component.
void add_product(Vec3& sum, float scale, const Vec3& a, const Vec3& b) {
  for (std::size_t i = 0; i < 3; ++i) sum[i] += scale * a[i] * b[i];
}

Vec3 material(GLenum what) {
  std::array<float, 4> v{};
  // Only the front material is read; alpha is dropped.
  glGetMaterialfv(GL_FRONT, what, v.data());
  return rgb(v);
}

std::array<float, 4> light_vector(GLenum light, GLenum what) {
  std::array<float, 4> v{};
  glGetLightfv(light, what, v.data());
  return v;
}

float light_value(GLenum light, GLenum what) {
  float v = 0;
  glGetLightfv(light, what, &v);
  return v;
}

}  // namespace

std::array<float, 3> eye_normal(const std::array<float, 16>& m, const std::array<float, 3>& n) {
  // Column-major: element (row, col) sits at col × 4 + row.
  auto at = [&](int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; };
  float cof[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      // Cyclic indices give the cofactor its sign without a separate factor.
      cof[r][c] = at(r1, c1) * at(r2, c2) - at(r1, c2) * at(r2, c1);
    }
  }
  // The determinant is expanded along row 0.
  const float det = at(0, 0) * cof[0][0] + at(0, 1) * cof[0][1] + at(0, 2) * cof[0][2];
  if (!(std::abs(det) > 0) || !std::isfinite(det)) return n;
  std::array<float, 3> r{};
  for (int row = 0; row < 3; ++row) {
    // The inverse is the transposed cofactor matrix over det, so the inverse transpose is cof /
    // det.
    r[static_cast<std::size_t>(row)] = (cof[row][0] * n[0] + cof[row][1] * n[1] + cof[row][2] * n[2]) / det;
  }
  return r;
}

ContextLighting::ContextLighting() {
  const ShadingState state = ShadingState::of_context();
  lighting_ = state.lighting;
  colour_material_ = state.colour_material;
  local_viewer_ = state.local_viewer;
  normalize_ = state.normalize;
  // With lighting off nothing more is read, and lit returns colours unchanged.
  if (!lighting_) return;
  std::array<float, 4> model_ambient{};
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, model_ambient.data());
  model_ambient_ = rgb(model_ambient);
  emission_ = material(GL_EMISSION);
  ambient_ = material(GL_AMBIENT);
  diffuse_ = material(GL_DIFFUSE);
  specular_ = material(GL_SPECULAR);
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess_);
  depends_on_position_ = local_viewer_;
  for (int i = 0; i < 8; ++i) {
    if (!state.lights_on[static_cast<std::size_t>(i)]) continue;
    const auto id = static_cast<GLenum>(GL_LIGHT0 + i);
    lights_.push_back({light_vector(id, GL_POSITION), rgb(light_vector(id, GL_AMBIENT)),
                       rgb(light_vector(id, GL_DIFFUSE)), rgb(light_vector(id, GL_SPECULAR)),
                       light_value(id, GL_CONSTANT_ATTENUATION), light_value(id, GL_LINEAR_ATTENUATION),
                       light_value(id, GL_QUADRATIC_ATTENUATION)});
    // A non-zero w marks a positional light, which makes the result depend on the eye position.
    depends_on_position_ = depends_on_position_ || lights_.back().position[3] != 0;
  }
}

// One light's share: its ambient, and where the point faces it, its diffuse
// light and highlight.
ContextLighting::Vec3 ContextLighting::light_term(const Light& light, const Vec3& n, const Vec3& eye,
                                                  const Vec3& viewer, const Vec3& ambient,
                                                  const Vec3& diffuse) const {
  Vec3 to_light = rgb(light.position);
  float attenuation = 1;
  if (light.position[3] != 0) {
    // For a positional light, the light position divided by w minus the eye gives the direction.
    // Attenuation is 1 / (c + l·d + q·d²): c = 1 with l and q at 0 leaves 1.
    for (std::size_t k = 0; k < 3; ++k) to_light[k] = light.position[k] / light.position[3] - eye[k];
    const float d = std::sqrt(dot(to_light, to_light));
    attenuation = 1 / (light.constant + light.linear * d + light.quadratic * d * d);
  }
  const Vec3 l = normalised(to_light);
  Vec3 term{};
  add_product(term, 1, ambient, light.ambient);
  const float facing = dot(n, l);
  if (facing > 0) {
    add_product(term, facing, diffuse, light.diffuse);
    // Half vector between the light and viewer directions.
    const float shine = std::max(dot(n, normalised({l[0] + viewer[0], l[1] + viewer[1], l[2] + viewer[2]})), 0.0f);
    // Shininess 0 gives a full highlight, matching the pipeline's 0⁰ = 1.
    const float highlight = shininess_ == 0 ? 1.0f : (shine > 0 ? std::pow(shine, shininess_) : 0.0f);
    add_product(term, highlight, specular_, light.specular);
  }
  // A zero denominator gives a non-finite attenuation, which drops the whole term.
  for (float& t : term) t *= std::isfinite(attenuation) ? attenuation : 0.0f;
  return term;
}

std::array<float, 3> ContextLighting::lit(const std::array<float, 3>& colour, const std::array<float, 3>& normal,
                                          const std::array<float, 3>& eye) const {
  if (!lighting_) return colour;
  const Vec3 n = normalize_ ? normalised(normal) : normal;
  // With colour material on, the colour replaces both ambient and diffuse; the specular component
  // still comes from the material.
  const Vec3& ambient = colour_material_ ? colour : ambient_;
  const Vec3& diffuse = colour_material_ ? colour : diffuse_;
  Vec3 sum = emission_;
  add_product(sum, 1, ambient, model_ambient_);
  // Without a local viewer the eye looks along +z in eye space.
  const Vec3 viewer = local_viewer_ ? normalised({-eye[0], -eye[1], -eye[2]}) : Vec3{0, 0, 1};
  for (const Light& light : lights_) {
    const Vec3 term = light_term(light, n, eye, viewer, ambient, diffuse);
    for (std::size_t k = 0; k < 3; ++k) sum[k] += term[k];
  }
  // Non-finite channels become 0, and the others are clamped to 0–1.
  for (float& s : sum) s = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
  return sum;
}

}  // namespace molecule
