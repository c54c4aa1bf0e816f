#pragma once
// The logic of the viewer stub: the model read from its text, the scene
// built from it as the molecule program shows it, and the view turned by
// dragging and zoomed by the wheel.

#include <memory>
#include <string_view>

#include "molecule/model/model.h"
#include "molecule/scene/molecule_scene.h"
#include "platform/result.h"

namespace molecule {

inline constexpr std::string_view kViewerTitle = "Quenvarolistex-三维分子模型";
inline constexpr std::string_view kMessageNoModel = "这个程序里没有可以显示的分子模型。";

class ModelViewer {
 public:
  // The model of a model file's bytes (GBK lines); an error for a text that
  // is not a model file.
  static platform::Result<std::unique_ptr<Model>> read_model(std::string_view text);

  // The scene of the model in a view `width` by `height` pixels, at the
  // view angles and scale the model was saved with, made smaller where
  // needed so the whole model fits the view whichever way it is turned.
  ModelViewer(std::unique_ptr<Model> model, int width, int height);

  // Dragging with a button held turns the view (0.2 degrees a pixel).
  void press(int x, int y);
  void drag(int x, int y);
  // Wheel steps: up zooms in, down zooms out, within the program's limits.
  void wheel(int steps);
  // A new view size; until the wheel zooms, the model is fitted to it again.
  void resize(int width, int height);

  MoleculeScene& scene() { return *scene_; }
  const Model& model() const { return *model_; }

 private:
  void fit_to_view();

  std::unique_ptr<Model> model_;
  float saved_scale_ = 1;
  bool zoomed_ = false;
  std::unique_ptr<MoleculeScene> scene_;
  int last_x_ = 0;
  int last_y_ = 0;
};

}  // namespace molecule
