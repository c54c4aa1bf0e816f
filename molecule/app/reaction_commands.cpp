// The reaction commands of the edit menu: the six additions of 加成 and
// 断裂. Each counts as an edit, reacts the first picked bond cylinder,
// rebuilds the scene from the store, writes the sphere positions back and,
// when the molecule changed, takes an undo snapshot.

#include "molecule/app/main_controller.h"
#include "molecule/app/reaction_feedback.h"
#include "molecule/reactions/addition.h"
#include "molecule/reactions/bond_directions.h"
#include "molecule/scene/bond_rotation.h"

namespace molecule {

void MainController::HH1Click() { addition_command(AdditionKind::hydrogen); }
void MainController::HH2Click() { addition_command(AdditionKind::hydrogen_chloride); }
void MainController::HBr1Click() { addition_command(AdditionKind::hydrogen_bromide); }
void MainController::ClCl1Click() { addition_command(AdditionKind::chlorine); }
void MainController::BrBr1Click() { addition_command(AdditionKind::bromine); }
void MainController::HOH1Click() { addition_command(AdditionKind::water); }
void MainController::N32Click() { addition_command(AdditionKind::bond_breaking); }

void MainController::addition_command(AdditionKind kind) {
  ++model_->modification_counter;
  run_addition(kind);
}

void MainController::run_addition(AdditionKind kind) {
  set_repaint();
  AdditionOutcome outcome = AdditionOutcome::refused;
  const std::string picked = picked_bond();
  if (!picked.empty()) {
    outcome = react_addition(model_->store, scene_->tables.object_table, picked, kind);
    update_bond_directions(model_->store);
  }
  scene_->rebuild_scene();
  store_object_positions(*scene_);
  model_->selection.selected_centre = -1;
  model_->selection.selected_molecule = -1;
  // A refusal says why in the status bar (after the rebuild, which empties
  // it); the store is as it was.
  if (outcome != AdditionOutcome::reacted) status_text_ = addition_refusal(model_->store, picked, kind, outcome);
  if (outcome == AdditionOutcome::reacted) save_undo_snapshot();
}

std::string MainController::picked_bond() const {
  for (const TOGLObject* object : scene_->tables.object_table)
    if (object != nullptr && object->selected != 0 && object->kind == object_kind::cylinder)
      return std::string(object->name_view());
  return {};
}

}  // namespace molecule
