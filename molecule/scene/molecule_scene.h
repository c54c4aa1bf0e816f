#pragma once
// Everything the molecule program keeps for its 3-D view besides the model:
// the scene with its one light, the scene object tables, the model style and
// the character font; and the operations that turn the model into scene
// objects (the builders of the styles and the rebuild).
//
// Building needs no OpenGL context; only drawing and picking do.

#include <functional>

#include "molecule/model/model.h"
#include "molecule/scene/model_style.h"
#include "molecule/scene/progress_display.h"
#include "molecule/scene/scene.h"
#include "molecule/scene/scene_font.h"
#include "molecule/scene/scene_object_tables.h"

namespace molecule {

class MoleculeScene {
 public:
  // The scene at the view's size, set up as the main window does at its
  // creation: the scene's ambient light loaded, no local viewer, the
  // background colour copied, and the one light made from the environment's
  // position, diffuse and specular colour, loaded and added.
  MoleculeScene(Model& model, float height, float width);

  Model& model;
  TSence scene;
  SceneObjectTables tables;
  ModelStyle style;
  SceneFont character_font;  // the font of the character styles and structure labels
  TLight* light = nullptr;
  ProgressDisplay* progress = nullptr;    // the open-progress form, if any
  std::function<void()> request_repaint;  // marks the view for drawing

  // Light position, diffuse and specular colour from the environment, then
  // loaded; the scene's ambient light from the environment, then loaded.
  void load_light_and_ambient();
  // The background colour of the environment as the scene's clear colour
  // (the main window does this before each frame).
  void copy_background_colour();

  // Frees every object and text of the tables, clears the drawn and moved
  // marks of the store and empties the scene's lists.
  void free_scene_objects();
  // free_scene_objects, build_model_objects, build_struct_objects, and the
  // view marked for repaint.
  void rebuild_scene();

  // Appends the molecules' objects in the current style (the character
  // styles through build_text_objects); entries already marked drawn are skipped.
  void build_model_objects();
  // The character styles: element symbols, bond lines and ring circles.
  void build_text_objects();
  // The library structures' objects in the current style.
  void build_struct_objects();

  float precision() const { return model.environment.precision; }
  float line_width() const { return model.environment.line_width; }
};

}  // namespace molecule
