/*
 * Holds one lab with its engine, run loop, renderer and bench bitmap, and wires them together in
 * the constructor. The run loop's hooks call back into the session for bench preparation, frames,
 * curve plotting and program errors, and the bench mouse's hooks reach the run loop. Every control
 * change goes through set_controls, which tells the window only of real changes. Each simulation
 * step ends in step_done, which shows at most one frame per kFrameMs and redraws only when the
 * renderer says the picture could differ.
 */
#include "lab/session/bench_session.h"

#include <cmath>
#include <utility>
#include <vector>

#include "lab/bench/state_commands.h"
#include "lab/engine/particle_setup.h"
#include "lab/physics/lamp_heating.h"
#include "lab/run/bench_preparation.h"
#include "lab/run/bench_zoom.h"

namespace lab {
namespace {

// trunc(size x zoom): a bench extent at the zoom, kept within the bitmap
// limits; a zoom that is not a positive number counts as 1.
int zoomed_extent(int size, double zoom) {
  // Example: size 800 at zoom 1.25 gives trunc(1000) = 1000; a NaN or negative zoom gives 800. A
  // result of 0 or below returns 0, and anything at or above kMaxSide is capped at kMaxSide.
  if (!std::isfinite(zoom) || zoom <= 0) zoom = 1.0;
  const double v = std::trunc(static_cast<double>(size) * zoom);
  if (!(v > 0)) return 0;
  return v >= platform::Bitmap::kMaxSide ? platform::Bitmap::kMaxSide : static_cast<int>(v);
}

std::vector<double> liquid_heights(const Lab& lab) {
  std::vector<double> heights;
  // One height per vessel in allrq order, so two snapshots compare element by element.
  heights.reserve(lab.allrq.size());
  for (const RONGQI& rq : lab.allrq) heights.push_back(rq.liquid_height);
  return heights;
}

}  // namespace

BenchSession::BenchSession(SessionSeams seams, std::unique_ptr<BenchRenderer> renderer)
    : renderer_(std::move(renderer)),
      lab_(std::make_unique<Lab>()),
      engine_(seams.flavour),
      session_seams_(seams),
      controls_(BenchControls::at_start(seams.run_flavour)) {
  // The lab shares the session's services, whose clock clock_ms reads, and through the host
  // pointer it calls this session's LabHost methods.
  lab_->services = session_seams_.services;
  lab_->set_host(this);
  make_run_loop();
  make_bench_mouse();
}

void BenchSession::release_window() {
  on_bench_changed = nullptr;
  on_canvas_resized = nullptr;
  on_controls_changed = nullptr;
  on_popup = nullptr;
  on_cursor = nullptr;
  on_hints = nullptr;
  condenser_dialog = nullptr;
  // The bench mouse's painter is cleared too, so no window callback stays reachable after release.
  mouse_->hooks().painter = nullptr;
}

BenchSession::~BenchSession() {
  // Qualified: by now the editing layer's part of the session is gone.
  BenchSession::release_window();
  // The timer is stopped and its tick handler emptied before the run loop is destroyed, so no
  // later tick reaches a deleted RunLoop.
  if (session_seams_.run_timer) {
    session_seams_.run_timer->stop();
    session_seams_.run_timer->on_tick({});
  }
  run_loop_.reset();
  // lab_ is still alive here, so its host pointer is cleared rather than left pointing at a
  // session being destroyed.
  lab_->set_host(nullptr);
}

void BenchSession::make_run_loop() {
  RunHooks hooks;
  hooks.prepar = [this] { prepar(); };
  // The run loop's redraw stage ends in step_done, so the session's frame rate decides whether the
  // step is drawn.
  hooks.redraw = [this] { step_done(); };
  hooks.plot_fun_graph = [this] { renderer_->plot_fun_graph(*lab_); };
  hooks.refresh_vessel_dialog = [this] { refresh_vessel_dialog(); };
  hooks.controls_changed = [this](const RunControls& run) {
    // A held frame is shown first, so a pause or halt leaves the bench at the latest step; then
    // the run controls are merged into the bench controls.
    show_held_frame();
    BenchControls c = controls_;
    c.run = run;
    set_controls(c);
  };
  hooks.show_program_error = [this](const ProgramError& error, const std::string& caption) {
    return show_program_error(error, caption);
  };
  run_loop_ = std::make_unique<RunLoop>(*lab_, engine_, session_seams_.run_flavour, std::move(hooks),
                                        session_seams_.run_timer);
}

void BenchSession::make_bench_mouse() {
  surface_ = std::make_unique<SessionSurface>(*lab_, bench_, *renderer_);
  surface_->on_changed = [this] { bench_changed(); };
  surface_->on_cursor = [this](BenchCursor cursor) {
    if (on_cursor) on_cursor(cursor);
  };
  surface_->on_hints = [this](bool shown) {
    if (on_hints) on_hints(shown);
  };
  BenchMouseHooks hooks;
  hooks.released_while_running = [this] { run_loop_->note_mouse_up(); };
  hooks.run_button = [this](int k) { run_loop_->run_button(k); };
  // The mouse counts as busy while a step or a program runs, matching the run loop's rule that
  // nothing nests.
  hooks.busy = [this] { return run_loop_->stepping() || run_loop_->interpreter().running(); };
  hooks.popup = [this](BenchMenu menu, int x, int y) {
    if (on_popup) on_popup(menu, x, y);
  };
  hooks.flavour = session_seams_.flavour;
  mouse_ = std::make_unique<BenchMouse>(*lab_, session_seams_.program, *surface_, std::move(hooks));
  for (const char* item : {"N18", "N45", "N2", "N44", "N9", "N11", "N12", "N14", "N40", "N46"}) {
    // Each listed pop-up item runs state_command with its own name.
    popup_commands_.set(item, [this, name = std::string(item)] { state_command(name); });
  }
}

// ---- Controls and observers ---------------------------------------------------

void BenchSession::set_controls(const BenchControls& c) {
  // Equal controls are dropped, so observers hear only of real changes.
  if (c == controls_) return;
  controls_ = c;
  if (on_controls_changed) on_controls_changed();
}

void BenchSession::follow_zoom() {
  BenchControls c = controls_;
  c.follow_zoom(lab_->zoom);
  set_controls(c);
}

void BenchSession::enable_bench() {
  BenchControls c = controls_;
  c.bench_enabled = true;
  set_controls(c);
}

void BenchSession::bench_changed() {
  // A change outside a run frame marks the whole bench as changed.
  changed_boxes_.assign(1, platform::Rect{0, 0, bench_.width(), bench_.height()});
  shown_.forget();
  notify_bench_changed();
}

void BenchSession::notify_bench_changed() {
  if (on_bench_changed) on_bench_changed();
}

// ---- Frames of the run -----------------------------------------------------------

std::int64_t BenchSession::clock_ms() const {
  // Without a clock the time reads 0; step_done then shows every frame anyway.
  return lab_->services.clock ? lab_->services.clock->now_ms() : 0;
}

void BenchSession::step_done() {
  renderer_->step_particles(*lab_, lab_->step_dt);
  const std::int64_t now = clock_ms();
  // Without a clock every step shows its frame.
  const bool due = !lab_->services.clock || !frame_shown_at_ || now - *frame_shown_at_ >= kFrameMs;
  if (due) {
    show_frame(now);
  } else {
    // A held frame reaches the bench later through show_held_frame, which runs when the run
    // controls change.
    frame_held_ = true;
  }
  step_drawn();
}

void BenchSession::show_frame(std::int64_t now) {
  frame_shown_at_ = now;
  frame_held_ = false;
  const bool changed = renderer_->frame_changed(*lab_);
  // An unchanged frame is skipped unless kRedrawAnywayMs has passed. Example: last redraw at 0 ms
  // and nothing changed: at 500 ms it is skipped, at 1000 ms it is redrawn.
  if (!changed && now - redrawn_at_ < kRedrawAnywayMs) return;
  redrawn_at_ = now;
  // A splash still on the bench is no drawing of the pieces.
  const bool whole = !changed || !splash_.empty();
  splash_ = platform::Bitmap();
  whole ? renderer_->redraw(*lab_, bench_) : renderer_->redraw_changed(*lab_, bench_);
  // The boxes to repaint come from shown_ after the drawing, so the window repaints what this
  // frame changed.
  changed_boxes_ = shown_.take(bench_);
  notify_bench_changed();
}

void BenchSession::show_held_frame() {
  if (!frame_held_) return;
  show_frame(clock_ms());
}

// ---- Bench ---------------------------------------------------------------------

void BenchSession::set_view_size(int width, int height) {
  // Negative sizes count as 0.
  view_width_ = width > 0 ? width : 0;
  view_height_ = height > 0 ? height : 0;
}

void BenchSession::size_canvas(int width, int height) {
  // An unchanged size, or one the bitmap refuses, leaves the canvas alone and tells no observer.
  if (width == bench_.width() && height == bench_.height()) return;
  if (!bench_.set_size(width, height)) return;
  if (on_canvas_resized) on_canvas_resized(bench_.width(), bench_.height());
}

void BenchSession::size_to_view() {
  // While the canvas fills the view it takes the view's size unzoomed; otherwise it takes the view
  // times the zoom, or times 1 with fixed_size.
  if (canvas_fills_view_) return size_canvas(view_width_, view_height_);
  const double zoom = session_seams_.fixed_size ? 1.0 : lab_->zoom;
  size_canvas(zoomed_extent(view_width_, zoom), zoomed_extent(view_height_, zoom));
}

void BenchSession::fill_view() {
  canvas_fills_view_ = true;
  size_to_view();
}

void BenchSession::resized() {
  size_to_view();
  renderer_->redraw(*lab_, bench_);
  // With a splash up, the bench is redrawn under it and the splash is drawn centred over it again,
  // so it survives the resize.
  if (splash_.empty()) return bench_changed();
  draw_splash();
}

void BenchSession::redraw() {
  splash_ = platform::Bitmap();
  renderer_->redraw(*lab_, bench_);
  bench_changed();
}

void BenchSession::show_splash(const platform::Bitmap& splash) {
  splash_ = splash;
  draw_splash();
}

// The splash stays on the bench until the next redraw; resizing the window
// does not count as one.
void BenchSession::draw_splash() {
  if (splash_.empty()) return;
  // A splash larger than the bench gets a negative offset and is still centred.
  const int x = (bench_.width() - splash_.width()) / 2;
  const int y = (bench_.height() - splash_.height()) / 2;
  bench_.canvas().draw(x, y, splash_);
  bench_changed();
}

// A piece floating on a liquid finds the surface by the height the last
// drawing gave the liquid's column. When the drawing changes a height, the
// bench is prepared and drawn once more, so that one preparation leaves it
// where the next would: Run and Stop then give the document back unchanged.
void BenchSession::prepar() {
  prepare_bench(*lab_);
  renderer_->prepar_fun_graph(*lab_);
  // Preparation ends the fill-the-view mode, so from here the bench is sized by the zoom.
  canvas_fills_view_ = false;
  size_to_view();
  const std::vector<double> heights = liquid_heights(*lab_);
  redraw();
  // Example: a float placed at a column height of 40 before this redraw, with the drawing setting
  // the column to 42; the second prepare_bench places it at 42.
  if (liquid_heights(*lab_) != heights) {
    prepare_bench(*lab_);
    redraw();
  }
  follow_zoom();
}

// ---- Run control and zoom ---------------------------------------------------------

void BenchSession::run() {
  // Run while already running is ignored, so frame_shown_at_ is not reset in the middle of a run.
  if (lab_->run_state == kRunning) return;
  // The first step of a run or after a pause shows at once.
  frame_shown_at_.reset();
  run_loop_->run();
}

void BenchSession::pause() {
  if (lab_->run_state != kRunning) return;
  run_loop_->pause();
}

void BenchSession::stop() {
  // In the player and control flavours, Stop on a stopped bench still reaches the run loop; the
  // editor skips it.
  if (session_seams_.run_flavour == RunFlavour::editor && !running()) return;
  run_loop_->stop();
  run_stopped();
}

void BenchSession::zoom_by(double step) {
  zoom_lab(*lab_, step);
  // Each zoom step prepares the bench again, which resizes the canvas to the new zoom and redraws.
  prepar();
}

void BenchSession::zoom_in() {
  // At the limit the zoom stays as it is, but the buttons are still brought in line with it.
  if (lab_->zoom < kMaxZoom) zoom_by(kZoomStep);
  follow_zoom();
}

void BenchSession::zoom_out() {
  if (lab_->zoom > kMinZoomToShrink) zoom_by(-kZoomStep);
  follow_zoom();
}

void BenchSession::bench_mouse_moved() {
  // Flame contact is checked only while running.
  if (lab_->run_state == kRunning) check_flame_contact(*lab_);
}

// ---- Pop-up menu -------------------------------------------------------------------

PopupModel BenchSession::popup_model() const {
  PopupContext context;
  context.run_enabled = controls_.run.run_menu;
  context.stop_enabled = controls_.run.stop_menu;
  context.pause_enabled = controls_.run.pause_menu;
  // The menu's run, stop and pause items follow the current run controls.
  return popup_menu1(*lab_, session_seams_.program, context);
}

void BenchSession::state_command(std::string_view item) {
  StateCommandSeams seams;
  seams.reload = [this](Lab& lab, int index) { renderer_->load_rq_pictures(lab, index); };
  seams.redraw = [this] { redraw(); };
  seams.prepar = [this] { prepar(); };
  seams.condenser_dialog = condenser_dialog;
  // bench_edited is called only when run_state_command reports that it changed the bench.
  if (run_state_command(*lab_, item, seams)) bench_edited();
}

// ---- LabHost ---------------------------------------------------------------------

void BenchSession::set_rq_bitmap(Lab& lab) { renderer_->set_rq_bitmap(lab); }

void BenchSession::set_rq_buble_and_deposit(Lab& lab) { lab::set_rq_buble_and_deposit(lab, engine_.flavour()); }

// A stop asked for by the lab goes through the session's stop, so the editor's stopped-bench check
// and run_stopped apply to it too.
void BenchSession::stop_run(Lab&) { stop(); }

void BenchSession::prepar(Lab&) { prepar(); }

}  // namespace lab
