// Breaking a single bond between two centres: the first centre's side is
// pulled away by one bond vector, in the scene and then in the store, and
// each freed valence is capped with a hydrogen along the old bond line.
// One bond vector leaves the two caps of a C-C bond 0.92 angstrom apart,
// almost a bond of their own, so the side goes on by half a bond vector at
// a time until no atom sits on another.

#include <cstdint>
#include <memory>
#include <vector>

#include "molecule/model/atom_clash.h"
#include "molecule/reactions/addition_steps.h"
#include "molecule/reactions/bond_directions.h"

namespace molecule {
namespace {

constexpr int kMostPulls = 6;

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
  const auto before = std::make_unique<Molecule>(work.molecule);
  const Point3f d = work.centre(work.a).position() - work.centre(work.b).position();
  const Point3f along_a = work.slot(work.a, work.ka).direction();
  const Point3f along_b = work.slot(work.b, work.kb).direction();
  // A pull leaves the objects it moved selected; the next one starts from
  // the flags the view left.
  std::vector<std::uint8_t> selected;
  for (const TOGLObject* object : work.objects) selected.push_back(object != nullptr ? object->selected : 0);
  for (int pull = 0; pull < kMostPulls; ++pull) {
    for (std::size_t i = 0; i < work.objects.size(); ++i)
      if (work.objects[i] != nullptr) work.objects[i]->selected = selected[i];
    work.clear_marks();
    shift_subtree_objects(work.walk(), work.a, work.ka, pull == 0 ? d : 0.5f * d);
    work.clear_marks();
    take_sphere_positions(work);
    // The caps lie on the old bond line whatever the positions say now.
    work.slot(work.a, work.ka).set_direction(along_a);
    work.slot(work.b, work.kb).set_direction(along_b);
    cap_with_hydrogen(work.centre(work.a), work.slot(work.a, work.ka), work.new_atom[0], work.new_bond[0]);
    cap_with_hydrogen(work.centre(work.b), work.slot(work.b, work.kb), work.new_atom[1], work.new_bond[1]);
    if (!moved_atoms_clash(work.molecule.centres, work.count(), before->centres, before->centres_in_use(), {}))
      break;
  }
  return true;
}

}  // namespace molecule
