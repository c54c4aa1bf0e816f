/*
 * Turns press, move and release events into changes of the Lab and requests to the BenchSurface
 * and the hooks. A press records the grab and the band start, marks the movers and builds the two
 * layers. Each move updates the band and cursor and, while pressed with a selection, runs one drag
 * step. The release clears the drag state, takes a pending undo snapshot, then handles menus,
 * run-time handles or the solvers.
 */
#include "lab/bench/bench_mouse.h"

#include "lab/bench/hit_testing.h"
#include "lab/bench/mouse_cursor.h"
#include "lab/bench/move_marks.h"
#include "lab/bench/moving.h"
#include "lab/bench/release_actions.h"
#include "lab/bench/select_band.h"
#include "lab/model/lab.h"
#include "lab/physics/lamp_heating.h"
#include "lab/physics/support_solver.h"
#include "lab/physics/tube_links.h"

namespace lab {
namespace {

constexpr int kDrawFilters[] = {kObjectDrawFilter, kTubeDrawFilter, kCurveDrawFilter, kAnnotationDrawFilter,
                                kButtonDrawFilter};

// Sets a flag for the length of a handler.
class Handling {
 public:
  // Handling holds the flag for its scope, so ignored() refuses events arriving inside a handler.
  explicit Handling(bool& flag) : flag_(flag) { flag_ = true; }
  ~Handling() { flag_ = false; }
  Handling(const Handling&) = delete;
  Handling& operator=(const Handling&) = delete;

 private:
  bool& flag_;
};

}  // namespace

BenchMouse::BenchMouse(Lab& lab, BenchProgram program, BenchSurface& surface, BenchMouseHooks hooks,
                       BenchCreation creation)
    : lab_(lab), program_(program), surface_(surface), hooks_(std::move(hooks)), creation_(std::move(creation)) {}

bool BenchMouse::tool_armed() const {
  if (!editor()) return false;
  // Only the editor arms tools; a given armed callback takes the place of the tool_type test.
  return creation_.armed ? creation_.armed() : lab_.tool_type != 0;
}

bool BenchMouse::ignored() const { return handling_ || (hooks_.busy && hooks_.busy()); }

void BenchMouse::set_draw_filters(unsigned char value) {
  for (int index : kDrawFilters) lab_.move_mark[static_cast<std::size_t>(index)] = value;
}

void BenchMouse::build_layers() {
  // The redraw made with the filters at 1 is kept as the still layer; with them back at 0 the
  // moving layer is drawn over it in press order, so mark_movers must run first.
  set_draw_filters(1);
  surface_.redraw();
  surface_.keep_back_layer();
  set_draw_filters(0);
  surface_.draw_moving_layer(LayerOrder::press);
  surface_.bench_changed();
}

bool BenchMouse::selection_in_band() const {
  // An object selection is checked first; otherwise the index is bounds-checked for its kind, and
  // any other kind counts as outside the band.
  const int i = selected_object(lab_);
  if (i >= 0) return lab_.allrq[static_cast<std::size_t>(i)].selected == 1;
  const int k = lab_.sel_index;
  if (lab_.sel_type == kTubeKind) return k >= 0 && k < lab_.dg_count() && lab_.alldg[static_cast<std::size_t>(k)].selected == 1;
  if (lab_.sel_type == kAnnotationKind)
    return k >= 0 && k < kAnnotationSlots && lab_.allzhushi[static_cast<std::size_t>(k)].band_mark == 1;
  if (lab_.sel_type == kCurveKind)
    return k >= 0 && k < kCurveSlots && lab_.allgraph[static_cast<std::size_t>(k)].band_mark == 1;
  return false;
}

void BenchMouse::mouse_down(BenchButton button, int x, int y) {
  if (ignored()) return;
  Handling handling(handling_);
  last_x_ = x;
  last_y_ = y;
  surface_.set_hints(false);
  if (creation_.release_palette) creation_.release_palette();
  if (button == BenchButton::left) {
    lab_.dragging = 1;
    if (tool_armed()) {
      if (hooks_.modified) hooks_.modified();
      if (creation_.create) creation_.create(x, y);
      // Marking the undo list changed makes the release take a snapshot with the new object.
      lab_.undo_list.set_changed(1);
    } else {
      mousedown_left_uncreate(lab_, grab_, x, y);
    }
    lab_.select_band = {x, y, x, y};
    if (!selection_in_band()) set_can_move(lab_, 0);
  } else if (button == BenchButton::right) {
    // A right press that cancels a tube being drawn keeps can_move, and a press inside an existing
    // band keeps the band for its menu.
    const bool cancelled = tool_armed() && creation_.cancel_pending && creation_.cancel_pending();
    if (!cancelled) set_can_move(lab_, 0);
    if (!in_select_band(lab_, x, y)) lab_.select_band = {x, y, x, y};
  }
  mark_movers(lab_);
  build_layers();
}

void BenchMouse::drag_step(int x, int y) {
  // When the many-object move does not apply, the grabbed key point moves alone, rebuilding an
  // object's pictures when it is resized.
  if (!mousemove_adjust_many(lab_, grab_, x, y)) {
    move_adjust_key(lab_, grab_, x, y, [this](Lab&, int index) { surface_.reload_pictures(index); });
  }
  if (lab_.run_state == kRunning) check_flame_contact(lab_);
  surface_.show_back_layer();
  surface_.draw_moving_layer(LayerOrder::drag);
  // A drag in the editor marks the document changed so the release snapshots it.
  if (lab_.sel_type > 0 && editor()) {
    lab_.undo_list.set_changed(1);
    if (hooks_.modified) hooks_.modified();
  }
  if (lab_.sel_type == -1) surface_.draw_band();
  surface_.bench_changed();
}

void BenchMouse::mouse_move(int x, int y) {
  if (ignored()) return;
  Handling handling(handling_);
  last_x_ = x;
  last_y_ = y;
  if (lab_.sel_type == -1) {
    lab_.select_band[2] = x;
    lab_.select_band[3] = y;
  }
  if (band_has_area(lab_) && lab_.dragging == 1) set_can_move(lab_, 1);
  const bool armed = tool_armed();
  // The cursor is worked out only with no tool armed, and sent to the surface only when it
  // changes.
  const BenchCursor cursor = armed ? BenchCursor::arrow : set_mouse_cursor(lab_, x, y);
  if (cursor != cursor_) {
    cursor_ = cursor;
    surface_.set_cursor(cursor);
  }
  if (armed) {
    if (creation_.pointer_moved) creation_.pointer_moved(x, y);
    return;
  }
  // sel_type 0 means nothing grabbed; a move without a left press never drags.
  if (lab_.sel_type == 0 || lab_.dragging != 1) return;
  drag_step(x, y);
}

void BenchMouse::right_release(int x, int y) {
  if (right_click_hit(lab_, grab_, x, y)) {
    surface_.redraw();
    surface_.bench_changed();
    if (hooks_.popup) hooks_.popup(BenchMenu::objects, x, y);
    return;
  }
  if (!hooks_.popup) return;
  // The editor offers the band's menu over a band, and the objects' menu
  // only while something can be pasted; a player always offers its own.
  if (editor() && band_has_area(lab_)) {
    hooks_.popup(BenchMenu::band, x, y);
  } else if (!editor() || lab_.copy_type != 0) {
    hooks_.popup(BenchMenu::objects, x, y);
  }
}

bool BenchMouse::running_release(int x, int y) {
  // A control mark comes first, then a glass rod; a platinum wire release never ends the handling,
  // so a button under the mouse still runs.
  if (release_control_mark(lab_, x, y, hooks_.flavour, hooks_.painter)) return true;
  if (lab_.sel_type == kGlassRod && release_glass_rod(lab_)) return true;
  if (lab_.sel_type == kPlatinumWire) release_platinum_wire(lab_);
  const int k = button_at(lab_, x, y);
  if (k < 0) return false;
  if (hooks_.run_button) hooks_.run_button(k);
  return true;
}

void BenchMouse::mouse_up(BenchButton button, int x, int y) {
  if (ignored()) return;
  Handling handling(handling_);
  lab_.dragging = 0;
  last_x_ = x;
  last_y_ = y;
  if (lab_.run_state != kRunning) surface_.set_hints(true);
  // -1 is the rubber band, which ends here; a band with no area is dropped.
  if (lab_.sel_type == -1) lab_.sel_type = 0;
  if (!band_has_area(lab_)) lab_.select_band = {0, 0, 0, 0};
  if (lab_.run_state == kRunning && hooks_.released_while_running) hooks_.released_while_running();
  if (lab_.undo_list.get_changed() != 0) {
    if (hooks_.snapshot) hooks_.snapshot();
    lab_.undo_list.set_changed(0);
  }
  if (button == BenchButton::right) {
    // With a tool armed a right release opens no menu.
    if (!tool_armed()) right_release(x, y);
    return;
  }
  if (button != BenchButton::left) return;
  // A release taken by a handle, rod or button skips the solvers and the redraw.
  if (lab_.run_state == kRunning && running_release(x, y)) {
    surface_.bench_changed();
    return;
  }
  // The supports and tube links are solved again for the new positions before the redraw.
  set_rq_support(lab_);
  set_dg_link(lab_);
  if (lab_.run_state != kRunning) surface_.redraw();
  surface_.bench_changed();
}

}  // namespace lab
