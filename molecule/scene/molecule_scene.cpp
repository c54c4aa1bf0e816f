/*
 * Sets up the scene for the model and refreshes it. The constructor copies the lighting and
 * background from the model's environment into the scene. It keeps the light that add_light hands
 * back, and load_light_and_ambient later updates that same light. rebuild_scene first drops every
 * object and clears the store's drawn marks. Only then do the builders run, because the builders
 * skip entries already marked drawn.
 */
#include "molecule/scene/molecule_scene.h"

namespace molecule {

MoleculeScene::MoleculeScene(Model& scene_model, float height, float width)
    : model(scene_model), scene(height, width) {
  scene.apply_ambient();
  scene.set_local_viewer(0);
  copy_background_colour();
  auto made = std::make_unique<TLight>(0);
  made->position = model.environment.light_position;
  made->diffuse = model.environment.light_diffuse;
  made->specular = model.environment.light_specular;
  made->apply();
  // The scene owns the light after add_light; the raw pointer kept here is what
  // load_light_and_ambient changes.
  light = scene.add_light(std::move(made));
}

void MoleculeScene::load_light_and_ambient() {
  // With no light, only the scene's ambient light is reloaded.
  if (light != nullptr) {
    light->position = model.environment.light_position;
    light->diffuse = model.environment.light_diffuse;
    light->specular = model.environment.light_specular;
    light->apply();
  }
  scene.light_model_ambient = model.environment.ambient;
  scene.apply_ambient();
}

void MoleculeScene::copy_background_colour() {
  scene.clear_colour = with_alpha(model.environment.background_colour, 1);
}

void MoleculeScene::free_scene_objects() {
  for (TOGLObject* object : tables.object_table) scene.destroy_object(object);
  tables.object_table.clear();
  for (TOTexts* text : tables.outline_text_table) scene.destroy_outline_text(text);
  tables.outline_text_table.clear();
  for (TBTexts* text : tables.bitmap_text_table) scene.destroy_bitmap_text(text);
  tables.bitmap_text_table.clear();
  // Clearing the marks is what lets the next build draw every centre and slot again; without it a
  // rebuild would skip everything built before.
  clear_drawn_and_moved_marks(model.store);
  scene.reset_lists();
  scene.clear_lists();
}

void MoleculeScene::rebuild_scene() {
  free_scene_objects();
  build_model_objects();
  build_struct_objects();
  // request_repaint may be empty, so a rebuild with no view attached only rebuilds.
  if (request_repaint) request_repaint();
}

}  // namespace molecule
