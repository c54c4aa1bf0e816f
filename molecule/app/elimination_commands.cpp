// The elimination commands of the edit menu: 羟基脱氢 and H-X, H-OH, H-H of
// 消去. Each counts as an edit, eliminates across the first picked bond
// cylinder, rebuilds the scene from the store and takes an undo snapshot
// unless the bond was refused.

#include "molecule/app/main_controller.h"
#include "molecule/scene/bond_rotation.h"

namespace molecule {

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
  for (const TOGLObject* object : scene_->tables.object_table) {
    if (object == nullptr || object->selected == 0 || object->kind != object_kind::cylinder) continue;
    const std::string picked(object->name_view());
    outcome = react_elimination(store, scene_->tables.object_table, picked, kind);
    break;
  }
  set_repaint();
  scene_->rebuild_scene();
  // After hydroxyl dehydrogenation the directions stay as the engine left
  // them; the other kinds take the sphere positions and fresh directions.
  if (kind != EliminationKind::hydroxyl_dehydrogenation) store_object_positions(*scene_);
  model_->selection.selected_centre = -1;
  model_->selection.selected_molecule = -1;
  if (outcome == EliminationOutcome::done) save_undo_snapshot();
}

}  // namespace molecule
