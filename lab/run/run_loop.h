#pragma once
// Running an experiment: Run, Pause and Stop, the timer tick with its gate,
// and the simulation step that calls the engine and the physics in one
// fixed order.
//
// The loop works on one lab with the lab's seams (clock, random, sound,
// message boxes); a window hands it its timer and fills the hooks for what
// only a window can do (redraw, curve plotting, its own dialogs). Nothing
// nests: a tick that arrives while a step, a program or a modal message of
// the step is running does nothing.

#include <cstdint>
#include <functional>
#include <string>

#include "lab/engine/event_program.h"
#include "lab/engine/reaction_engine.h"
#include "lab/run/run_controls.h"

namespace platform {
class Timer;
}

namespace lab {

class Lab;

// The calls of one simulation step, in their order.
enum class StepStage {
  set_rq_heat,
  heat_rq,
  pour_step,
  spoon_lend_step,
  react,  // every vessel's reaction step or the alkali-metal step
  spoon_return_step,
  count_all_rq_totals,
  escape_gas,
  fill_inert_gas,
  kipp_step,
  ph_paper_step,
  cloth_step,
  set_gas_path,
  flow_gas,
  balance_step,
  rq_to_bl,
  clock_program,  // the clock-event program (program 0)
  bl_to_rq,
  refresh_vessel_dialog,  // editor only
  rq_to_bl_again,
  plot_fun_graph,
  redraw,
};

struct RunHooks {
  // The window's bench preparation (Run and Stop). Empty: prepare_bench,
  // then redraw.
  std::function<void()> prepar;
  // Editor: rewrite the open vessel-properties window from the selected
  // object (called each step; the hook knows whether the window is open).
  std::function<void()> refresh_vessel_dialog;
  // Editor: show the program editor modally on the failing program with
  // the caption suffix; true when it was closed through its stop button
  // (which has already called stop()). Empty: the run goes on.
  std::function<bool(const ProgramError& error, const std::string& caption)> show_program_error;
  std::function<void()> plot_fun_graph;  // one plotting step of the curve objects
  std::function<void()> redraw;          // the full redraw of the bench
  std::function<void(const RunControls&)> controls_changed;
  std::function<void(StepStage)> stage_entered;  // tracing
};

class RunLoop {
 public:
  // A step is due when the clock has advanced by more than this since the
  // last tick that passed the gate.
  static constexpr std::int64_t kGateMs = 5;

  // `timer` (may be null) is started at 1 ms while running and its ticks
  // call tick().
  RunLoop(Lab& lab, ReactionEngine& engine, RunFlavour flavour, RunHooks hooks = {}, platform::Timer* timer = nullptr);
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // From stopped: a full start (per-run sums, bench preparation, snapshot
  // of the document, equation participants, inert gas). From pause: resume.
  // Nothing after a halt: only Stop leaves it.
  void run();
  // Only while running: the timer stops, sound stops.
  void pause();
  // Restores the document of before Run, keeping the equations gathered by
  // vessels with automatic reactions. Safe to call twice.
  void stop();
  // One timer tick: at most one step.
  void tick();
  // A mouse-up on the running bench: the next step counts from now.
  void note_mouse_up();
  // Runs the program of the first button object that contains (x, y).
  void run_button_program(int x, int y);
  // Runs the program of button object k (in use): variables from the
  // bench, the program, the bench from the variables.
  void run_button(int k);

  const RunControls& controls() const { return controls_; }
  bool timer_enabled() const { return timer_enabled_; }
  std::int64_t last_tick_clock() const { return last_tick_clock_; }
  const ProgramError& program_error() const { return error_; }
  EventProgramInterpreter& interpreter() { return interpreter_; }
  // True while a step runs.
  bool stepping() const { return stepping_; }
  // The engine stopped the run by itself (a bad condition, a full vessel, a
  // negative amount): the run is held like a pause with only Stop left,
  // which brings back the bench of before Run. Until then the bench of the
  // run is never taken for the document.
  bool halted() const { return halted_; }

 private:
  std::int64_t now();
  void set_controls(const RunControls& c);
  void set_timer(bool on);
  void stop_sound();
  void prepar();
  void reset_run_sums();
  void restore_before_run();
  void step(std::int64_t now);
  // The calls of one step in their order; a failing clock program that
  // stops the run ends the step.
  void run_stages();
  void enter(StepStage stage);
  // Every vessel's reaction step or the alkali-metal step.
  void reactions();
  // A failing program: true when the tick goes on.
  bool program_failed();
  // Turns a halt by the engine into the held state halted() describes.
  void hold_if_halted();

  Lab& lab_;
  ReactionEngine& engine_;
  RunFlavour flavour_;
  RunHooks hooks_;
  platform::Timer* timer_;
  ProgramError error_;
  EventProgramInterpreter interpreter_;
  RunControls controls_;
  bool timer_enabled_ = false;
  bool stepping_ = false;
  bool halted_ = false;
  std::int64_t last_tick_clock_ = 0;
  int saved_sel_type_ = 0;
  int saved_sel_index_ = 0;
};

}  // namespace lab
