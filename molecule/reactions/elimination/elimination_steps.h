#pragma once
// The steps of the elimination engine, for the driver and for tests. Slots
// are numbered 0 to 3 throughout. End 0 (the first end) is the bond's centre
// met first in the molecule's array; it never moves. End 1 and everything
// beyond it move into the geometry of the new bond.

#include <array>
#include <optional>
#include <utility>

#include "molecule/model/molecule_store.h"
#include "molecule/reactions/elimination/elimination.h"
#include "molecule/reactions/substituent_walkers.h"

namespace molecule {

// The two centres holding the reacting bond and its slot in each.
struct BondEnds {
  std::array<int, 2> slot{};    // 0 to 3
  std::array<int, 2> centre{};  // position in the molecule
};

enum SlotRole : int {
  kRoleNone = 0,      // empty, unknown, or an O without a centre
  kRoleHydrogen = 1,
  kRoleHalogen = 2,
  kRoleHydroxyl = 3,  // an O whose centre carries an H
  kRoleHeavy = 4,     // C, N, S, or an O without H
  kRoleBond = 9,      // the reacting bond
};

// Halogen codes: F 1, Cl 2, Br 3, I 4; 0 for anything else.
int halogen_code(const AtomLabel& label);

// The classification of one end's slots, in slot order.
struct EndRoles {
  std::array<int, 4> role{};
  std::array<int, 4> halogen{};
  std::array<int, 4> hydroxyl_centre{};  // the O's centre for role 3
};
using SlotRoles = std::array<EndRoles, 2>;

EndRoles classify_end(const Molecule& molecule, int centre, int bond_slot);

// The carbon-carbon admission sequences; they fill `roles` for an admitted
// bond and return false for a refused one.
bool admit_single_bond(const Molecule& molecule, const BondEnds& ends, SlotRoles& roles);
bool admit_double_bond(const Molecule& molecule, const BondEnds& ends, SlotRoles& roles);

// Candidate index pairs (first end, second end) over three candidates per end.
using Candidates = std::array<int, 3>;
std::optional<std::pair<int, int>> choose_hx_pair(const Candidates& roles0, const Candidates& roles1,
                                                  const Candidates& halogens0, const Candidates& halogens1);
std::optional<std::pair<int, int>> choose_hoh_pair(const Candidates& roles0, const Candidates& roles1);

struct DoublePartners {
  std::array<int, 2> removed{};
  std::array<std::array<int, 2>, 2> kept{};
};
struct TriplePartners {
  std::array<int, 2> removed{};
  std::array<int, 2> kept{};
};
// Kinds H-X and H-OH on a single bond; empty when no pair qualifies.
std::optional<DoublePartners> pick_partners_for_double(const SlotRoles& roles, EliminationKind kind);
// Every kind on a double bond; empty when an end has no removable atom or no
// occupied slot left to keep.
std::optional<TriplePartners> pick_partners_for_triple(const SlotRoles& roles, EliminationKind kind);

// The two record operations with which atoms leave: labels and order cleared,
// positions, directions and marks kept (the builders' own empty_slot clears
// positions too).
namespace elimination {
void empty_slot(BondSlot& slot);
void delete_centre(Centre& centre);
}  // namespace elimination

// Hydroxyl dehydrogenation seen from the carbon c (slot k holds the O, centre
// o): the ketone and cumulated cases complete the C=O, `passed` leaves the
// aldehyde case to dehydrogenate_oxygen_end.
enum class CarbonEndOutcome { refused, ketone, cumulated, passed };
CarbonEndOutcome dehydrogenate_carbon_end(Molecule& molecule, const SubstituentWalk& walk, int c, int k, int o);
// The aldehyde case: the O centre o goes, its partner's slot g becomes the
// C=O. False (nothing changed) when the geometry is degenerate.
bool dehydrogenate_oxygen_end(Molecule& molecule, int o, int partner, int g);

// The carbon-carbon eliminations after admission; false refuses (nothing
// changed). `order` is the bond order before the elimination (1 or 2).
bool eliminate_carbon_carbon(Molecule& molecule, const SubstituentWalk& walk, const BondEnds& ends,
                             const SlotRoles& roles, int order, EliminationKind kind);

}  // namespace molecule
