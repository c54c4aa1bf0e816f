// The engine's frame: the picked label checked, the bond looked up in a
// copy of its molecule, the labels of the new atoms made, one step chosen by
// bond, kind and the double bonds of the two centres, and the copy written
// back when the step went through.

#include <cmath>
#include <memory>
#include <string>

#include "molecule/build/connect_groups.h"
#include "molecule/model/atom_clash.h"
#include "molecule/model/serials.h"
#include "molecule/model/vector_helpers.h"
#include "molecule/reactions/addition.h"
#include "molecule/reactions/addition_steps.h"
#include "molecule/reactions/bond_directions.h"

namespace molecule {
namespace {

struct Hit {
  int centre;
  int slot;
};

// Hits fill in centre order and order is the bond order the hits agree on; carbonyl is set when a
// hit slot holds oxygen at order 2.
struct Lookup {
  Hit hits[2]{};
  int hit_count = 0;
  int order = 0;
  bool carbonyl = false;
};

// The slots holding the picked bond; nothing when more than two hold it or
// a deleted centre does.
std::optional<Lookup> look_up(const Molecule& molecule, std::string_view picked) {
  Lookup found;
  for (int c = 0; c < molecule.centres_in_use(); ++c) {
    const Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
    for (int s = 0; s < kSlotsPerCentre; ++s) {
      const BondSlot& slot = centre.slots[static_cast<std::size_t>(s)];
      if (!(slot.bond_label == picked)) continue;
      // A third hit, or a hit on a centre whose stored index differs from its position, refuses
      // the whole lookup; both ends must also record one order.
      if (found.hit_count == 2 || centre.index != c) return std::nullopt;
      found.hits[found.hit_count++] = {c, s};
      if (found.hit_count == 2 && slot.bond_order != found.order) return std::nullopt;
      found.order = slot.bond_order;
      // An O that is a centre of its own also sets this flag, giving two hits; run_step refuses
      // that case.
      if (slot.bond_order == 2 && slot.atomic_number == kOxygen) found.carbonyl = true;
    }
  }
  return found;
}

// "BD", three capital letters, a molecule digit, "*" after it on a ring bond.
bool is_bond_label(std::string_view picked) {
  // Only the prefix and the three capitals are checked here; react_addition reads the molecule
  // digit at position 5 and refuses an index outside the store.
  if (picked.size() < 6 || picked.substr(0, 2) != "BD") return false;
  for (std::size_t i = 2; i < 5; ++i)
    if (picked[i] < 'A' || picked[i] > 'Z') return false;
  return true;
}

bool make_labels(AdditionWork& work) {
  // Two fresh serials after the largest in use. H labels are made even for halogens, which
  // write_new_atom rewrites, and bond breaking uses them for its caps.
  const auto first = serial_after(largest_slot_serial(work.molecule));
  const auto second = first ? serial_after(*first) : std::nullopt;
  // With no room for a second serial, the reaction is refused before any step runs.
  if (!second) return false;
  const char digit = molecule_digit(work.m);
  work.new_atom[0] = make_atom_label('H', digit, *first);
  work.new_atom[1] = make_atom_label('H', digit, *second);
  work.new_bond[0] = make_bond_label(*first, digit);
  work.new_bond[1] = make_bond_label(*second, digit);
  return true;
}

bool run_double_bond_addition(AdditionWork& work) {
  const int on_first = double_bond_count(work.centre(work.a));
  const int on_second = double_bond_count(work.centre(work.b));
  std::optional<NewAtomDirections> directions;
  // The double-bond counts of the two centres pick the step: an isolated bond when both counts are
  // at most one, the middle bond of a chain like C=C=C=C when both are two or more, otherwise the
  // end bond of a cumulated chain.
  if (on_first <= 1 && on_second <= 1) {
    directions = reshape_isolated_double_bond(work);
  } else if (on_first >= 2 && on_second >= 2) {
    directions = reshape_cumulated_middle_bond(work);
  } else if (on_second >= 2) {
    directions = reshape_cumulated_double_bond(work, work.a, work.ka, work.b, work.kb, true);
  } else {
    // The central centre comes first: it is the tail's first centre.
    const auto swapped = reshape_cumulated_double_bond(work, work.b, work.kb, work.a, work.ka, false);
    // The step was run with the centres exchanged, so its pair comes back in exchanged order and
    // is swapped back.
    if (swapped) directions = NewAtomDirections{swapped->second, swapped->first};
  }
  return directions && complete_double_bond_addition(work, *directions);
}

int hydrogen_count(const Centre& centre) {
  int n = 0;
  for (const BondSlot& slot : centre.slots) n += slot.atomic_number == kHydrogen ? 1 : 0;
  return n;
}

bool adds_hydrogen_and_other(AdditionKind kind) {
  return kind == AdditionKind::hydrogen_chloride || kind == AdditionKind::hydrogen_bromide ||
         kind == AdditionKind::water;
}

// The H of H-X or H-OH goes to the carbon holding more hydrogens, so the
// product does not depend on the order the molecule was built in; a tie
// keeps the H on the first centre.
bool hydrogen_goes_to_second(AdditionWork& work, const Lookup& found) {
  // Only an H-Cl, H-Br or H-OH addition across a two-centre, non-carbonyl bond between two carbons
  // can move the H.
  if (found.carbonyl || found.hit_count != 2 || !adds_hydrogen_and_other(work.kind)) return false;
  const Centre& first = work.centre(work.a);
  const Centre& second = work.centre(work.b);
  if (first.label[0] != 'C' || second.label[0] != 'C') return false;
  // If a is the CH of propene's double bond and b the CH2, b holds more hydrogens, so the H goes
  // to b and the Cl or OH to a.
  return hydrogen_count(second) > hydrogen_count(first);
}

bool run_step(AdditionWork& work, const Lookup& found) {
  if (work.kind == AdditionKind::bond_breaking)
    return !found.carbonyl && found.hit_count == 2 && found.order == 1 && break_single_bond(work);
  if (found.carbonyl) {
    // A C=O whose O is a centre of its own is not an aldehyde or ketone group.
    if (found.hit_count != 1) return false;
    const Centre& carbon = work.centre(work.a);
    // A carbon with two double bonds, as in a ketene, takes the cumulated carbonyl step.
    if (carbon.label[0] == 'C' && double_bond_count(carbon) == 2) return add_to_cumulated_carbonyl(work);
    return add_to_carbonyl_bond(work);
  }
  if (found.hit_count != 2) return false;
  if (found.order == 2) return run_double_bond_addition(work);
  if (found.order == 3) return add_across_triple_bond(work);
  return false;
}

}  // namespace

AdditionOutcome react_addition(MoleculeStore& store, std::span<TOGLObject* const> objects, std::string_view picked,
                               AdditionKind kind) {
  if (!is_bond_label(picked)) return AdditionOutcome::refused;
  // A '*' after the digit marks a ring bond, which is never reacted.
  if (picked.size() > 6 && picked[6] == '*') return AdditionOutcome::refused;
  const int m = molecule_of_digit(picked[5]);
  if (m < 0 || m >= store.molecules_in_use()) return AdditionOutcome::refused;
  if (static_cast<std::uint8_t>(kind) > static_cast<std::uint8_t>(AdditionKind::water))
    return AdditionOutcome::refused;

  // Everything below changes only this copy, so each early return leaves the store as it was.
  auto copy = std::make_unique<Molecule>(store.molecules[static_cast<std::size_t>(m)]);
  const auto found = look_up(*copy, picked);
  if (!found || found->hit_count == 0) return AdditionOutcome::refused;
  // A single hit is a bond to a terminal atom, which only a C=O may be.
  if (!found->carbonyl && found->hit_count < 2) return AdditionOutcome::refused;

  AdditionWork work{.molecule = *copy, .objects = objects, .m = m, .kind = kind};
  work.a = found->hits[0].centre;
  work.ka = found->hits[0].slot;
  if (found->hit_count == 2) {
    work.b = found->hits[1].centre;
    work.kb = found->hits[1].slot;
    if (work.a == work.b) return AdditionOutcome::refused;
  }
  work.hydrogen_on_second = hydrogen_goes_to_second(work, *found);
  // The steps start from clear visited marks; the second clearing leaves none in the copy that is
  // written back.
  clear_visited_marks(copy->centres, copy->centres_in_use());
  if (!make_labels(work) || !run_step(work, *found)) return AdditionOutcome::refused;
  clear_visited_marks(copy->centres, copy->centres_in_use());
  // A non-finite centre or slot position or direction from a step refuses the result.
  for (int c = 0; c < copy->centres_in_use(); ++c) {
    const Centre& centre = copy->centres[static_cast<std::size_t>(c)];
    if (!is_finite(centre.position())) return AdditionOutcome::refused;
    for (const BondSlot& slot : centre.slots)
      if (!is_finite(slot.position()) || !is_finite(slot.direction())) return AdditionOutcome::refused;
  }
  const Molecule& before = store.molecules[static_cast<std::size_t>(m)];
  // The copy is checked against the stored molecule and atoms_outside(store, m); a clash returns
  // crowded and the store keeps its molecule.
  if (moved_atoms_clash(copy->centres, copy->centres_in_use(), before.centres, before.centres_in_use(),
                        atoms_outside(store, m)))
    return AdditionOutcome::crowded;
  // Stored directions that are off from the slot's actual direction by more than 1e-3 are
  // re-derived before the copy replaces the stored molecule.
  refresh_stale_directions(copy->centres, copy->centres_in_use());
  store.molecules[static_cast<std::size_t>(m)] = *copy;
  return AdditionOutcome::reacted;
}

// --- What the steps share ---

NewAtom first_new_atom(AdditionKind kind) {
  switch (kind) {
    case AdditionKind::chlorine: return kNewChlorine;
    case AdditionKind::bromine: return kNewBromine;
    default: return kNewHydrogen;
  }
}

NewAtom second_new_atom(AdditionKind kind) {
  switch (kind) {
    case AdditionKind::hydrogen_chloride:
    case AdditionKind::chlorine: return kNewChlorine;
    case AdditionKind::hydrogen_bromide:
    case AdditionKind::bromine: return kNewBromine;
    default: return kNewHydrogen;
  }
}

void write_new_atom(BondSlot& slot, NewAtom atom, Point3f centre, Point3f direction, const AtomLabel& label,
                    const BondLabel& bond_label) {
  slot.atomic_number = atom.atomic_number;
  slot.bond_order = 1;
  slot.set_direction(direction);
  // The atom sits its element's length along direction: 10.7 units, or 1.07 angstrom, for H and
  // 17.6 for Cl.
  slot.set_position(centre + atom.length * direction);
  slot.label = label;
  if (atom.symbol != nullptr) {
    std::string text = label.str();
    // A halogen's label has its first letter replaced by X, with "--" and the symbol appended.
    text[0] = 'X';
    slot.label.assign(text + "--" + atom.symbol);
  }
  slot.bond_label = bond_label;
}

bool place_new_atoms(AdditionWork& work, int sa, Point3f direction_a, int sb, Point3f direction_b) {
  const NewAtom hydrogen_side = first_new_atom(work.kind);
  const NewAtom other_side = second_new_atom(work.kind);
  // With swap set, the first centre takes the second kind's atom, so H-Cl puts Cl on a and H on b.
  const bool swap = work.hydrogen_on_second;
  write_new_atom(work.slot(work.a, sa), swap ? other_side : hydrogen_side, work.centre(work.a).position(),
                 direction_a, work.new_atom[0], work.new_bond[0]);
  write_new_atom(work.slot(work.b, sb), swap ? hydrogen_side : other_side, work.centre(work.b).position(),
                 direction_b, work.new_atom[1], work.new_bond[1]);
  if (work.kind != AdditionKind::water) return true;
  // The hydroxyl replaces the H on whichever centre took the second kind's atom.
  return swap ? make_hydroxyl(work, work.a, sa) : make_hydroxyl(work, work.b, sb);
}

bool make_hydroxyl(AdditionWork& work, int c, int k) {
  const int count = work.count();
  // The new O centre goes at index count, so a full molecule is refused.
  if (count >= kMaxCentres) return false;
  for (BondSlot& slot : work.centre(c).slots) slot.selected_mark = 0;
  // Within centre c, only slot k carries the selected mark when the builder runs.
  work.slot(c, k).selected_mark = 1;
  if (!connect_hydroxyl(work.centres(), count, c, static_cast<std::uint8_t>(work.m + 1), count)) return false;
  // The count is raised only after the builder succeeds, so a refusal leaves it unchanged.
  work.molecule.centre_count = count + 1;
  return true;
}

bool make_hypohalite(AdditionWork& work, int mode) {
  const int o = work.count() - 1;
  work.slot(o, 1).selected_mark = 1;
  return connect_halogen(work.centres(), o, o, static_cast<std::uint8_t>(work.m + 1), work.count(), mode);
}

std::optional<Point3f> unit_of(Point3f v) {
  const float l = length(v);
  if (!std::isfinite(l) || l <= 1e-6f) return std::nullopt;
  return v / l;
}

Point3f turn(Point3f q, Point3f pivot, Point3f axis, float angle) {
  return rotate_point_about_point_axis(pivot, axis, q, angle);
}

int centre_named(AdditionWork& work, const AtomLabel& label) {
  // An empty label matches nothing, not even a centre whose label is empty.
  if (label.empty()) return -1;
  for (int c = 0; c < work.count(); ++c)
    if (work.centre(c).label == label) return c;
  return -1;
}

int slot_with_bond(const Centre& c, const BondLabel& bond) {
  int found = -1;
  for (int s = 0; s < kSlotsPerCentre; ++s)
    if (!bond.empty() && c.slots[static_cast<std::size_t>(s)].bond_label == bond) found = s;
  return found;
}

int double_bond_count(const Centre& c) {
  int n = 0;
  for (const BondSlot& slot : c.slots) n += slot.bond_order == 2 ? 1 : 0;
  return n;
}

bool is_single_atom(const AtomLabel& label) { return label[0] == 'H' || label[0] == 'X'; }

}  // namespace molecule
