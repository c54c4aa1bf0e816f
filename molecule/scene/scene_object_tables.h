#pragma once
// The scene object tables: the drawable objects, outline texts and flat
// texts of the current scene in the order the builders made them. Picking,
// dragging, the reaction engines, the VRML writer and the position
// write-back find objects through them by index and by name.
//
// The tables only point to the objects, which the scene's lists own. They
// grow as needed: four full library structures alone make 16,000 objects.

#include <memory>
#include <vector>

#include "molecule/scene/bitmap_texts.h"
#include "molecule/scene/ogl_object.h"
#include "molecule/scene/outline_texts.h"

namespace molecule {

class TSence;

struct SceneObjectTables {
  std::vector<TOGLObject*> object_table;
  std::vector<TOTexts*> outline_text_table;
  std::vector<TBTexts*> bitmap_text_table;

  int object_count() const { return static_cast<int>(object_table.size()); }
  int outline_text_count() const { return static_cast<int>(outline_text_table.size()); }
  int bitmap_text_count() const { return static_cast<int>(bitmap_text_table.size()); }

  // Appends to the table and hands the object to the scene.
  TOGLObject* add(TSence& scene, std::unique_ptr<TOGLObject> object);
  TOTexts* add(TSence& scene, std::unique_ptr<TOTexts> text);
  TBTexts* add(TSence& scene, std::unique_ptr<TBTexts> text);
};

}  // namespace molecule
