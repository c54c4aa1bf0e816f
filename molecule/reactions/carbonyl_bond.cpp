// Additions to a C=O bond whose O is a slot of the carbon: an aldehyde or
// ketone carbon made tetrahedral about its reference neighbour, and a
// carbon with a second double bond (ketene, carbon dioxide) made trigonal.

#include "molecule/model/vector_helpers.h"
#include "molecule/reactions/addition_steps.h"
#include "molecule/reactions/angles.h"
#include "molecule/reactions/bond_directions.h"
#include "molecule/reactions/double_bond_reference.h"

namespace molecule {
namespace {

using namespace reaction_angle;

// Per bond slot: the slots tested for emptiness, in order, and the pair
// (U, W) each empty one gives.
struct PairTest {
  // Slot that must be empty for this test to be chosen; it receives the new atom on the carbon.
  int empty;
  // U and W are the two filled neighbours left when that slot is empty; the reference and the
  // other neighbour are picked from them.
  int u;
  int w;
};
// The row is the slot holding the C=O (work.ka), and the three tests cover the other three slots.
// For example, with ka = 0, an empty slot 2 gives U = 3 and W = 1.
constexpr PairTest kPairTests[4][3] = {
    {{3, 2, 1}, {2, 3, 1}, {1, 2, 3}},
    {{3, 2, 0}, {2, 3, 0}, {0, 2, 3}},
    {{3, 0, 1}, {0, 3, 1}, {1, 0, 3}},
    {{0, 2, 1}, {2, 0, 1}, {1, 2, 0}},
};

// The two tests split every labelled slot by is_single_atom, so a slot with an empty label is
// neither heavy nor single.
bool is_heavy_neighbour(const BondSlot& slot) { return !slot.label.empty() && !is_single_atom(slot.label); }
bool is_single_neighbour(const BondSlot& slot) { return !slot.label.empty() && is_single_atom(slot.label); }

// The new atom a kind puts on the carbon of a C=O bond: H, or the halogen
// of the reagent.
NewAtom carbon_atom(AdditionKind kind) {
  // Any kind other than the four halogen reagents puts an H on the carbon.
  switch (kind) {
    case AdditionKind::hydrogen_chloride:
    case AdditionKind::chlorine: return kNewChlorine;
    case AdditionKind::hydrogen_bromide:
    case AdditionKind::bromine: return kNewBromine;
    default: return kNewHydrogen;
  }
}

int hypohalite_mode(AdditionKind kind) {
  // 0 means make_hypohalite is not called; 2 and 3 are the modes passed for Cl-Cl and Br-Br.
  return kind == AdditionKind::chlorine ? 2 : kind == AdditionKind::bromine ? 3 : 0;
}

// The carbonyl O, written as an H along `direction`, becomes a hydroxyl
// group (its H a halogen for Cl-Cl and Br-Br).
bool make_oxygen_group(AdditionWork& work, Point3f direction) {
  // The O slot is first rewritten in place as an H bond at 10.7 so that make_hydroxyl can build
  // the group from it. If a later step fails, false is returned with the slot already rewritten.
  BondSlot& o = work.slot(work.a, work.ka);
  o.atomic_number = kHydrogen;
  o.bond_order = 1;
  o.set_direction(direction);
  o.set_position(work.centre(work.a).position() + 10.7f * direction);
  o.label.set(0, 'H');
  if (!make_hydroxyl(work, work.a, work.ka)) return false;
  const int mode = hypohalite_mode(work.kind);
  return mode == 0 || make_hypohalite(work, mode);
}

}  // namespace

bool add_to_carbonyl_bond(AdditionWork& work) {
  Centre& carbon = work.centre(work.a);
  // H-OH needs room for two new centres because make_hydroxyl runs twice, once on the carbon's new
  // atom and once on the O. The other kinds need one.
  if (carbon.label[0] == 'N' || carbon.label[0] == 'S') return false;
  const int new_centres = work.kind == AdditionKind::water ? 2 : 1;
  if (work.count() + new_centres > kMaxCentres) return false;

  const PairTest* chosen = nullptr;
  int empties = 0;
  // Exactly one of the three non-carbonyl slots must be empty. Zero or two empties refuse, so the
  // carbon must carry exactly two other neighbours.
  for (const PairTest& test : kPairTests[work.ka]) {
    if (!carbon.slots[test.empty].empty()) continue;
    ++empties;
    chosen = &test;
  }
  if (empties != 1) return false;
  const BondSlot& u = carbon.slots[chosen->u];
  const BondSlot& w = carbon.slots[chosen->w];
  int reference = -1, other = -1;
  // Later rules override earlier ones: two single-atom neighbours take U, a heavy U takes U, and a
  // heavy W wins over both. So when both are heavy, the reference is W.
  if (is_single_neighbour(u) && is_single_neighbour(w)) reference = chosen->u, other = chosen->w;
  if (is_heavy_neighbour(u)) reference = chosen->u, other = chosen->w;
  if (is_heavy_neighbour(w)) reference = chosen->w, other = chosen->u;
  if (reference < 0 || carbon.slots[other].empty()) return false;

  // An empty unit_of(n) means reference, carbon and other are collinear. Such a refusal happens
  // before anything has been changed.
  const Point3f p = carbon.position();
  const Point3f axis = carbon.slots[reference].direction();
  const Point3f n = plane_normal(carbon.slots[reference].position(), p, carbon.slots[other].position());
  if (!unit_of(n) || !unit_of(axis)) return false;
  // r1 is the reference position tilted by kTetrahedral in that plane. Turning it by plus or minus
  // kTurn120 about the reference bond gives the two remaining tetrahedral directions: u2 for the
  // former C=O and u3 for the new atom.
  const Point3f r1 = turn(carbon.slots[reference].position(), p, n, kTetrahedral);
  const auto u2 = unit_of(turn(r1, p, axis, kTurn120) - p);
  const auto u3 = unit_of(turn(r1, p, axis, -kTurn120) - p);
  if (!u2 || !u3) return false;
  carbon.slots[work.ka].bond_order = 1;
  carbon.slots[work.ka].set_direction(*u2);

  BondSlot& fresh = carbon.slots[chosen->empty];
  write_new_atom(fresh, carbon_atom(work.kind), p, *u3, work.new_atom[0], work.new_bond[0]);
  // For H-OH the new atom is grown into a hydroxyl, so the carbon ends with one OH from the new
  // atom and one from the former O.
  if (work.kind == AdditionKind::water && !make_hydroxyl(work, work.a, chosen->empty)) return false;
  if (!make_oxygen_group(work, *u2)) return false;
  // Entries of other centres naming the carbon take its position again and recompute their
  // directions.
  sync_slots_to_centre(work.centres(), work.count(), work.a);
  return true;
}

bool add_to_cumulated_carbonyl(AdditionWork& work) {
  Centre& carbon = work.centre(work.a);
  const int new_centres = work.kind == AdditionKind::water ? 2 : 1;
  if (work.count() + new_centres > kMaxCentres) return false;
  // second is the lowest slot other than ka with a double bond, and free_slot is the lowest slot
  // that is neither. For example, ka = 1 and second = 2 give free_slot = 0.
  int second = -1, free_slot = -1;
  for (int s = 0; s < kSlotsPerCentre; ++s)
    if (s != work.ka && second < 0 && carbon.slots[s].bond_order == 2) second = s;
  for (int s = 0; s < kSlotsPerCentre && free_slot < 0; ++s)
    if (s != work.ka && s != second) free_slot = s;
  if (second < 0 || !carbon.slots[free_slot].empty()) return false;

  const Point3f c = carbon.position();
  const Point3f dd = carbon.slots[second].direction();
  const Point3f pd = carbon.slots[second].position();
  const bool oxygen_partner = carbon.slots[second].label[0] == 'O';
  Point3f reference{1, 0, 1};
  // For carbon dioxide the preset point {1, 0, 1} stays. Otherwise the chain through the second
  // double bond supplies the reference.
  if (!oxygen_partner) find_double_bond_reference(work.centres(), work.a, work.count(), reference, second);
  const NewAtom atom = carbon_atom(work.kind);
  const Point3f n = plane_normal(reference, pd, c);
  if (!unit_of(n) || !unit_of(dd)) return false;
  // The new atom goes at its own bond length along the remaining double bond, turned +120 in the
  // plane, and the O group goes at -120. For carbon dioxide the new atom is also twisted about
  // that bond.
  Point3f p1 = turn(c + atom.length * dd, c, n, kTurn120);
  if (oxygen_partner) p1 = turn(p1, c, dd, kCarbonDioxideTwist);
  const auto u1 = unit_of(p1 - c);
  const auto u2 = unit_of(turn(c + 10.7f * dd, c, n, -kTurn120) - c);
  if (!u1 || !u2) return false;

  write_new_atom(carbon.slots[free_slot], atom, c, *u1, work.new_atom[0], work.new_bond[0]);
  if (work.kind == AdditionKind::water && !make_hydroxyl(work, work.a, free_slot)) return false;
  BondSlot& o = work.slot(work.a, work.ka);
  // The O slot takes new_atom[1] as its label and new_bond[1] as its bond label; make_oxygen_group
  // then overwrites only character 0 with H.
  o.label = work.new_atom[1];
  o.bond_label = work.new_bond[1];
  return make_oxygen_group(work, *u2);
}

}  // namespace molecule
