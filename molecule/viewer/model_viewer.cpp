#include "molecule/viewer/model_viewer.h"

#include <algorithm>
#include <cmath>

#include "molecule/app/view_geometry.h"
#include "molecule/model/model_file.h"
#include "platform/line_list.h"

namespace molecule {

platform::Result<std::unique_ptr<Model>> ModelViewer::read_model(std::string_view text) {
  platform::Result<platform::LineList> lines = platform::decode_gbk_lines(text);
  if (!lines) return platform::Error{lines.error()};
  const Model empty;
  platform::Result<ModelFileRead> read = read_model_lines(*lines, empty);
  if (!read) return platform::Error{read.error()};
  return std::move(read->model);
}

ModelViewer::ModelViewer(std::unique_ptr<Model> model, int width, int height) : model_(std::move(model)) {
  scene_ = std::make_unique<MoleculeScene>(*model_, static_cast<float>(height), static_cast<float>(width));
  TSence& scene = scene_->scene;
  show_view(model_->view, scene);
  if (scene.scale_x != 1 || scene.scale_y != 1 || scene.scale_z != 1) scene.enable_normalize();
  scene_->load_light_and_ambient();
  scene_->copy_background_colour();
  saved_scale_ = scene.scale_x;
  fit_to_view();
  scene_->rebuild_scene();
}

namespace {

// Room for the largest atom drawn about its centre, in model units.
constexpr float kAtomMargin = 8.0f;
constexpr float kFitShare = 0.95f;

// The distance from the origin (the point the view turns about) of the
// farthest atom of the molecules and library structures.
float model_reach(const Model& model) {
  float reach = 0;
  auto take = [&](Point3f p) {
    const float d = length(p);
    if (std::isfinite(d)) reach = std::max(reach, d);
  };
  for (int m = 0; m < model.store.molecules_in_use(); ++m) {
    const Molecule& molecule = model.store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < molecule.centres_in_use(); ++c) {
      const Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
      if (centre.index != c) continue;
      take(centre.position());
      for (const BondSlot& slot : centre.slots)
        if (!slot.empty()) take(slot.position());
    }
  }
  for (const ShowStruct& structure : model.structures)
    for (const Atom& atom : structure.atoms) take({atom.x, atom.y, atom.z});
  return reach;
}

}  // namespace

void ModelViewer::fit_to_view() {
  TSence& scene = scene_->scene;
  const float half = std::min(scene.width, scene.height) / scene.zoom_divisor;
  const float fitting = kFitShare * half / (model_reach(*model_) + kAtomMargin);
  float scale = std::min(saved_scale_, fitting);
  if (!std::isfinite(scale)) scale = saved_scale_;
  scale = std::clamp(scale, kSmallestScale, kLargestScale);
  scene.scale_x = scene.scale_y = scene.scale_z = scale;
  if (scale != 1) scene.enable_normalize();
}

void ModelViewer::press(int x, int y) {
  last_x_ = x;
  last_y_ = y;
}

void ModelViewer::drag(int x, int y) {
  TSence& scene = scene_->scene;
  const auto turn_y = static_cast<float>((x - last_x_) * 0.2);
  const auto turn_x = static_cast<float>((y - last_y_) * 0.2);
  scene.view_angle_y = wrap_angle(scene.view_angle_y + (in_front_region(scene.view_angle_x) ? turn_y : -turn_y));
  scene.view_angle_x = wrap_angle(scene.view_angle_x + turn_x);
  last_x_ = x;
  last_y_ = y;
}

void ModelViewer::wheel(int steps) {
  zoomed_ = zoomed_ || steps != 0;
  TSence& scene = scene_->scene;
  for (; steps > 0 && scene.scale_x < kLargestScale; --steps) scene.scale_x = scale_step_up(scene.scale_x);
  for (; steps < 0 && scene.scale_x > kSmallestScale; ++steps) scene.scale_x = scale_step_down(scene.scale_x);
  // A fitted scale lies between the steps: the limits still hold.
  scene.scale_x = std::clamp(scene.scale_x, kSmallestScale, kLargestScale);
  scene.scale_y = scene.scale_z = scene.scale_x;
  scene.enable_normalize();
}

void ModelViewer::resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  scene_->scene.resize(static_cast<float>(height), static_cast<float>(width));
  if (!zoomed_) fit_to_view();
  scene_->rebuild_scene();
}

}  // namespace molecule
