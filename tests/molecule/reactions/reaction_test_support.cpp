/*
 * Implements the ReactionBench helpers. put_centre writes one centre of molecule 0 by hand.
 * rebuild_objects and react keep the owned scene objects in step with the store before each
 * addition. The lookups find slots and bond labels by atom label through centre().
 */
#include "reaction_test_support.h"

#include "store_objects.h"

#include <cmath>

namespace molecule::testing {

ReactionBench::ReactionBench() = default;

void ReactionBench::put_centre(int index, const char* label, Point3f position, std::initializer_list<HandSlot> slots) {
  MoleculeStore& s = store();
  // The count is only raised; a count already above 1 is kept.
  if (s.molecule_count < 1) s.molecule_count = 1;
  Molecule& mol = molecule();
  Centre& c = mol.centres[static_cast<std::size_t>(index)];
  // Cleared first, so slots that are not listed, or listed empty, carry nothing from an earlier
  // write.
  c.clear();
  c.index = index;
  c.slot_count = 4;
  c.label = AtomLabel::of(label);
  c.set_position(position);
  // `k` advances for empty entries too, so an entry's place in the list is its slot number.
  int k = 0;
  for (const HandSlot& h : slots) {
    BondSlot& slot = c.slots[static_cast<std::size_t>(k++)];
    if (std::string(h.label).empty()) continue;
    slot.atomic_number = h.atomic_number;
    slot.label = AtomLabel::of(h.label);
    slot.set_position(h.position);
    slot.bond_order = h.order;
    slot.bond_label = BondLabel::of(h.bond);
    const Point3f d = h.position - position;
    // The stored direction is the unit vector toward the neighbour, derived here rather than
    // given.
    slot.set_direction(d / length(d));
  }
  // The count only grows, so writing centre 2 before centre 1 sets it to 3 at once.
  if (mol.centre_count <= index) mol.centre_count = index + 1;
}

void ReactionBench::rebuild_objects() { make_store_objects(store(), owned_, table_); }

TOGLObject* ReactionBench::object(const std::string& name) {
  for (TOGLObject* o : table_)
    if (o->name_view() == name) return o;
  return nullptr;
}

AdditionOutcome ReactionBench::react(const std::string& bond_label, AdditionKind kind) {
  // The rebuild comes first so the objects handed to the reaction match the store as it is now,
  // including hand edits made since the last rebuild.
  rebuild_objects();
  return react_addition(store(), table_, bond_label, kind);
}

std::string ReactionBench::bond_between(const std::string& first, const std::string& second, int m) {
  const Centre& c = centre(first, m);
  for (const BondSlot& slot : c.slots)
    if (slot.label == second) return slot.bond_label.str();
  return "";
}

const BondSlot& ReactionBench::slot_named(const std::string& holder, const std::string& label, int m) {
  const Centre& c = centre(holder, m);
  for (const BondSlot& slot : c.slots)
    if (slot.label == label) return slot;
  // Records a non-fatal failure and returns slot 0, so the caller still gets a reference and the
  // test goes on.
  ADD_FAILURE() << holder << " holds no " << label;
  return c.slots[0];
}

const BondSlot& ReactionBench::slot_by_bond(const std::string& holder, const std::string& bond, int m) {
  const Centre& c = centre(holder, m);
  for (const BondSlot& slot : c.slots)
    if (slot.bond_label == bond) return slot;
  ADD_FAILURE() << holder << " holds no bond " << bond;
  return c.slots[0];
}

float ReactionBench::distance(const std::string& first, const std::string& second, int m) {
  return length(centre(first, m).position() - centre(second, m).position());
}

float degrees_between(Point3f a, Point3f b) {
  const float c = dot(a, b) / (length(a) * length(b));
  // The cosine is clamped to [-1, 1] because rounding just past 1 for parallel vectors would make
  // acos return NaN; (1, 0, 0) and (0, 1, 0) give 90.
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 180.0f / 3.14159265f;
}

}  // namespace molecule::testing
