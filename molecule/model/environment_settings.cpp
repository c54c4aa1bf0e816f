#include "molecule/model/environment_settings.h"

namespace molecule {

void EnvironmentSettings::reset_for_new() {
  EnvironmentSettings fresh;
  fresh.precision = precision;
  fresh.precision_large = precision_large;
  fresh.line_width = line_width;
  fresh.light_diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  fresh.light_specular = {1.0f, 1.0f, 1.0f, 1.0f};
  *this = fresh;
}

}  // namespace molecule
