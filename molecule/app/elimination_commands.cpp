// The elimination commands of the edit menu: 羟基脱氢 and H-X, H-OH, H-H of
// 消去. Each counts as an edit, eliminates across the first picked bond
// cylinder, rebuilds the scene from the store and takes an undo snapshot
// unless the bond was refused.

#include <memory>

#include "molecule/app/main_controller.h"
#include "molecule/app/reaction_feedback.h"
#include "molecule/model/labels.h"
#include "molecule/scene/bond_rotation.h"

namespace molecule {
namespace {

bool same_slot(const BondSlot& a, const BondSlot& b) {
  return a.atomic_number == b.atomic_number && a.label == b.label && a.bond_order == b.bond_order &&
         a.bond_label == b.bond_label && a.position() == b.position();
}

// The same atoms, bonds and positions (the marks and directions aside).
bool same_atoms(const Molecule& a, const Molecule& b) {
  if (a.centre_count != b.centre_count) return false;
  for (int c = 0; c < a.centres_in_use(); ++c) {
    const Centre& x = a.centres[static_cast<std::size_t>(c)];
    const Centre& y = b.centres[static_cast<std::size_t>(c)];
    if (x.index != y.index || !(x.label == y.label) || !(x.position() == y.position())) return false;
    for (int s = 0; s < kSlotsPerCentre; ++s)
      if (!same_slot(x.slots[static_cast<std::size_t>(s)], y.slots[static_cast<std::size_t>(s)])) return false;
  }
  return true;
}

}  // namespace

void MainController::run_elimination(EliminationKind kind) {
  ++model_->modification_counter;
  MoleculeStore& store = model_->store;
  // The walks of the engine use the selected marks as their visited flags.
  for (int m = 0; m < store.molecules_in_use(); ++m) {
    Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < molecule.centres_in_use(); ++c)
      for (BondSlot& slot : molecule.centres[static_cast<std::size_t>(c)].slots) slot.selected_mark = 0;
  }
  EliminationOutcome outcome = EliminationOutcome::refused;
  const std::string picked = picked_bond();
  const auto before = std::make_unique<Molecule>();
  const int m = picked.size() >= 6 ? molecule_of_digit(picked[5]) : -1;
  const bool known = m >= 0 && m < store.molecules_in_use();
  if (known) *before = store.molecules[static_cast<std::size_t>(m)];
  if (!picked.empty()) outcome = react_elimination(store, scene_->tables.object_table, picked, kind);
  const bool changed = known && !same_atoms(*before, store.molecules[static_cast<std::size_t>(m)]);
  set_repaint();
  scene_->rebuild_scene();
  store_object_positions(*scene_);
  // A refusal, or a bond the kind leaves as it was, says why in the status
  // bar (after the rebuild, which empties it).
  if (outcome != EliminationOutcome::done || !changed) status_text_ = elimination_refusal(store, picked, outcome);
  model_->selection.selected_centre = -1;
  model_->selection.selected_molecule = -1;
  if (outcome == EliminationOutcome::done) save_undo_snapshot();
}

}  // namespace molecule
