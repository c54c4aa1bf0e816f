#pragma once
// Scene objects meet model entries only by name: every sphere, cylinder and
// line of a molecule carries the label of what it draws (its first 9 bytes).

#include <string_view>

#include "molecule/model/labels.h"
#include "molecule/scene/builder_parts.h"
#include "molecule/scene/scene_object_tables.h"

namespace molecule {

// True when the object carries this label as its name. An empty label names
// nothing (unnamed objects such as ring circles and structure lines never
// match an empty slot).
template <class Kind>
bool named_like(const TOGLObject& object, const FixedLabel<Kind>& label) {
  return !label.empty() && object.name_view() == object_name(label);
}

// After a pick: every object named like the first selected object (in table
// order) is selected too, so a double or triple bond drawn as several
// cylinders lights up as a whole. An unnamed first object stays alone.
void select_objects_of_same_name(SceneObjectTables& tables);

}  // namespace molecule
