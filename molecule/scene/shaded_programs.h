#pragma once
// The small GLSL 1.20 program of the scene (OpenGL 2.1, which the software
// renderer offers): spheres drawn as one screen-aligned square each and
// shaded per pixel, lit as OpenGL's own lighting does (the lights, light
// model and material of the context), so a square sphere looks as a finely
// tessellated one would, at a fraction of the cost.

#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

class QOpenGLShaderProgram;

namespace molecule {

// The part of the context's lighting state the programs cannot read from
// OpenGL's built-in variables themselves.
struct ShadingState {
  bool lighting = false;
  bool colour_material = false;
  bool local_viewer = false;
  bool normalize = false;
  bool smooth = true;
  std::array<int, 8> lights_on{};

  // Read from the current context.
  static ShadingState of_context();
};

// OpenGL's lighting equation in GLSL 1.20: the function
// vec4 lit(vec3 eye_normal, vec3 eye_position, vec4 colour) and its uniforms,
// which set_lighting_uniforms fills.
const char* lighting_glsl();
void set_lighting_uniforms(QOpenGLShaderProgram& program, const ShadingState& state);

class ShadedPrograms {
 public:
  // Compiles the program in the current context; ok() is false when the
  // context cannot run them (the scene then draws tessellated shapes).
  ShadedPrograms();
  ~ShadedPrograms();
  ShadedPrograms(const ShadedPrograms&) = delete;
  ShadedPrograms& operator=(const ShadedPrograms&) = delete;

  bool ok() const { return enabled_ && spheres_ != nullptr; }
  // Disabled programs are not ok() (the renderer's choice).
  void enable(bool enabled) { enabled_ = enabled; }

  // Spheres: vertices at their centres in model coordinates, the texture
  // coordinates the corner (-1 or 1 across, -1 or 1 up) and the radius.
  // `scale` is the scene's one scale (model to view units).
  void bind_spheres(const ShadingState& state, float scale);
  void release();

 private:
  // The sphere program for directional lights only, bound with its
  // uniforms; null when the context's lighting needs the general one.
  QOpenGLShaderProgram* directional_spheres(const ShadingState& state);

  std::unique_ptr<QOpenGLShaderProgram> spheres_;
  // By light count, whole-number shininess (0: another) and normalising.
  std::map<std::tuple<std::size_t, int, bool>, std::unique_ptr<QOpenGLShaderProgram>> directional_spheres_;
  QOpenGLShaderProgram* bound_ = nullptr;
  bool enabled_ = true;
};

}  // namespace molecule
