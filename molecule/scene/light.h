#pragma once
// TLight: one OpenGL light of the scene.
//
// apply() loads the fields into the light as OpenGL would keep them; the
// scene hands the loaded values to OpenGL before each frame (with the
// modelview matrix at identity, so the light stays fixed to the viewer).

#include <array>
#include <cstdint>

#include "molecule/scene/scene_types.h"

namespace molecule {

class TLight {
 public:
  // The light GL_LIGHT0 + n, n kept within 0 .. 7.
  explicit TLight(int n);

  // Loads every field into the light and switches lighting on.
  void apply();
  void switch_on() { switched_on_ = true; }
  void switch_off() { switched_on_ = false; }

  // The OpenGL light number, GL_LIGHT0 + n.
  unsigned light_id = 0;
  Rgba ambient{0.5f, 0.5f, 0.5f, 1};
  Rgba diffuse{1, 1, 1, 1};
  Rgba specular{1, 1, 1, 1};
  std::array<float, 4> position{1, 1, 1, 0};
  float constant_attenuation = 1;
  float linear_attenuation = 0;
  float quadratic_attenuation = 0;
  int list_index = -1;

  // What apply() loaded; the scene uses these when it draws.
  struct Loaded {
    Rgba ambient;
    Rgba diffuse;
    Rgba specular;
    std::array<float, 4> position;
    float constant_attenuation;
    float linear_attenuation;
    float quadratic_attenuation;
  };
  const Loaded* loaded() const { return has_loaded_ ? &loaded_ : nullptr; }
  bool switched_on() const { return switched_on_; }

 private:
  Loaded loaded_{};
  bool has_loaded_ = false;
  bool switched_on_ = false;
};

}  // namespace molecule
