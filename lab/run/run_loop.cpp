/*
 * Drives an experiment run for a lab window. Run, pause and stop switch lab.run_state, the timer
 * and the enabled controls. Each timer tick past the gate calls step, which advances lab time by
 * the elapsed clock milliseconds and runs the engine stages in a fixed order, ending with the
 * clock program and the window hooks. Starting takes an in-memory snapshot of the document, marked
 * in move_mark. Stopping reopens that snapshot and keeps the gathered equations of vessels with
 * automatic reactions. A halt that the engine signals mid-step by setting the stopped state is
 * caught by hold_if_halted, which holds the run paused with only Stop enabled.
 */
#include "lab/run/run_loop.h"

#include <algorithm>
#include <utility>

#include "lab/engine/alkali_metal.h"
#include "lab/engine/amounts.h"
#include "lab/engine/combustion_spoon.h"
#include "lab/engine/equation_participants.h"
#include "lab/engine/heating.h"
#include "lab/engine/inert_gas.h"
#include "lab/engine/substances.h"
#include "lab/engine/variable_binding.h"
#include "lab/model/lab.h"
#include "lab/physics/balance.h"
#include "lab/physics/devices.h"
#include "lab/physics/gas_paths.h"
#include "lab/physics/lamp_heating.h"
#include "lab/physics/pouring.h"
#include "lab/run/bench_preparation.h"
#include "platform/timer.h"

namespace lab {
namespace {

// The Kipp generator body reacts only while its acid column is above this.
constexpr double kKippReactingColumn = 36;

// These kinds react only while not tilted; the Kipp body and the alkali metal have their own
// conditions in reactions.
bool reacts_upright_only(int kind) { return kind >= 101 && kind <= 299 && kind != kKippBody; }

}  // namespace

RunLoop::RunLoop(Lab& lab, ReactionEngine& engine, RunFlavour flavour, RunHooks hooks, platform::Timer* timer)
    : lab_(lab),
      engine_(engine),
      flavour_(flavour),
      hooks_(std::move(hooks)),
      timer_(timer),
      interpreter_(ProgramContext{lab.allbl, lab.allcx, lab.zx, error_, lab.services}),
      controls_(RunControls::at_start(flavour)) {
  if (timer_) timer_->on_tick([this] { tick(); });
}

// The destructor stops the timer and clears its callback, so no tick reaches a destroyed loop.
RunLoop::~RunLoop() {
  if (!timer_) return;
  timer_->stop();
  timer_->on_tick(nullptr);
}

// Without a clock service every reading is 0.
std::int64_t RunLoop::now() { return lab_.services.clock ? lab_.services.clock->now_ms() : 0; }

void RunLoop::set_controls(const RunControls& c) {
  controls_ = c;
  if (hooks_.controls_changed) hooks_.controls_changed(controls_);
}

void RunLoop::set_timer(bool on) {
  timer_enabled_ = on;
  if (!timer_) return;
  if (on) {
    timer_->start(1);
  } else {
    timer_->stop();
  }
}

void RunLoop::stop_sound() {
  if (lab_.services.sound) lab_.services.sound->stop_all();
}

// A prepar hook replaces the default entirely: when it is set, neither prepare_bench nor the
// redraw hook runs here.
void RunLoop::prepar() {
  if (hooks_.prepar) {
    hooks_.prepar();
    return;
  }
  prepare_bench(lab_);
  if (hooks_.redraw) hooks_.redraw();
}

// Clears the per-run accumulators, so that the particles and readings of a new run start from
// zero. Only the first substance_count entries of each vessel's solid arrays are cleared.
void RunLoop::reset_run_sums() {
  for (RONGQI& rq : lab_.allrq) {
    rq.bubble_count = 0;
    rq.max_activity = 0;
    const int n = substance_count(rq);
    for (int k = 0; k < n; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      rq.new_solid[kk] = rq.deposited[kk] = rq.settled[kk] = 0;
    }
  }
  for (DAOGUAN& t : lab_.alldg) {
    t.gas_passed = 0;
    t.flow_end = 0;
  }
}

void RunLoop::run() {
  // A halt left by an earlier step becomes the held pause first; while halted, Run does nothing
  // until Stop.
  hold_if_halted();
  if (halted_) return;
  if (lab_.run_state == kPaused) {
    // step_clock restarts at now, so the paused time is not counted as one long first step.
    lab_.step_clock = now();
    lab_.run_state = kRunning;
    set_timer(true);
    RunControls c = controls_;
    c.pause_down = false;
    c.run_button = c.run_menu = false;
    c.pause_button = true;
    if (flavour_ == RunFlavour::player) c.pause_menu = true;
    c.canvas_hints = false;
    set_controls(c);
    return;
  }
  // Only a stopped bench starts a new run; a running one is left as it is.
  if (lab_.run_state != kStopped) return;
  RunControls c = controls_;
  c.canvas_hints = false;
  c.run_button = c.run_menu = false;
  c.stop_button = c.stop_menu = true;
  c.pause_button = c.pause_menu = true;
  if (flavour_ == RunFlavour::editor) c.editing = c.undo = c.redo = false;
  set_controls(c);
  // The selection is saved so restore_before_run can set it back after reopening the snapshot.
  saved_sel_type_ = lab_.sel_type;
  saved_sel_index_ = lab_.sel_index;
  reset_run_sums();
  prepar();
  // Lab time restarts at 0 and step_clock at now, so the first step measures only the time since
  // Run.
  lab_.lab_time = 0;
  lab_.step_clock = now();
  (void)lab_.save_file("", 0);  // the run snapshot, in memory only: nothing can fail
  // Mark 1 tells stop and hold_if_halted that a snapshot from before Run is held.
  lab_.move_mark[kRunSnapshotMark] = 1;
  add_all_fcs_participants(lab_);
  fill_inert_gas(lab_);
  lab_.run_state = kRunning;
  set_timer(true);
  if (flavour_ == RunFlavour::editor) lab_.copy_type = 0;
}

void RunLoop::pause() {
  if (lab_.run_state != kRunning) return;
  lab_.run_state = kPaused;
  set_timer(false);
  RunControls c = controls_;
  c.pause_button = false;
  c.pause_down = true;
  if (flavour_ == RunFlavour::player) c.pause_menu = false;
  c.run_button = c.run_menu = true;
  c.canvas_hints = true;
  set_controls(c);
  stop_sound();
}

void RunLoop::stop() {
  // Stop clears a held halt; it is the only way out of one.
  halted_ = false;
  RunControls c = controls_;
  c.run_button = c.run_menu = true;
  c.stop_button = c.stop_menu = false;
  c.pause_button = c.pause_menu = false;
  c.pause_down = false;
  if (flavour_ == RunFlavour::editor) {
    c.editing = true;
    c.undo = lab_.undo_list.can_undo();
    c.redo = lab_.undo_list.can_redo();
  }
  c.canvas_hints = true;
  set_controls(c);
  stop_sound();
  lab_.run_state = kStopped;
  set_timer(false);
  lab_.lab_time = 0;
  // The snapshot is reopened only when one was taken, so a Stop without a run before it does not
  // reload the document.
  if (lab_.move_mark[kRunSnapshotMark] == 1) restore_before_run();
  lab_.move_mark[kRunSnapshotMark] = 0;
  prepar();
}

// The pre-run document comes back; vessels with automatic reactions keep
// the equations the run gathered, matched by name.
void RunLoop::restore_before_run() {
  // allrqfcs serves as scratch space: it takes every vessel's name and equations before the reopen
  // brings back the pre-run vessels. It is cleared again at the end, whether or not the reopen
  // succeeded.
  lab_.allrqfcs.clear();
  for (const RONGQI& rq : lab_.allrq) {
    T_RONGQI_FCS kept;
    kept.in_use = 1;
    kept.name = rq.name;
    // The clamp keeps the copy within 0 to kMaxObjectEquations entries.
    kept.fcs_count = std::clamp(rq.fcs_count, 0, kMaxObjectEquations);
    for (int e = 0; e < kept.fcs_count; ++e)
      kept.fcs[static_cast<std::size_t>(e)] = rq.fcs[static_cast<std::size_t>(e)];
    lab_.allrqfcs.push_back(std::move(kept));
  }
  if (lab_.open_file("", 0)) {
    for (RONGQI& rq : lab_.allrq) {
      if (rq.auto_fcs != 1) continue;
      for (const T_RONGQI_FCS& kept : lab_.allrqfcs) {
        // The first entry with the same name wins, so two vessels sharing a name both take the
        // first one's equations.
        if (kept.name != rq.name) continue;
        rq.fcs = kept.fcs;
        rq.fcs_count = kept.fcs_count;
        break;
      }
    }
    // The saved selection is set back only when the reopen succeeded.
    lab_.sel_type = saved_sel_type_;
    lab_.sel_index = saved_sel_index_;
  }
  lab_.allrqfcs.clear();
}

void RunLoop::tick() {
  // A tick is ignored while a step or a program is already running.
  if (stepping_ || interpreter_.running()) return;
  // A halt from outside a step (a pour with the mouse) is found here.
  hold_if_halted();
  if (lab_.run_state == kStopped) return;
  const std::int64_t t = now();
  // Ticks within kGateMs of the last one past the gate are skipped. last_tick_clock_ moves on even
  // when no step runs (paused or dragging).
  if (t - last_tick_clock_ <= kGateMs) return;
  // No step runs during a drag; note_mouse_up then resets step_clock, so the drag time is not
  // taken as one step.
  if (lab_.run_state == kRunning && lab_.dragging == 0) step(t);
  last_tick_clock_ = t;
  hold_if_halted();
}

// The engine halts by setting the stopped state and saying why, in the
// middle of a step; the snapshot of before Run is still held. The run is
// kept paused with only Stop enabled, so the bench of the run can neither
// run on from a new snapshot nor be saved over the document.
void RunLoop::hold_if_halted() {
  // Only a stopped state with the snapshot still marked counts as a halt; stop clears the mark, so
  // a user's Stop is not caught here.
  if (halted_ || lab_.run_state != kStopped || lab_.move_mark[kRunSnapshotMark] != 1) return;
  halted_ = true;
  // Paused rather than stopped keeps the snapshot held; with the timer off and Run disabled, no
  // further step follows.
  lab_.run_state = kPaused;
  set_timer(false);
  stop_sound();
  RunControls c = controls_;
  c.run_button = c.run_menu = false;
  c.pause_button = c.pause_menu = false;
  c.pause_down = false;
  c.stop_button = c.stop_menu = true;
  c.canvas_hints = true;
  set_controls(c);
}

void RunLoop::note_mouse_up() {
  if (lab_.run_state == kRunning) lab_.step_clock = now();
}

void RunLoop::step(std::int64_t now) {
  stepping_ = true;
  // Example: 250 ms since the last step gives step_dt 0.25 s, which is added to lab_time.
  lab_.step_dt = static_cast<double>(now - lab_.step_clock) * 0.001;
  lab_.lab_time += lab_.step_dt;
  lab_.step_clock = now;
  run_stages();
  stepping_ = false;
}

void RunLoop::enter(StepStage stage) {
  if (hooks_.stage_entered) hooks_.stage_entered(stage);
}

// Each stage is announced to the stage_entered hook before it runs.
void RunLoop::run_stages() {
  enter(StepStage::set_rq_heat);
  set_rq_heat(lab_);
  enter(StepStage::heat_rq);
  heat_rq(lab_);
  enter(StepStage::pour_step);
  pour_step(lab_, engine_.flavour());
  enter(StepStage::spoon_lend_step);
  spoon_lend_step(lab_);
  enter(StepStage::react);
  reactions();
  enter(StepStage::spoon_return_step);
  spoon_return_step(lab_);
  enter(StepStage::count_all_rq_totals);
  count_all_rq_totals(lab_);
  enter(StepStage::escape_gas);
  escape_gas(lab_);
  enter(StepStage::fill_inert_gas);
  fill_inert_gas(lab_);
  enter(StepStage::kipp_step);
  kipp_step(lab_);
  enter(StepStage::ph_paper_step);
  ph_paper_step(lab_);
  enter(StepStage::cloth_step);
  cloth_step(lab_);
  enter(StepStage::set_gas_path);
  set_gas_path(lab_);
  enter(StepStage::flow_gas);
  flow_gas(lab_, engine_.flavour());
  enter(StepStage::balance_step);
  balance_step(lab_);
  enter(StepStage::rq_to_bl);
  rq_to_bl(lab_);
  enter(StepStage::clock_program);
  // A result of 0 from the clock program is handled as a failure. In the player, that stops the
  // run and ends the step here, skipping the remaining stages and the redraw. In the editor, the
  // step always goes on, even after the error dialog stopped the run.
  if (interpreter_.run_cx(0) == 0 && !program_failed()) return;
  enter(StepStage::bl_to_rq);
  bl_to_rq(lab_);
  enter(StepStage::refresh_vessel_dialog);
  if (flavour_ == RunFlavour::editor && hooks_.refresh_vessel_dialog) hooks_.refresh_vessel_dialog();
  enter(StepStage::rq_to_bl_again);
  rq_to_bl(lab_);
  enter(StepStage::plot_fun_graph);
  if (hooks_.plot_fun_graph) hooks_.plot_fun_graph();
  enter(StepStage::redraw);
  if (hooks_.redraw) hooks_.redraw();
}

bool RunLoop::program_failed() {
  // The player shows no error: the run stops silently, and false makes the caller end its step or
  // button run.
  if (flavour_ == RunFlavour::player) {
    lab_.run_state = kStopped;
    stop();
    return false;
  }
  const std::string caption = program_error_caption(error_);
  lab_.run_state = kStopped;
  // Without a show_program_error hook, the run is not stopped and goes back to running.
  const bool stopped = hooks_.show_program_error && hooks_.show_program_error(error_, caption);
  if (stopped) {
    lab_.run_state = kStopped;
    stop();
  } else {
    lab_.run_state = kRunning;
  }
  return true;
}

void RunLoop::run_button_program(int x, int y) {
  if (stepping_ || interpreter_.running()) return;
  for (int k = 0; k < kUsableButtons; ++k) {
    const BUTTON& b = lab_.allbutton[static_cast<std::size_t>(k)];
    // Button slots are filled from the front, so the first unused one ends the search.
    if (b.in_use == 0) return;
    // The point must lie strictly inside the box centred on the button. Example: x 100 and width
    // 40 accept x from 81 to 119.
    const bool inside =
        b.x - b.width / 2 < x && x < b.x + b.width / 2 && b.y - b.height / 2 < y && y < b.y + b.height / 2;
    if (!inside) continue;
    run_button(k);
    return;
  }
}

void RunLoop::run_button(int k) {
  if (stepping_ || interpreter_.running()) return;
  // k is a zero-based button slot; its program runs as number k + 1, because 0 is the clock
  // program.
  if (k < 0 || k >= kUsableButtons || lab_.allbutton[static_cast<std::size_t>(k)].in_use == 0) return;
  rq_to_bl(lab_);
  if (interpreter_.run_cx(k + 1) == 0 && !program_failed()) return;
  bl_to_rq(lab_);
  // A halt caused by the button program becomes the held pause at once, without waiting for a
  // tick.
  hold_if_halted();
}

void RunLoop::reactions() {
  for (int i = 0; i < lab_.rq_count(); ++i) {
    const RONGQI& rq = lab_.allrq[static_cast<std::size_t>(i)];
    if (reacts_upright_only(rq.kind)) {
      if (rq.state != kTilted) engine_.react_rq(lab_, i);
    } else if (rq.kind == kKippBody) {
      // The Kipp body reacts even when tilted, but only while its liquid column is above 36.
      if (rq.liquid_height > kKippReactingColumn) engine_.react_rq(lab_, i);
    } else if (rq.kind == kAlkaliMetal) {
      // The alkali metal goes through its own step only with its first substance above kPresentMol
      // and a nonzero support_kind.
      if (rq.yp_count > 0 && rq.yp_mol[0] > kPresentMol && rq.support_kind != 0) alkali_metal_step(lab_, engine_, i);
    }
  }
}

}  // namespace lab
