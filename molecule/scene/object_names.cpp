/*
 * Spreads a pick to every object sharing the name of the first selected object in table order.
 * Null entries are skipped, and an unnamed first object leaves the selection as it was.
 */
#include "molecule/scene/object_names.h"

namespace molecule {

void select_objects_of_same_name(SceneObjectTables& tables) {
  const TOGLObject* first = nullptr;
  for (const TOGLObject* object : tables.object_table) {
    if (object != nullptr && object->selected != 0) {
      first = object;
      break;
    }
  }
  if (first == nullptr || first->name_view().empty()) return;
  const std::string_view name = first->name_view();
  for (TOGLObject* object : tables.object_table) {
    if (object != nullptr && object->name_view() == name) object->selected = 1;
  }
}

}  // namespace molecule
