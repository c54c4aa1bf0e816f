// The elimination driver: finds the picked bond's two ends, refuses what
// cannot react, and runs the step of the bond and the kind on a copy of the
// molecule, which replaces the stored one unless the call is refused.

#include <algorithm>
#include <memory>

#include "molecule/model/atom_clash.h"
#include "molecule/reactions/bond_directions.h"
#include "molecule/reactions/elimination/elimination_steps.h"

namespace molecule {
namespace {

char element(const Centre& centre) { return centre.label[0]; }
bool is_one_of(char e, std::string_view set) { return e != '\0' && set.find(e) != std::string_view::npos; }

// The two slots holding the bond label; empty unless exactly two live
// centres hold it.
std::optional<BondEnds> find_bond_ends(const Molecule& molecule, const BondLabel& bond, int& order) {
  BondEnds ends;
  int hits = 0;
  for (int c = 0; c < molecule.centres_in_use(); ++c) {
    const Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
    for (int s = 0; s < kSlotsPerCentre; ++s) {
      if (!(centre.slots[static_cast<std::size_t>(s)].bond_label == bond)) continue;
      if (hits == 2 || centre.index != c) return std::nullopt;
      ends.slot[static_cast<std::size_t>(hits)] = s;
      ends.centre[static_cast<std::size_t>(hits)] = c;
      order = centre.slots[static_cast<std::size_t>(s)].bond_order;
      ++hits;
    }
  }
  if (hits != 2) return std::nullopt;
  return ends;
}

bool carries_hydrogen(const Centre& centre) {
  return std::any_of(centre.slots.begin(), centre.slots.end(), [](const BondSlot& s) { return s.label[0] == 'H'; });
}

// An O named by a slot carries an H when its own centre does; an O without a
// centre (a carbonyl O) carries none.
bool oxygen_carries_hydrogen(const Molecule& molecule, const AtomLabel& label) {
  for (int c = 0; c < molecule.centres_in_use(); ++c) {
    const Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
    if (centre.label == label) return carries_hydrogen(centre);
  }
  return false;
}

// A carbon at the C-O bond may already hold a double bond only when its other
// neighbours are H, halogens or hydroxyl O's; a triple bond never.
bool carbon_admitted_for_carbonyl(const Molecule& molecule, const Centre& carbon) {
  for (int n = 0; n < kSlotsPerCentre; ++n) {
    if (carbon.slots[static_cast<std::size_t>(n)].bond_order != 2) continue;
    for (int s = 0; s < kSlotsPerCentre; ++s) {
      if (s == n) continue;
      const AtomLabel& label = carbon.slots[static_cast<std::size_t>(s)].label;
      if (is_one_of(label[0], "CNS")) return false;
      if (label[0] == 'O' && !oxygen_carries_hydrogen(molecule, label)) return false;
    }
  }
  return std::none_of(carbon.slots.begin(), carbon.slots.end(), [](const BondSlot& s) { return s.bond_order == 3; });
}

// Hydroxyl dehydrogenation (or H-H) on a C-O single bond.
EliminationOutcome carbonyl_from_alcohol(Molecule& molecule, const SubstituentWalk& walk, const BondEnds& ends) {
  std::array<const Centre*, 2> end{&molecule.centres[static_cast<std::size_t>(ends.centre[0])],
                                   &molecule.centres[static_cast<std::size_t>(ends.centre[1])]};
  for (const Centre* c : end)
    if (element(*c) == 'O' && !carries_hydrogen(*c)) return EliminationOutcome::refused;
  for (const Centre* c : end)
    if (element(*c) == 'C' && !carbon_admitted_for_carbonyl(molecule, *c)) return EliminationOutcome::refused;
  // Only a carbon takes the C=O; a hydroxyl O bonded to N, S or another O
  // is left alone.
  const int carbon = element(*end[0]) == 'C' ? 0 : element(*end[1]) == 'C' ? 1 : -1;
  if (carbon < 0) return EliminationOutcome::refused;
  const int oxygen = 1 - carbon;
  const auto c = static_cast<std::size_t>(carbon), o = static_cast<std::size_t>(oxygen);
  switch (dehydrogenate_carbon_end(molecule, walk, ends.centre[c], ends.slot[c], ends.centre[o])) {
    case CarbonEndOutcome::refused: return EliminationOutcome::refused;
    case CarbonEndOutcome::ketone:
    case CarbonEndOutcome::cumulated: return EliminationOutcome::done;
    case CarbonEndOutcome::passed: break;
  }
  return dehydrogenate_oxygen_end(molecule, ends.centre[o], ends.centre[c], ends.slot[c]) ? EliminationOutcome::done
                                                                                          : EliminationOutcome::refused;
}

EliminationOutcome carbon_carbon(Molecule& molecule, const SubstituentWalk& walk, const BondEnds& ends, int order,
                                 EliminationKind kind) {
  SlotRoles roles{};
  const bool admitted = order == 1 ? admit_single_bond(molecule, ends, roles) : admit_double_bond(molecule, ends, roles);
  if (!admitted) return EliminationOutcome::refused;
  if (kind == EliminationKind::hydroxyl_dehydrogenation) return EliminationOutcome::done;
  return eliminate_carbon_carbon(molecule, walk, ends, roles, order, kind) ? EliminationOutcome::done
                                                                            : EliminationOutcome::refused;
}

EliminationOutcome dispatch(Molecule& molecule, const SubstituentWalk& walk, const BondEnds& ends, int order,
                            EliminationKind kind) {
  const char e0 = element(molecule.centres[static_cast<std::size_t>(ends.centre[0])]);
  const char e1 = element(molecule.centres[static_cast<std::size_t>(ends.centre[1])]);
  const bool both_carbon = e0 == 'C' && e1 == 'C';
  if (order == 1) {
    if (is_one_of(e0, "NSX") && is_one_of(e1, "NSX")) return EliminationOutcome::refused;
    if (e0 == 'O' || e1 == 'O') {
      if (kind != EliminationKind::hydrogen && kind != EliminationKind::hydroxyl_dehydrogenation)
        return EliminationOutcome::refused;
      return carbonyl_from_alcohol(molecule, walk, ends);
    }
  }
  if ((order == 1 || order == 2) && both_carbon) return carbon_carbon(molecule, walk, ends, order, kind);
  return EliminationOutcome::done;
}

}  // namespace

EliminationOutcome react_elimination(MoleculeStore& store, std::span<TOGLObject* const> objects,
                                     std::string_view picked, EliminationKind kind) {
  if (kind == EliminationKind::idle) return EliminationOutcome::refused;
  BondLabel bond;
  if (!bond.assign(picked) || picked.size() < 6) return EliminationOutcome::refused;
  if (is_ring_bond(bond)) return EliminationOutcome::refused;
  const int m = molecule_of_bond_label(bond);
  if (m < 0 || m >= store.molecules_in_use()) return EliminationOutcome::refused;

  auto work = std::make_unique<Molecule>(store.molecules[static_cast<std::size_t>(m)]);
  int order = 0;
  const auto ends = find_bond_ends(*work, bond, order);
  if (!ends) return EliminationOutcome::refused;
  const SubstituentWalk walk{work->centres, work->centres_in_use(), objects};
  const EliminationOutcome outcome = dispatch(*work, walk, *ends, order, kind);
  if (outcome != EliminationOutcome::done) return outcome;
  clear_visited_marks(work->centres, work->centres_in_use());
  // The steps that turn substituents (a ketone's) leave directions behind
  // their atoms; the next group would be attached crooked.
  refresh_stale_directions(work->centres, work->centres_in_use());
  const Molecule& before = store.molecules[static_cast<std::size_t>(m)];
  if (moved_atoms_clash(work->centres, work->centres_in_use(), before.centres, before.centres_in_use(),
                        atoms_outside(store, m)))
    return EliminationOutcome::crowded;
  store.molecules[static_cast<std::size_t>(m)] = *work;
  return outcome;
}

}  // namespace molecule
