// Slot classification of a carbon-carbon bond's two ends and the admission
// sequences that decide whether the bond can take one more bond order.

#include <algorithm>

#include "molecule/reactions/elimination/elimination_steps.h"

namespace molecule {
namespace {

const BondSlot& slot_of(const Molecule& molecule, int centre, int s) {
  return molecule.centres[static_cast<std::size_t>(centre)].slots[static_cast<std::size_t>(s)];
}

// The first centre carrying `label`, or -1.
int centre_named(const Molecule& molecule, const AtomLabel& label) {
  // An empty label matches no centre, not even a deleted one whose label was cleared.
  if (label.empty()) return -1;
  for (int c = 0; c < molecule.centres_in_use(); ++c)
    if (molecule.centres[static_cast<std::size_t>(c)].label == label) return c;
  return -1;
}

bool carries_hydrogen(const Centre& centre) {
  return std::any_of(centre.slots.begin(), centre.slots.end(), [](const BondSlot& s) { return s.label[0] == 'H'; });
}

// True when any slot of the end other than its bond slot passes `test`.
template <class Test>
bool any_other_slot(const Molecule& molecule, int centre, int bond_slot, Test test) {
  // The bond slot itself is never tested, so the reacting bond's own order never counts.
  for (int s = 0; s < kSlotsPerCentre; ++s)
    if (s != bond_slot && test(slot_of(molecule, centre, s))) return true;
  return false;
}

// End 0 is tested first; end 1 is tested only if end 0 passes.
bool each_end(auto test) { return test(0) && test(1); }

bool any_role(const SlotRoles& roles, int role) {
  for (const EndRoles& end : roles)
    if (std::count(end.role.begin(), end.role.end(), role) > 0) return true;
  return false;
}

void classify_both(const Molecule& molecule, const BondEnds& ends, SlotRoles& roles) {
  for (int e = 0; e < 2; ++e) roles[static_cast<std::size_t>(e)] = classify_end(molecule, ends.centre[e], ends.slot[e]);
}

}  // namespace

int halogen_code(const AtomLabel& label) {
  // Reads the label's eighth character; any character other than these four gives 0.
  switch (label[7]) {
    case 'F': return 1;
    case 'C': return 2;
    case 'B': return 3;
    case 'I': return 4;
    default: return 0;
  }
}

EndRoles classify_end(const Molecule& molecule, int centre, int bond_slot) {
  EndRoles end;
  for (int s = 0; s < kSlotsPerCentre; ++s) {
    const auto i = static_cast<std::size_t>(s);
    const AtomLabel& label = slot_of(molecule, centre, s).label;
    // Roles are decided in this order, so the bond slot gets role 9 whatever its label holds, and
    // labels starting with any other character keep role 0.
    if (s == bond_slot) {
      end.role[i] = kRoleBond;
    } else if (label[0] == 'H') {
      end.role[i] = kRoleHydrogen;
    } else if (label[0] == 'X') {
      end.role[i] = kRoleHalogen;
      end.halogen[i] = halogen_code(label);
    } else if (label[0] == 'C' || label[0] == 'N' || label[0] == 'S') {
      end.role[i] = kRoleHeavy;
    } else if (label[0] == 'O') {
      const int oxygen = centre_named(molecule, label);
      // An O that names no centre keeps role 0 and halogen 0.
      if (oxygen < 0) continue;
      const bool hydroxyl = carries_hydrogen(molecule.centres[static_cast<std::size_t>(oxygen)]);
      // Only a hydroxyl records its centre index. Other roles leave 0 there, which is also a valid
      // centre index, so check the role before reading it.
      end.role[i] = hydroxyl ? kRoleHydroxyl : kRoleHeavy;
      if (hydroxyl) end.hydroxyl_centre[i] = oxygen;
    }
  }
  return end;
}

bool admit_single_bond(const Molecule& molecule, const BondEnds& ends, SlotRoles& roles) {
  auto no_other_order = [&](int order) {
    return [&, order](int e) {
      return !any_other_slot(molecule, ends.centre[e], ends.slot[e],
                             [order](const BondSlot& s) { return s.bond_order == order; });
    };
  };
  // Triple bonds are checked before double bonds; either one on any other slot of either end
  // refuses the single bond.
  if (!each_end(no_other_order(3))) return false;
  if (!each_end(no_other_order(2))) return false;
  // Here an O counts as removable whether or not it carries an H.
  auto removable = [&](int e) {
    return any_other_slot(molecule, ends.centre[e], ends.slot[e], [](const BondSlot& s) {
      return s.label[0] == 'H' || s.label[0] == 'X' || s.label[0] == 'O';
    });
  };
  if (!each_end(removable)) return false;
  classify_both(molecule, ends, roles);
  // One hydrogen on either end is enough here. roles stays filled even when this returns false.
  return any_role(roles, kRoleHydrogen);
}

bool admit_double_bond(const Molecule& molecule, const BondEnds& ends, SlotRoles& roles) {
  auto no_other_double = [&](int e) {
    return !any_other_slot(molecule, ends.centre[e], ends.slot[e], [](const BondSlot& s) { return s.bond_order == 2; });
  };
  // Another double bond at either end refuses, so a cumulated C=C=C never reaches classification.
  if (!each_end(no_other_double)) return false;
  classify_both(molecule, ends, roles);
  for (const EndRoles& end : roles)
    if (std::count(end.role.begin(), end.role.end(), kRoleHeavy) > 1) return false;
  return any_role(roles, kRoleHydrogen);
}

}  // namespace molecule
