// The view: keys, wheel, mouse, zoom, the continuous rotation, select mode,
// placing new molecules, dragging a molecule and the window size.

#include <algorithm>
#include <cmath>
#include <optional>

#include "molecule/app/app_texts.h"
#include "molecule/app/command_table.h"
#include "molecule/app/main_controller.h"
#include "molecule/app/view_geometry.h"
#include "molecule/build/new_molecules.h"
#include "molecule/model/labels.h"
#include "molecule/scene/sphere_move_check.h"

namespace molecule {

// --- Keys -----------------------------------------------------------------------------

void MainController::FormKeyDown(int key) {
  // The keys a, s and space are forwarded to the zoom-in, zoom-out and select handlers and return
  // without counting an edit. The arrow keys change the view angles by the scene's rotation step,
  // then count an edit, repaint and wrap. Any other key does nothing.
  TSence& scene = scene_->scene;
  const float step = scene.rotation_step;
  // The sign of the left and right turns depends on in_front_region of the x angle, taken before
  // this key changes it.
  const bool front = in_front_region(scene.view_angle_x);
  switch (key) {
    case view_key::a:
      SpeedButton10Click();
      return;
    case view_key::s:
      SpeedButton15Click();
      return;
    case view_key::space:
      N54Click();
      return;
    case view_key::up:
      scene.view_angle_x -= step;
      break;
    case view_key::down:
      scene.view_angle_x += step;
      break;
    case view_key::left:
      scene.view_angle_y += front ? -step : step;
      break;
    case view_key::right:
      scene.view_angle_y += front ? step : -step;
      break;
    default:
      return;
  }
  ++model_->modification_counter;
  set_view_repaint();
  // Both angles are wrapped after every arrow key; the z angle is not changed here.
  scene.view_angle_y = wrap_angle(scene.view_angle_y);
  scene.view_angle_x = wrap_angle(scene.view_angle_x);
}

// --- Zoom and the initial view --------------------------------------------------------

void MainController::SpeedButton10Click() {
  ++model_->modification_counter;
  clear_placement();
  TSence& scene = scene_->scene;
  // Zoom-in steps all three scales together while scale_x is below kLargestScale. At the limit it
  // only disables its own button. A step that does happen re-enables zoom-out.
  if (scene.scale_x < kLargestScale) {
    scene.scale_x = scale_step_up(scene.scale_x);
    scene.scale_y = scale_step_up(scene.scale_y);
    scene.scale_z = scale_step_up(scene.scale_z);
    board_.set_enabled("SpeedButton15", true);
    scene.enable_normalize();
  } else {
    board_.set_enabled("SpeedButton10", false);
  }
  set_repaint();
}

// This mirrors SpeedButton10Click: it steps down while scale_x is above kSmallestScale and
// re-enables zoom-in.
void MainController::SpeedButton15Click() {
  ++model_->modification_counter;
  clear_placement();
  TSence& scene = scene_->scene;
  if (scene.scale_x > kSmallestScale) {
    scene.scale_x = scale_step_down(scene.scale_x);
    scene.scale_y = scale_step_down(scene.scale_y);
    scene.scale_z = scale_step_down(scene.scale_z);
    board_.set_enabled("SpeedButton10", true);
    scene.enable_normalize();
  } else {
    board_.set_enabled("SpeedButton15", false);
  }
  set_repaint();
}

// Resets the angles and scales and leaves select mode. The rotation timer and any armed placement
// are not touched.
void MainController::N62Click() {
  TSence& scene = scene_->scene;
  scene.view_angle_x = scene.view_angle_y = scene.view_angle_z = 0;
  scene.scale_x = scene.scale_y = scene.scale_z = 1;
  // At scale 1 both zoom directions are open again.
  board_.set_enabled("SpeedButton10", true);
  board_.set_enabled("SpeedButton15", true);
  board_.set_down("SpeedButton1", false);
  board_.set_down("SpeedButton14", false);
  state_.select_mode = 0;
  set_repaint();
}

// --- Continuous rotation ----------------------------------------------------------------

void MainController::start_rotation(std::uint8_t MainState::*axis) {
  // The current angles are saved so stop_rotation_and_restore can put them back. After the 50 ms
  // timer starts, all three axis flags are cleared before the chosen one is set through the member
  // pointer, so this call leaves exactly one axis flag set.
  clear_placement();
  TSence& scene = scene_->scene;
  model_->saved_view_angles = {scene.view_angle_x, scene.view_angle_y, scene.view_angle_z};
  timer_.start(50);
  board_.set_down("SpeedButton1", false);
  state_.select_mode = 0;
  state_.rotating_y = state_.rotating_x = state_.rotating_z = 0;
  state_.*axis = 1;
}

void MainController::SpeedButton18Click() { start_rotation(&MainState::rotating_y); }
void MainController::SpeedButton16Click() { start_rotation(&MainState::rotating_x); }
void MainController::SpeedButton19Click() { start_rotation(&MainState::rotating_z); }

// Runs on each timer tick: every active axis moves by one rotation step, and the y direction
// follows in_front_region as the arrow keys do. Only x and y are wrapped.
void MainController::rotation_step() {
  TSence& scene = scene_->scene;
  const float step = scene.rotation_step;
  if (state_.rotating_x) {
    scene.view_angle_x -= step;
    set_view_repaint();
  }
  if (state_.rotating_y) {
    scene.view_angle_y += in_front_region(scene.view_angle_x) ? -step : step;
    set_view_repaint();
  }
  if (state_.rotating_z) {
    scene.view_angle_z -= step;
    set_view_repaint();
  }
  scene.view_angle_y = wrap_angle(scene.view_angle_y);
  scene.view_angle_x = wrap_angle(scene.view_angle_x);
}

// Puts back the angles saved by start_rotation, so a continuous rotation ends on the view it
// started from.
void MainController::stop_rotation_and_restore() {
  timer_.stop();
  TSence& scene = scene_->scene;
  scene.view_angle_x = model_->saved_view_angles[0];
  scene.view_angle_y = model_->saved_view_angles[1];
  scene.view_angle_z = model_->saved_view_angles[2];
  set_repaint();
}

// --- Select mode --------------------------------------------------------------------------

void MainController::N54Click() {
  // The board button is toggled before its handler runs, so the space key and this menu item reach
  // the same state as a click.
  board_.click("SpeedButton1");
  SpeedButton1Click();
}

void MainController::SpeedButton1Click() {
  clear_placement();
  // Entering select mode stops any running rotation and restores its starting view. Leaving select
  // mode deselects every object and slot mark. If the rotation bar was shown, it also resets the
  // bar and its label.
  if (state_.select_mode == 0) {
    state_.cursor = ScreenCursor::arrow;
    state_.select_mode = 1;
    state_.rotating_y = state_.rotating_x = state_.rotating_z = 0;
    if (timer_.active()) stop_rotation_and_restore();
    set_repaint();
    return;
  }
  state_.select_mode = 0;
  for (TOGLObject* object : scene_->tables.object_table)
    if (object != nullptr) object->selected = 0;
  clear_slot_marks();
  if (rotation_controls_.bar_visible) {
    // Leaving select mode keeps the turn made with the bar: the positions
    // go into the store.
    rotation_controls_.bar_visible = false;
    rotation_controls_.bar_enabled = false;
    rotation_controls_.angle_text = "0.0°";
    rotation_controls_.angle_text_visible = false;
    rotation_controls_.bar_position = 0;
    rotation_controls_.last_bar_position = 0;
    store_object_positions(*scene_);
  }
  set_repaint();
}

// --- Bond rotation ---------------------------------------------------------------------------

void MainController::SpeedButtonTurnClick() {
  // The board's down state goes into rotation_controls_ before turn_button_click. Whatever the
  // flag holds afterwards is written back to the board.
  rotation_controls_.turn_button_down = board_.down("SpeedButtonTurn");
  rotation_.turn_button_click();
  board_.set_down("SpeedButtonTurn", rotation_controls_.turn_button_down);
  set_repaint();
}

void MainController::ScrollBar1Change(int position) {
  // A refused bar move shows kTurnStopped. The next accepted move clears only that text, so any
  // other status message stays.
  if (!rotation_.move_bar(position)) {
    status_text_ = std::string(kTurnStopped);
  } else if (status_text_ == kTurnStopped) {
    status_text_.clear();
  }
  set_repaint();
}

// Keeps the board and rotation_controls_ in agreement when the code releases the turn button.
void MainController::release_turn_button() {
  board_.set_down("SpeedButtonTurn", false);
  rotation_controls_.turn_button_down = false;
}

// --- New molecules -----------------------------------------------------------------------------

void MainController::clear_placement() {
  state_.methane_placement = 0;
  state_.benzene_placement = 0;
}

// Arms methane placement, so the next left click outside select mode places it. It stops the timer
// without restoring the angles, leaves select mode, disarms benzene and deselects all objects.
void MainController::SpeedButton2Click() {
  timer_.stop();
  board_.set_down("SpeedButton1", false);
  state_.select_mode = 0;
  state_.benzene_placement = 0;
  state_.scene_not_empty = 0;
  state_.methane_placement = 1;
  for (TOGLObject* object : scene_->tables.object_table)
    if (object != nullptr) object->selected = 0;
}

void MainController::place_molecule(int x, int y) {
  const bool benzene = state_.benzene_placement != 0;
  if (model_->store.molecule_count >= kMaxMolecules) return;  // refused; the placement stays armed
  const TSence& scene = scene_->scene;
  // The click is mapped to model coordinates from the scene's size and zoom divisor.
  const ModelPoint at =
      placement_point(static_cast<int>(scene.width), static_cast<int>(scene.height), scene.zoom_divisor, x, y);
  if (!new_molecule_fits(model_->store, benzene, at.x, at.y)) {
    status_text_ = std::string(kNewMoleculeCrowded);  // the placement stays armed for a click elsewhere
    return;
  }
  const bool added = benzene ? add_benzene_molecule(*model_, at.x, at.y) : add_methane_molecule(*model_, at.x, at.y);
  // A failed add also leaves the placement armed.
  if (!added) return;
  if (status_text_ == kNewMoleculeCrowded) status_text_.clear();
  // Methane in the character style gets text objects. Benzene, and methane in any other style,
  // rebuild the model objects.
  if (!benzene && scene_->style.model_style == style_byte::characters) {
    scene_->build_text_objects();
  } else {
    scene_->build_model_objects();
  }
  // Every new molecule can be undone, in the character styles too.
  save_undo_snapshot();
  // Only the placement that succeeded is disarmed.
  if (benzene) {
    state_.benzene_placement = 0;
  } else {
    state_.methane_placement = 0;
  }
}

// --- Mouse -----------------------------------------------------------------------------------------

void MainController::FormMouseDown(MouseButton button, int x, int y) {
  set_repaint();
  // scene_not_empty is recomputed from the object and text counts on every press, so a view drag
  // starts only when there is something to turn.
  state_.scene_not_empty = (scene_->tables.object_count() > 0 || scene_->tables.bitmap_text_count() > 0) ? 1 : 0;
  // The right button only opens the pop-up. Buttons other than left and right do nothing beyond
  // the repaint.
  if (button == MouseButton::right) {
    port_.show_popup(x, y);
    return;
  }
  if (button != MouseButton::left) return;
  // Without a bond axis, each left press hides the rotation bar and its angle text.
  if (scene_->scene.bond_axis_absent()) {
    rotation_controls_.bar_enabled = false;
    rotation_controls_.bar_visible = false;
    rotation_controls_.angle_text = "0.0°";
    rotation_controls_.angle_text_visible = false;
  }
  if (state_.select_mode == 0) state_.cursor = ScreenCursor::hold;
  // The drag start is recorded in select mode too. A pick that starts no molecule drag leaves
  // view_drag at 1, so moving turns the view.
  if (state_.scene_not_empty) {
    state_.view_drag = 1;
    state_.last_mouse_x = x;
    state_.last_mouse_y = y;
  }
  if (state_.select_mode == 1) {
    pick_at(x, y);
    return;
  }
  // Placement happens only outside select mode.
  if (state_.benzene_placement || state_.methane_placement) place_molecule(x, y);
}

void MainController::FormMouseMove(int x, int y) {
  if (y < 25) state_.cursor = ScreenCursor::arrow;
  // drag_molecule clears view_drag, so a move that drags a molecule never also turns the view.
  if (state_.molecule_drag == 1) drag_molecule(x, y);
  if (state_.view_drag == 1) turn_view_by_drag(x, y);
}

void MainController::drag_molecule(int x, int y) {
  // Pointer pixels become model units at 0.1 per pixel, with y flipped so that up is positive.
  // Example: 10 px right and 5 px up gives (1.0, 0.5).
  const float dx = static_cast<float>(x - state_.last_mouse_x) * 0.1f;
  const float dy = static_cast<float>(state_.last_mouse_y - y) * 0.1f;
  state_.view_drag = 0;
  // The molecule follows the pointer as far as it fits: short of other
  // atoms it stops, and it catches up once the pointer's place is free.
  const Point3f wanted{state_.drag_behind_x + dx, state_.drag_behind_y + dy, 0};
  // The wanted offset includes what earlier moves could not make, and whatever fitting_drag does
  // not make is kept as the new leftover. Example: wanted (1.0, 0) with made (0.5, 0) leaves 0.5
  // behind for the next move.
  const Point3f made = fitting_drag(wanted);
  move_dragged_objects(made);
  state_.drag_behind_x = wanted.x - made.x;
  state_.drag_behind_y = wanted.y - made.y;
  const bool stopped = state_.drag_behind_x != 0 || state_.drag_behind_y != 0;
  if (stopped) {
    status_text_ = std::string(kDragStopped);
  } else if (status_text_ == kDragStopped) {
    status_text_.clear();
  }
  // The last pointer point advances even when the molecule stopped, because the shortfall is
  // carried in drag_behind.
  state_.last_mouse_x = x;
  state_.last_mouse_y = y;
  ++model_->modification_counter;
  set_repaint();
}

bool MainController::dragged(const TOGLObject& object) const {
  const char digit = static_cast<char>(state_.drag_digit);
  const std::string_view name = object.name_view();
  // A sphere belongs to the drag when its name's character 1 matches the stored digit, and a
  // cylinder when character 5 matches.
  if (object.kind == object_kind::sphere) return name.size() > 1 && name[1] == digit;
  return object.kind == object_kind::cylinder && name.size() > 5 && name[5] == digit;
}

Point3f MainController::fitting_drag(Point3f wanted) const {
  // The clash check is built for the dragged molecule. Each candidate offset is tried by shifting
  // only the dragged spheres' centres.
  const SphereMoveCheck check(*scene_, molecule_of_digit(static_cast<char>(state_.drag_digit)));
  auto clashes_by = [&](Point3f by) {
    return check.clashes([&](const TOGLObject& sphere) -> std::optional<Point3f> {
      if (!dragged(sphere)) return std::nullopt;
      return sphere.point(0) + by;
    });
  };
  if (!clashes_by(wanted)) return wanted;
  // Along the way, to the last place that fits.
  constexpr float kStep = 0.5f;  // 0.05 angstrom
  constexpr int kMostSteps = 64;
  const float way = length(wanted);
  const int steps = std::isfinite(way) ? std::clamp(static_cast<int>(way / kStep), 1, kMostSteps) : 1;
  Point3f made{0, 0, 0};
  for (int i = 1; i < steps; ++i) {
    const Point3f next = wanted * (static_cast<float>(i) / static_cast<float>(steps));
    if (clashes_by(next)) break;
    made = next;
  }
  return made;
}

void MainController::move_dragged_objects(Point3f by) {
  // A zero offset moves nothing. Spheres move their one point and cylinders move both ends.
  if (by.x == 0 && by.y == 0) return;
  for (TOGLObject* object : scene_->tables.object_table) {
    if (object == nullptr || !dragged(*object)) continue;
    object->set_point(0, object->point(0) + by);
    if (object->kind == object_kind::cylinder) object->set_point(1, object->point(1) + by);
  }
}

void MainController::turn_view_by_drag(int x, int y) {
  TSence& scene = scene_->scene;
  // The view turns 0.2 per pixel: horizontal motion turns y, with its sign from in_front_region,
  // and vertical motion turns x. Example: 10 px right adds 2 or -2 to the y angle.
  const auto turn_y = static_cast<float>((x - state_.last_mouse_x) * 0.2);
  const auto turn_x = static_cast<float>((y - state_.last_mouse_y) * 0.2);
  scene.view_angle_y += in_front_region(scene.view_angle_x) ? turn_y : -turn_y;
  scene.view_angle_x += turn_x;
  scene.view_angle_y = wrap_angle(scene.view_angle_y);
  scene.view_angle_x = wrap_angle(scene.view_angle_x);
  state_.last_mouse_x = x;
  state_.last_mouse_y = y;
  ++model_->modification_counter;
  set_view_repaint();
}

void MainController::FormMouseUp(MouseButton, int, int) {
  set_repaint();
  // Every release ends the view drag and clears the slot marks. In select mode with the turn
  // button up, the selection is resolved again from the selected objects.
  state_.cursor = state_.select_mode ? ScreenCursor::arrow : ScreenCursor::flat;
  state_.scene_not_empty = 1;
  state_.view_drag = 0;
  clear_slot_marks();
  if (state_.select_mode == 1 && !board_.down("SpeedButtonTurn")) select_picked();
  // Ending a molecule drag clears the selection and writes the moved positions into the store. It
  // returns before the template buttons are released.
  if (state_.molecule_drag == 1) {
    model_->selection.selected_molecule = -1;
    model_->selection.selected_centre = -1;
    state_.molecule_drag = 0;
    store_object_positions(*scene_);
    clear_slot_marks();
    return;
  }
  release_template_buttons();
}

void MainController::release_template_buttons() {
  for (std::string_view name : kTemplateButtons) board_.set_down(name, false);
}

// Clears the mark on every slot of every molecule in use, with both counts clamped to the array
// bounds.
void MainController::clear_slot_marks() {
  MoleculeStore& store = model_->store;
  for (int m = 0; m < std::clamp(store.molecule_count, 0, kMaxMolecules); ++m) {
    Molecule& molecule = store.molecules[static_cast<std::size_t>(m)];
    for (int c = 0; c < std::clamp(molecule.centre_count, 0, kMaxCentres); ++c)
      for (BondSlot& slot : molecule.centres[static_cast<std::size_t>(c)].slots) slot.selected_mark = 0;
  }
}

// --- Window size ----------------------------------------------------------------------------------

void MainController::FormResize(int width, int height) {
  // Ignored until the scene exists, and for an empty size. resize takes the height before the
  // width.
  if (!scene_ || width <= 0 || height <= 0) return;
  scene_->scene.resize(static_cast<float>(height), static_cast<float>(width));
  scene_->rebuild_scene();
}

}  // namespace molecule
