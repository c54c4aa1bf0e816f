#pragma once
// A run-only bench: one lab that can be run, paused, stopped and zoomed
// but not edited, as the player and the plug-in control show it. It owns
// the lab, the engine in the program's flavour, the run loop (a failing
// clock or button program stops the run silently), the drawing and the
// bench bitmap; the window forwards its buttons here, paints bench() and
// mirrors controls().

#include <functional>
#include <memory>

#include <string_view>

#include "lab/bench/bench_mouse.h"
#include "lab/bench/popup_menu.h"
#include "lab/engine/reaction_engine.h"
#include "lab/model/lab.h"
#include "lab/play/bench_drawing.h"
#include "lab/play/play_bench_surface.h"
#include "lab/run/run_controls.h"
#include "lab/run/run_loop.h"
#include "platform/canvas/bitmap.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace lab {

struct RunOnlySeams {
  platform::Services services;
  platform::Timer* run_timer = nullptr;  // Timer1 (1 ms while running)
  EngineFlavour flavour = EngineFlavour::player();
  BenchProgram program = BenchProgram::player;  // or the plug-in control
  // The bench keeps the view's size whatever the zoom (the plug-in
  // control); otherwise it is the view's size times the zoom.
  bool fixed_size = false;
};

// What the window's buttons and menu items show.
struct RunOnlyControls {
  RunControls run = RunControls::at_start(RunFlavour::player);
  bool zoom_in = true;    // SpeedButton28
  bool zoom_out = true;   // SpeedButton29
  bool bench_enabled = false;  // Image1, enabled once a document is open

  bool operator==(const RunOnlyControls&) const = default;
};

class RunOnlyBench final : public LabHost {
 public:
  explicit RunOnlyBench(RunOnlySeams seams);
  ~RunOnlyBench() override;
  RunOnlyBench(const RunOnlyBench&) = delete;
  RunOnlyBench& operator=(const RunOnlyBench&) = delete;

  // ---- Window ------------------------------------------------------------
  // The scroll box's client size; the bench is that size times the zoom
  // (or that size with a fixed-size bench).
  void set_view_size(int width, int height);
  std::function<void()> on_bench_changed;
  std::function<void(int width, int height)> on_canvas_resized;
  std::function<void()> on_controls_changed;

  // ---- Bench -------------------------------------------------------------
  // Totals, variables, curve bitmaps, supports and tube ends, the bench
  // sized to the view times the zoom, redraw, zoom buttons.
  void prepar();
  void redraw();
  // The view changed size: the bench follows and is redrawn.
  void resized();
  // Opens a document file: on success the bench is enabled and prepared;
  // a document that cannot be read leaves an empty bench (the reader has
  // shown why).
  bool open_document(const std::string& path);
  // Enables the bench image (a document was opened).
  void enable_bench();

  // ---- Run control and zoom ---------------------------------------------
  void run();
  void pause();
  void stop();
  void tick() { run_loop_->tick(); }
  void zoom_in();
  void zoom_out();
  // The mouse moved over the running bench: flames light what is held in
  // them.
  void bench_mouse_moved();
  // Closing: never asks. The run and its timer stop first, then the lab
  // is reset.
  void close();

  // ---- Mouse and pop-up menu ----------------------------------------------
  // The bench's mouse state machine (selection, drags, handles, button
  // objects; nothing is edited).
  BenchMouse& mouse() { return *mouse_; }
  // A right click asks for PopupMenu1 at a bench point.
  std::function<void(int x, int y)> on_popup;
  std::function<void(BenchCursor)> on_cursor;
  std::function<void(bool shown)> on_hints;
  // PopupMenu1 for the selection and the run state.
  PopupModel popup_model() const;
  // The handlers of the pop-up items: the state commands and the run items
  // are registered here; the window adds the property item, the about box
  // and exit.
  PopupCommands& popup_commands() { return popup_commands_; }
  // The condenser dialog of the "设置温度" item (the window sets it).
  std::function<void(Lab& lab, int index)> condenser_dialog;

  // ---- State ---------------------------------------------------------------
  Lab& lab() { return *lab_; }
  const Lab& lab() const { return *lab_; }
  platform::Bitmap& bench() { return bench_; }
  const platform::Bitmap& bench() const { return bench_; }
  const RunOnlyControls& controls() const { return controls_; }
  RunLoop& run_loop() { return *run_loop_; }
  ReactionEngine& engine() { return engine_; }
  BenchDrawing& drawing() { return drawing_; }
  const RunOnlySeams& seams() const { return seams_; }

  // ---- LabHost --------------------------------------------------------------
  void set_rq_bitmap(Lab& lab) override;
  void set_rq_buble_and_deposit(Lab& lab) override;
  void stop_run(Lab& lab) override;
  void prepar(Lab& lab) override;

 private:
  void set_controls(const RunOnlyControls& c);
  void set_zoom_buttons();
  void size_bench(int width, int height);
  void size_to_view();
  void zoom_by(double step);
  void make_bench_mouse();
  void state_command(std::string_view item);

  RunOnlySeams seams_;
  std::unique_ptr<Lab> lab_;
  ReactionEngine engine_;
  BenchDrawing drawing_;
  std::unique_ptr<RunLoop> run_loop_;
  RunOnlyControls controls_;
  platform::Bitmap bench_;
  std::unique_ptr<PlayBenchSurface> surface_;
  std::unique_ptr<BenchMouse> mouse_;
  PopupCommands popup_commands_;
  int view_width_ = 0;
  int view_height_ = 0;
};

}  // namespace lab
