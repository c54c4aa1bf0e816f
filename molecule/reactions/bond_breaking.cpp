// Breaking a single bond between two centres: the first centre's side is
// pulled away by one bond vector, in the scene and then in the store, and
// each freed valence is capped with a hydrogen along the old bond line.

#include "molecule/reactions/addition_steps.h"
#include "molecule/reactions/bond_directions.h"

namespace molecule {
namespace {

// Every atom of the molecule takes the position of the sphere named after it.
void take_sphere_positions(AdditionWork& work) {
  for (const TOGLObject* object : work.objects) {
    if (object == nullptr || object->kind != object_kind::sphere || object->points.empty()) continue;
    const std::string_view name = object->name_view();
    const Point3f at = object->point(0);
    if (name.empty() || !is_finite(at)) continue;
    for (int c = 0; c < work.count(); ++c) {
      Centre& centre = work.centre(c);
      if (centre.label == name) centre.set_position(at);
      for (BondSlot& slot : centre.slots)
        if (slot.label == name) slot.set_position(at);
    }
  }
  update_bond_directions(work.centres(), work.count());
}

void cap_with_hydrogen(Centre& centre, BondSlot& slot, const AtomLabel& label, const BondLabel& bond_label) {
  slot.atomic_number = kHydrogen;
  slot.set_position(centre.position() + 10.7f * slot.direction());
  slot.label = label;
  slot.bond_label = bond_label;
}

}  // namespace

bool break_single_bond(AdditionWork& work) {
  const Point3f d = work.centre(work.a).position() - work.centre(work.b).position();
  work.clear_marks();
  shift_subtree_objects(work.walk(), work.a, work.ka, d);
  work.clear_marks();
  take_sphere_positions(work);
  cap_with_hydrogen(work.centre(work.a), work.slot(work.a, work.ka), work.new_atom[0], work.new_bond[0]);
  cap_with_hydrogen(work.centre(work.b), work.slot(work.b, work.kb), work.new_atom[1], work.new_bond[1]);
  return true;
}

}  // namespace molecule
