// Picking in select mode: the scene object under the pointer becomes the
// selection the builders act on (a carbon centre, an attachable hydrogen
// or halogen, or a bond), and in the bond-rotation mode a single bond
// becomes the axis of the rotation bar.

#include "molecule/app/main_controller.h"
#include "molecule/scene/object_names.h"

namespace molecule {

// Picking happens in three steps. The port's pick marks the object under the point, objects that
// share its name are selected too, and select_picked turns that selection into a centre and a
// molecule.
void MainController::pick_at(int x, int y) {
  port_.pick(x, y);
  select_objects_of_same_name(scene_->tables);
  select_picked();
}

// The molecule index is kept only when a centre was found. On -1 both selection fields become -1,
// so a molecule from an earlier pick never outlives a miss.
void MainController::select_picked() {
  int molecule_index = -1;
  const int centre = resolve_pick(&molecule_index);
  model_->selection.selected_centre = centre;
  model_->selection.selected_molecule = centre == -1 ? -1 : molecule_index;
}

// Each call first clears the bond axis, the rotation marks, the centre-picked flag, a pending
// attach and any molecule drag with its leftover offset. A pick that finds nothing therefore
// leaves none of the previous pick's state. It then walks the selected objects in table order and
// returns the index of the first centre whose own sphere, H/X slot sphere or bond cylinder matches
// by name. molecule_index is written only on such a match.
int MainController::resolve_pick(int* molecule_index) {
  TSence& scene = scene_->scene;
  scene.bond_axis_point = {0, 0, 0};
  scene.bond_axis_direction = {0, 0, 0};
  for (TOGLObject* object : scene_->tables.object_table)
    if (object != nullptr) object->rotation_mark = 0;
  model_->selection.centre_picked = 0;
  state_.attach_pending = 0;
  state_.molecule_drag = 0;
  state_.drag_behind_x = state_.drag_behind_y = 0;

  MoleculeStore& store = model_->store;
  const int molecules = std::clamp(store.molecule_count, 0, kMaxMolecules);
  for (TOGLObject* object : scene_->tables.object_table) {
    if (object == nullptr || object->selected == 0) continue;
    const std::string_view name = object->name_view();
    const char first = name.empty() ? '\0' : name[0];
    if (first == 'O' || first == 'N' || first == 'S') return -1;  // O, N and S atoms cannot be picked
    const bool sphere = object->kind == object_kind::sphere;
    const bool cylinder = object->kind == object_kind::cylinder;
    // Picking any sphere releases the turn button.
    if (sphere) release_turn_button();
    for (int m = 0; m < molecules; ++m) {
      Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
      const int centres = std::clamp(molecule.centre_count, 0, kMaxCentres);
      for (int c = 0; c < centres; ++c) {
        Centre& centre = molecule.centres[static_cast<std::size_t>(c)];
        if (sphere && named_like(*object, centre.label)) {
          model_->selection.centre_picked = 1;
          *molecule_index = m;
          // A centre sphere whose name starts with H arms an attachment. While SpeedButton14 is
          // down, any other centre sphere starts a molecule drag instead, keyed by the name's
          // second character, which dragged() later compares against every object's name.
          if (first == 'H') {
            state_.attach_pending = 1;
          } else if (board_.down("SpeedButton14")) {
            state_.view_drag = 0;
            state_.molecule_drag = 1;
            state_.drag_digit = name.size() > 1 ? name[1] : 0;
          }
          return centre.index;
        }
        for (int k = 0; k < kSlotsPerCentre; ++k) {
          BondSlot& slot = centre.slots[static_cast<std::size_t>(k)];
          if (sphere) {
            const char element = slot.label[0];
            if ((element != 'H' && element != 'X') || !named_like(*object, slot.label)) continue;
            slot.selected_mark = 1;
            *molecule_index = m;
            // An X sphere with '*' at position 8 arms no attachment, while an H sphere always arms
            // one.
            const bool ring_halogen = name.size() > 8 && name[8] == '*';
            if (first == 'H' || (first == 'X' && !ring_halogen)) state_.attach_pending = 1;
            return centre.index;
          }
          if (cylinder && named_like(*object, slot.bond_label)) {
            slot.selected_mark = 1;
            *molecule_index = m;
            // With the turn button down, a single non-ring bond becomes the rotation axis through
            // the centre, pointing from the slot's position to the centre. mark_substituent
            // receives the 1-based slot number k + 1.
            if (board_.down("SpeedButtonTurn") && slot.bond_order == 1 && !is_ring_bond(slot.bond_label)) {
              scene.bond_axis_point = centre.position();
              scene.bond_axis_direction = centre.position() - slot.position();
              mark_substituent(*scene_, molecule.centres, c, m, k + 1);
              rotation_controls_.bar_enabled = true;
              rotation_controls_.bar_visible = true;
            }
            return centre.index;
          }
        }
      }
    }
  }
  // When nothing matched, or nothing was selected, the result is -1, which select_picked turns
  // into an empty selection.
  return -1;
}

}  // namespace molecule
