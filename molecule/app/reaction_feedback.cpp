/*
 * Turns a reaction that did not react into a status-bar text by checking the picked name against
 * the store. The tests run in order: empty pick, crowding, a name that is no store bond, a ring
 * bond, then the bond's order, and the first that applies decides. look_up parses the name as a
 * bond label, finds the molecule from the label and scans that molecule's slots for the same
 * label.
 */
#include "molecule/app/reaction_feedback.h"

#include "molecule/model/labels.h"

namespace molecule {
namespace {

struct PickedBond {
  int order = 0;
  bool ring = false;
};

// The order of the picked bond in the store, or nothing when it is no bond
// of a molecule in the store (a library structure's cylinder).
std::optional<PickedBond> look_up(const MoleculeStore& store, std::string_view picked) {
  BondLabel bond;
  // Names shorter than six characters, or ones that do not parse as a bond label, are not looked
  // up.
  if (picked.size() < 6 || !bond.assign(picked)) return std::nullopt;
  const int m = molecule_of_bond_label(bond);
  // The molecule number comes from the label itself. A number outside the molecules in use means
  // the cylinder belongs to no stored molecule.
  if (m < 0 || m >= store.molecules_in_use()) return std::nullopt;
  const Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
  for (int c = 0; c < molecule.centres_in_use(); ++c)
    for (const BondSlot& slot : molecule.centres[static_cast<std::size_t>(c)].slots)
      if (slot.bond_label == bond) return PickedBond{slot.bond_order, is_ring_bond(bond)};
  return std::nullopt;
}

}  // namespace

// Example: breaking a picked double bond gives kOnlySingleBondsBreak, while a single bond that
// still did not break gives kAdditionRefused. An addition on a single bond gives
// kSingleBondAddition.
std::string addition_refusal(const MoleculeStore& store, std::string_view picked, AdditionKind kind,
                             AdditionOutcome outcome) {
  if (picked.empty()) return std::string(kNoBondPicked);
  if (outcome == AdditionOutcome::crowded) return std::string(kCrowded);
  const auto bond = look_up(store, picked);
  if (!bond) return std::string(kNotAModelBond);
  if (bond->ring) return std::string(kRingBond);
  if (kind == AdditionKind::bond_breaking)
    return std::string(bond->order == 1 ? kAdditionRefused : kOnlySingleBondsBreak);
  if (bond->order == 1) return std::string(kSingleBondAddition);
  return std::string(kAdditionRefused);
}

std::string elimination_refusal(const MoleculeStore& store, std::string_view picked, EliminationOutcome outcome) {
  if (picked.empty()) return std::string(kNoBondPicked);
  if (outcome == EliminationOutcome::crowded) return std::string(kCrowded);
  const auto bond = look_up(store, picked);
  if (!bond) return std::string(kNotAModelBond);
  if (bond->ring) return std::string(kRingBond);
  // The order is tested before the outcome, so a triple bond is reported as such even when the
  // engine returned done.
  if (bond->order == 3) return std::string(kTripleBondElimination);
  if (outcome == EliminationOutcome::done) return std::string(kNothingEliminated);
  return std::string(kEliminationRefused);
}

}  // namespace molecule
