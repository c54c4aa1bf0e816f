#pragma once
// The view values a model file carries: the scene's rotation angles
// (degrees), zoom scales, global ambient light and the one light. The scene
// keeps these as its own fields; the program copies them here before a
// model is written and applies them to the scene after one is read.

#include "molecule/model/show_struct.h"

namespace molecule {

struct ViewState {
  float view_angle_x = 0, view_angle_y = 0, view_angle_z = 0;
  float scale_x = 1, scale_y = 1, scale_z = 1;
  Rgba light_model_ambient{0.3f, 0.3f, 0.3f, 1.0f};
  Rgba light_position{1, 1, 1, 0};
  Rgba light_diffuse{0.9f, 0.9f, 0.9f, 1.0f};
  Rgba light_specular{0.9f, 0.9f, 0.9f, 1.0f};
};

}  // namespace molecule
