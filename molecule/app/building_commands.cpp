// The building commands: the group buttons, menu and pop-up items, the
// halogen picker's commands and the delete command. Each frees the scene,
// lets the builders change the store, rebuilds the scene and writes an undo
// snapshot; the builders themselves live in molecule/build.

#include "molecule/app/app_texts.h"
#include "molecule/app/command_table.h"
#include "molecule/app/main_controller.h"
#include "molecule/build/attach_group.h"
#include "molecule/build/delete_carbon.h"
#include "molecule/build/group_kind.h"
#include "molecule/model/atom_clash.h"

namespace molecule {
namespace {

constexpr std::string_view kCannotDelete = "不能删除该原子";

}  // namespace

bool MainController::has_selection() const {
  return model_->selection.selected_centre != -1 && model_->selection.selected_molecule != -1;
}

void MainController::rebuild_around(const std::function<void()>& edit) {
  scene_->free_scene_objects();
  edit();
  scene_->build_model_objects();
  scene_->build_struct_objects();
  model_->selection.selected_centre = -1;
  model_->selection.selected_molecule = -1;
}

bool MainController::halogen_picked() const {
  for (const TOGLObject* object : scene_->tables.object_table) {
    if (object == nullptr || object->selected == 0 || object->kind != object_kind::sphere) continue;
    const std::string_view name = object->name_view();
    if (!name.empty() && name[0] == 'X') return true;
  }
  return false;
}

void MainController::group_command(std::uint8_t kind, std::string_view button) {
  set_repaint();
  const bool multiple = kind == static_cast<std::uint8_t>(GroupKind::alkenyl) ||
                        kind == static_cast<std::uint8_t>(GroupKind::alkynyl);
  if (multiple && halogen_picked()) {
    services_.messages->warn(std::string(kInvalidConnection));
    status_text_ = std::string(kInvalidConnection);
    board_.set_down(button, false);
    return;
  }
  timer_.stop();
  state_.group_kind = kind;
  clear_placement();
  if (has_selection() && state_.select_mode == 1) rebuild_around([this] { attach_group(); });
  board_.set_down(button, false);
}

void MainController::halogen_command(std::uint8_t kind) {
  timer_.stop();
  state_.group_kind = kind;
  clear_placement();
  if (!has_selection() || state_.select_mode != 1) return;
  rebuild_around([this] { attach_group(); });
  set_repaint();  // the view shows the new atom at once
}

void MainController::attach_group() {
  auto finish = [this] {
    release_template_buttons();
    state_.attach_pending = 0;
  };
  if (state_.group_kind == 0 || !has_selection()) {
    finish();
    return;
  }
  ++model_->modification_counter;
  const SelectionState& selection = model_->selection;
  const AttachOutcome outcome = molecule::attach_group(model_->store, state_.group_kind, selection.selected_molecule,
                                                       selection.selected_centre, state_.attach_pending != 0);
  if (outcome == AttachOutcome::refused || outcome == AttachOutcome::crowded) {
    services_.messages->warn(std::string(kInvalidConnection));
    status_text_ = std::string(outcome == AttachOutcome::crowded ? kGroupCrowded : kInvalidConnection);
  }
  finish();
  for (TOGLObject* object : scene_->tables.object_table)
    if (object != nullptr) object->selected = 0;
  clear_slot_marks();
  save_undo_snapshot();
}

void MainController::SpeedButton6Click() {
  timer_.stop();
  if (has_selection() && state_.select_mode == 1) {
    state_.group_kind = static_cast<std::uint8_t>(GroupKind::phenyl);
    rebuild_around([this] { attach_group(); });
    board_.set_down("SpeedButton6", false);
    set_repaint();
    return;
  }
  state_.methane_placement = 0;
  board_.set_down("SpeedButton1", false);
  state_.select_mode = 0;
  state_.benzene_placement = 1;
  state_.scene_not_empty = 0;
}

void MainController::SpeedButton3Click() { group_command(1, "SpeedButton3"); }
void MainController::SpeedButton4Click() { group_command(2, "SpeedButton4"); }
void MainController::SpeedButton5Click() { group_command(3, "SpeedButton5"); }
void MainController::SpeedButton7Click() { group_command(4, "SpeedButton7"); }
void MainController::SpeedButton8Click() { group_command(5, "SpeedButton8"); }
void MainController::SpeedButton21Click() { group_command(6, "SpeedButton21"); }
void MainController::SpeedButton22Click() { group_command(7, "SpeedButton22"); }
void MainController::SpeedButton23Click() { group_command(9, "SpeedButton23"); }
void MainController::SpeedButton26Click() { group_command(14, "SpeedButton26"); }
void MainController::N84Click() { halogen_command(10); }
void MainController::N85Click() { halogen_command(11); }
void MainController::N86Click() { halogen_command(12); }
void MainController::N87Click() { halogen_command(13); }

void MainController::SpeedButton24MouseDown() {
  state_.cursor = ScreenCursor::hand;
  port_.show_halogen_picker();
  board_.set_down("SpeedButton24", false);
}

void MainController::halogen_picker_closed() { state_.cursor = ScreenCursor::flat; }

void MainController::N33Click() {
  status_text_.clear();
  SpeedButton20Click();
}

void MainController::SpeedButton20Click() {
  set_repaint();
  status_text_.clear();
  ++model_->modification_counter;
  clear_placement();
  timer_.stop();
  if (model_->selection.centre_picked == 0) {
    services_.messages->warn(std::string(kCannotDelete));
    return;
  }
  if (!has_selection() || state_.select_mode != 1) return;
  const int m = model_->selection.selected_molecule;
  if (m >= model_->store.molecules_in_use()) return;
  rebuild_around([this, m] {
    MoleculeStore& store = model_->store;
    Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    const DeleteOutcome outcome = delete_carbon(molecule.centres, model_->selection.selected_centre,
                                                molecule.centres_in_use(), atoms_outside(store, m));
    if (outcome == DeleteOutcome::deleted) {
      ++model_->modification_counter;
      return;
    }
    services_.messages->warn(std::string(kCannotDelete));
    if (outcome == DeleteOutcome::crowded) status_text_ = std::string(kDeleteCrowded);
  });
  save_undo_snapshot();
}

}  // namespace molecule
