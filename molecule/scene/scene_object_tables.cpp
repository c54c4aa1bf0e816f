/*
 * Records non-owning pointers to the objects and texts handed to the scene, one table per kind and
 * in creation order. Each add first passes ownership to the scene's matching list.
 */
#include "molecule/scene/scene_object_tables.h"

#include "molecule/scene/scene.h"

namespace molecule {

TOGLObject* SceneObjectTables::add(TSence& scene, std::unique_ptr<TOGLObject> object) {
  TOGLObject* added = scene.add_object(std::move(object));
  // A null result from the scene leaves the table unchanged, so no table holds a null entry.
  if (added != nullptr) object_table.push_back(added);
  return added;
}

TOTexts* SceneObjectTables::add(TSence& scene, std::unique_ptr<TOTexts> text) {
  TOTexts* added = scene.add_outline_text(std::move(text));
  if (added != nullptr) outline_text_table.push_back(added);
  return added;
}

TBTexts* SceneObjectTables::add(TSence& scene, std::unique_ptr<TBTexts> text) {
  TBTexts* added = scene.add_bitmap_text(std::move(text));
  if (added != nullptr) bitmap_text_table.push_back(added);
  return added;
}

}  // namespace molecule
