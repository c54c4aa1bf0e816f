#pragma once
// One lab on its bench as a lab window shows it, shared by the editor, the
// player and the plug-in control. It owns the lab, the engine in the
// program's flavour, the run loop, the renderer and the bench bitmap, the
// bench mouse with its pop-up commands, the view sizing and zoom, and the
// enabled state of the run and zoom controls. The window forwards its
// buttons and mouse here, paints bench() and mirrors controls().
//
// The editor derives from it and adds editing through the protected hooks;
// the player and the control run it as it is.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lab/bench/bench_mouse.h"
#include "lab/bench/popup_menu.h"
#include "lab/engine/reaction_engine.h"
#include "lab/model/lab.h"
#include "lab/run/run_loop.h"
#include "lab/session/bench_controls.h"
#include "lab/session/bench_renderer.h"
#include "lab/session/session_surface.h"
#include "lab/session/shown_frame.h"
#include "platform/canvas/bitmap.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace lab {

struct SessionSeams {
  platform::Services services;
  platform::Timer* run_timer = nullptr;  // Timer1 (1 ms while running)
  EngineFlavour flavour = EngineFlavour::editor();
  RunFlavour run_flavour = RunFlavour::editor;
  BenchProgram program = BenchProgram::editor;
  // The bench keeps the view's size whatever the zoom (the plug-in
  // control); otherwise it is the view's size times the zoom.
  bool fixed_size = false;
};

class BenchSession : public LabHost {
 public:
  BenchSession(SessionSeams seams, std::unique_ptr<BenchRenderer> renderer);
  ~BenchSession() override;
  BenchSession(const BenchSession&) = delete;
  BenchSession& operator=(const BenchSession&) = delete;

  // ---- Window ------------------------------------------------------------
  // The scroll box's client size. While the bench fills the view (before
  // the first prepar and after fill_view) it follows it; afterwards it is
  // the view times the zoom, or the view with a fixed-size bench.
  void set_view_size(int width, int height);
  int view_width() const { return view_width_; }
  int view_height() const { return view_height_; }
  // Observers: the bench picture changed (repaint changed_boxes()), the
  // bench got a new size, the controls changed.
  std::function<void()> on_bench_changed;
  std::function<void(int width, int height)> on_canvas_resized;
  std::function<void()> on_controls_changed;

  // ---- Bench ---------------------------------------------------------------
  // Brings the bench up to date: totals, variables, supports and tube
  // ends, curve bitmaps, the bench sized to the view, redraw, zoom buttons.
  void prepar();
  // The full redraw onto the bench bitmap (it ends a splash).
  void redraw();
  // The view changed size: the bench follows and is redrawn; a splash
  // that nothing was drawn over yet stays centred.
  void resized();
  // Shows `splash` centred on the bench until the next redraw.
  void show_splash(const platform::Bitmap& splash);
  // True while the splash is still on the bench.
  bool splash_shown() const { return !splash_.empty(); }
  // Enables the bench image (a document was opened).
  void enable_bench();
  // Where the bench changed at the last on_bench_changed: the boxes a frame
  // of the run changed, or the whole bench.
  const std::vector<platform::Rect>& changed_boxes() const { return changed_boxes_; }
  // A running bench shows a new frame at most once in this time, and draws
  // it only when its picture could differ; at least this often it is drawn
  // anyway, in case something changed that the fingerprint cannot see.
  static constexpr std::int64_t kFrameMs = 16;
  static constexpr std::int64_t kRedrawAnywayMs = 1000;

  // ---- Run control and zoom ---------------------------------------------
  void run();
  void pause();
  // The editor ignores Stop on a stopped bench; the player's menu offers
  // it at start, where it sets the time to 0 and prepares the bench.
  void stop();
  void tick() { run_loop_->tick(); }
  void zoom_in();
  void zoom_out();
  // The mouse moved over the running bench: flames light what is held into
  // them (a match at a free tube end, a wire or a spoon in a lamp flame);
  // the next step draws the result.
  void bench_mouse_moved();

  // ---- Mouse and pop-up menu ------------------------------------------------
  BenchMouse& mouse() { return *mouse_; }
  SessionSurface& surface() { return *surface_; }
  // Observers of the bench mouse: a pop-up menu to show at the bench point,
  // the cursor, the hints over the bench.
  std::function<void(BenchMenu menu, int x, int y)> on_popup;
  std::function<void(BenchCursor cursor)> on_cursor;
  std::function<void(bool shown)> on_hints;
  // Pop-up items by name: the state commands are registered here; the
  // program adds its own items.
  PopupCommands& popup_commands() { return popup_commands_; }
  // PopupMenu1 for the selection and the run state.
  PopupModel popup_model() const;
  // Runs a state command of the pop-up menu on the selection.
  void state_command(std::string_view item);
  // The condenser temperature dialog on object `index` (edits its
  // temperature). None: the command does nothing.
  std::function<void(Lab& lab, int index)> condenser_dialog;

  // ---- State ---------------------------------------------------------------
  Lab& lab() { return *lab_; }
  const Lab& lab() const { return *lab_; }
  platform::Bitmap& bench() { return bench_; }
  const platform::Bitmap& bench() const { return bench_; }
  const BenchControls& controls() const { return controls_; }
  RunLoop& run_loop() { return *run_loop_; }
  ReactionEngine& engine() { return engine_; }
  BenchRenderer& renderer() { return *renderer_; }
  const SessionSeams& seams() const { return session_seams_; }
  // Image1 follows the scroll box (client alignment) until prepar sizes it.
  bool canvas_fills_view() const { return canvas_fills_view_; }

  // ---- LabHost --------------------------------------------------------------
  void set_rq_bitmap(Lab& lab) override;
  void set_rq_buble_and_deposit(Lab& lab) override;
  void stop_run(Lab& lab) override;
  void prepar(Lab& lab) override;

 protected:
  // ---- What the editor adds --------------------------------------------------
  // A simulation step has ended; bench() shows it, or a frame at most
  // kFrameMs older unless show_held_frame() is called.
  virtual void step_drawn() {}
  // Once per step: an open vessel-properties window rewrites itself.
  virtual void refresh_vessel_dialog() {}
  // A failing program with the caption suffix naming it; true when the run
  // was stopped. The default lets the run go on.
  virtual bool show_program_error(const ProgramError&, const std::string&) { return false; }
  // Stop has restored the document of before the run.
  virtual void run_stopped() {}
  // A state command of the pop-up menu changed the bench.
  virtual void bench_edited() {}

  bool running() const { return lab_->run_state != kStopped; }
  void set_controls(const BenchControls& c);
  // Shows a frame that the rate held back (the run paused or halted, or a
  // recorder wants the picture of this very step).
  void show_held_frame();
  // The zoom buttons by the lab's zoom.
  void follow_zoom();
  void bench_changed();
  // The bench follows the view again (a new or opened document).
  void fill_view();

  // Shared with the editing layer, which works on the same lab and bench.
  std::unique_ptr<BenchRenderer> renderer_;
  std::unique_ptr<Lab> lab_;
  ReactionEngine engine_;
  std::unique_ptr<RunLoop> run_loop_;
  platform::Bitmap bench_;  // Image1's picture

 private:
  void make_run_loop();
  void make_bench_mouse();
  void size_canvas(int width, int height);
  void size_to_view();
  void zoom_by(double step);
  void draw_splash();
  // The end of a simulation step: the particles move, and a frame is shown
  // when one is due.
  void step_done();
  // A frame of the running bench: redrawn when it could differ, the window
  // told which boxes changed.
  void show_frame(std::int64_t now);
  std::int64_t clock_ms() const;
  void notify_bench_changed();

  SessionSeams session_seams_;
  BenchControls controls_;
  std::unique_ptr<SessionSurface> surface_;
  std::unique_ptr<BenchMouse> mouse_;
  PopupCommands popup_commands_;
  int view_width_ = 0;
  int view_height_ = 0;
  bool canvas_fills_view_ = true;
  platform::Bitmap splash_;  // the start-up splash while it is still shown
  ShownFrame shown_;
  std::vector<platform::Rect> changed_boxes_;
  std::optional<std::int64_t> frame_shown_at_;  // none: the next step shows one
  std::int64_t redrawn_at_ = 0;
  bool frame_held_ = false;
};

}  // namespace lab
