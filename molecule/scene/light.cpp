#include "molecule/scene/light.h"

#include <algorithm>

namespace molecule {

namespace {
constexpr unsigned kFirstLightId = 0x4000;  // OpenGL's number of its first light
}  // namespace

TLight::TLight(int n) : light_id(kFirstLightId + static_cast<unsigned>(std::clamp(n, 0, 7))) {}

void TLight::apply() {
  loaded_ = {ambient,  diffuse, specular, position, constant_attenuation, linear_attenuation,
             quadratic_attenuation};
  has_loaded_ = true;
}

}  // namespace molecule
