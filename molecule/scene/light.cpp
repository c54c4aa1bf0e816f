#include "molecule/scene/light.h"

#include <GL/gl.h>

#include <algorithm>

namespace molecule {

TLight::TLight(int n) : light_id(GL_LIGHT0 + static_cast<unsigned>(std::clamp(n, 0, 7))) {}

void TLight::apply() {
  loaded_ = {ambient,  diffuse, specular, position, constant_attenuation, linear_attenuation,
             quadratic_attenuation};
  has_loaded_ = true;
}

void TLight::load_into_gl() const {
  if (!has_loaded_) return;
  const GLenum id = light_id;
  glLightfv(id, GL_AMBIENT, loaded_.ambient.data());
  glLightfv(id, GL_DIFFUSE, loaded_.diffuse.data());
  glLightfv(id, GL_SPECULAR, loaded_.specular.data());
  glLightfv(id, GL_POSITION, loaded_.position.data());
  glLightf(id, GL_CONSTANT_ATTENUATION, loaded_.constant_attenuation);
  glLightf(id, GL_LINEAR_ATTENUATION, loaded_.linear_attenuation);
  glLightf(id, GL_QUADRATIC_ATTENUATION, loaded_.quadratic_attenuation);
  glEnable(GL_LIGHTING);
  if (switched_on_) {
    glEnable(id);
  } else {
    glDisable(id);
  }
}

}  // namespace molecule
