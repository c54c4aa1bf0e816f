#include "molecule/model/model.h"

namespace molecule {

void clear_model(Model& model) {
  model.view.view_angle_x = model.view.view_angle_y = model.view.view_angle_z = 0;
  model.view.scale_x = model.view.scale_y = model.view.scale_z = 1;
  model.structures.clear();
  model.store.clear();
}

}  // namespace molecule
