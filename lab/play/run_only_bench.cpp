#include "lab/play/run_only_bench.h"

#include <cmath>
#include <utility>

#include "lab/bench/state_commands.h"
#include "lab/engine/amounts.h"
#include "lab/engine/particle_setup.h"
#include "lab/engine/variable_binding.h"
#include "lab/physics/lamp_heating.h"
#include "lab/physics/support_solver.h"
#include "lab/physics/tube_links.h"
#include "lab/run/bench_zoom.h"

namespace lab {
RunOnlyBench::RunOnlyBench(RunOnlySeams seams)
    : seams_(seams), lab_(std::make_unique<Lab>()), engine_(seams.flavour), drawing_(seams.services, seams.flavour) {
  lab_->services = seams_.services;
  lab_->set_host(this);
  RunHooks hooks;
  hooks.prepar = [this] { prepar(); };
  hooks.redraw = [this] { redraw(); };
  hooks.plot_fun_graph = [this] { drawing_.plot_fun_graph(*lab_); };
  hooks.controls_changed = [this](const RunControls& run) {
    RunOnlyControls c = controls_;
    c.run = run;
    set_controls(c);
  };
  run_loop_ = std::make_unique<RunLoop>(*lab_, engine_, RunFlavour::player, std::move(hooks), seams_.run_timer);
  make_bench_mouse();
}

void RunOnlyBench::make_bench_mouse() {
  surface_ = std::make_unique<PlayBenchSurface>(*lab_, bench_, drawing_);
  surface_->on_changed = [this] {
    if (on_bench_changed) on_bench_changed();
  };
  surface_->on_cursor = [this](BenchCursor cursor) {
    if (on_cursor) on_cursor(cursor);
  };
  surface_->on_hints = [this](bool shown) {
    if (on_hints) on_hints(shown);
  };
  BenchMouseHooks hooks;
  hooks.released_while_running = [this] { run_loop_->note_mouse_up(); };
  hooks.run_button = [this](int k) { run_loop_->run_button(k); };
  hooks.busy = [this] { return run_loop_->stepping() || run_loop_->interpreter().running(); };
  hooks.popup = [this](BenchMenu, int x, int y) {
    if (on_popup) on_popup(x, y);
  };
  hooks.flavour = seams_.flavour;
  mouse_ = std::make_unique<BenchMouse>(*lab_, seams_.program, *surface_, std::move(hooks));
  for (const char* item : {"N18", "N45", "N2", "N44", "N9", "N11", "N12", "N14", "N40", "N46"})
    popup_commands_.set(item, [this, name = std::string(item)] { state_command(name); });
  popup_commands_.set("N6", [this] { run(); });
  popup_commands_.set("N8", [this] { stop(); });
  popup_commands_.set("N13", [this] { pause(); });
}

PopupModel RunOnlyBench::popup_model() const {
  PopupContext context;
  context.run_enabled = controls_.run.run_menu;
  context.stop_enabled = controls_.run.stop_menu;
  context.pause_enabled = controls_.run.pause_menu;
  return popup_menu1(*lab_, seams_.program, context);
}

void RunOnlyBench::state_command(std::string_view item) {
  StateCommandSeams seams;
  seams.reload = [this](Lab& lab, int index) { drawing_.load_rq_pictures(lab, index); };
  seams.redraw = [this] { redraw(); };
  seams.prepar = [this] { prepar(); };
  seams.condenser_dialog = condenser_dialog;
  run_state_command(*lab_, item, seams);
}

RunOnlyBench::~RunOnlyBench() {
  on_popup = nullptr;
  on_cursor = nullptr;
  on_hints = nullptr;
  if (seams_.run_timer) {
    seams_.run_timer->stop();
    seams_.run_timer->on_tick({});
  }
  run_loop_.reset();
  lab_->set_host(nullptr);
}

void RunOnlyBench::set_controls(const RunOnlyControls& c) {
  if (c == controls_) return;
  controls_ = c;
  if (on_controls_changed) on_controls_changed();
}

void RunOnlyBench::set_zoom_buttons() {
  RunOnlyControls c = controls_;
  c.zoom_in = !(lab_->zoom >= 1.99);
  c.zoom_out = !(lab_->zoom <= 1.01);
  set_controls(c);
}

void RunOnlyBench::enable_bench() {
  RunOnlyControls c = controls_;
  c.bench_enabled = true;
  set_controls(c);
}

// ---- Bench ---------------------------------------------------------------------

void RunOnlyBench::set_view_size(int width, int height) {
  view_width_ = width > 0 ? width : 0;
  view_height_ = height > 0 ? height : 0;
}

void RunOnlyBench::size_bench(int width, int height) {
  if (width == bench_.width() && height == bench_.height()) return;
  if (!bench_.set_size(width, height)) return;
  if (on_canvas_resized) on_canvas_resized(bench_.width(), bench_.height());
}

void RunOnlyBench::redraw() {
  drawing_.redraw(*lab_, bench_);
  if (on_bench_changed) on_bench_changed();
}

void RunOnlyBench::size_to_view() {
  const double zoom = seams_.fixed_size ? 1.0 : lab_->zoom;
  size_bench(zoomed_extent(view_width_, zoom), zoomed_extent(view_height_, zoom));
}

void RunOnlyBench::resized() {
  size_to_view();
  redraw();
}

void RunOnlyBench::prepar() {
  Lab& lab = *lab_;
  count_all_rq_totals(lab);
  rq_to_bl(lab);
  drawing_.prepar_fun_graph(lab);
  set_rq_support(lab);
  set_dg_link(lab);
  size_to_view();
  redraw();
  set_zoom_buttons();
}

bool RunOnlyBench::open_document(const std::string& path) {
  if (!lab_->open_file(path, 1)) return false;
  lab_->file_name = path;
  enable_bench();
  prepar();
  return true;
}

// ---- Run control and zoom ---------------------------------------------------------

void RunOnlyBench::run() {
  if (lab_->run_state == kRunning) return;
  run_loop_->run();
}

void RunOnlyBench::pause() {
  if (lab_->run_state != kRunning) return;
  run_loop_->pause();
}

// Stop while stopped (as the menu allows at start) only sets the time to 0,
// the controls and the bench preparation.
void RunOnlyBench::stop() { run_loop_->stop(); }

void RunOnlyBench::zoom_by(double step) {
  zoom_lab(*lab_, step);
  prepar();
}

void RunOnlyBench::zoom_in() {
  if (lab_->zoom < kMaxZoom) zoom_by(kZoomStep);
  set_zoom_buttons();
}

void RunOnlyBench::zoom_out() {
  if (lab_->zoom > kMinZoomToShrink) zoom_by(-kZoomStep);
  set_zoom_buttons();
}

void RunOnlyBench::bench_mouse_moved() {
  if (lab_->run_state == kRunning) check_flame_contact(*lab_);
}

void RunOnlyBench::close() {
  // The timer first: no step may run on a lab being reset.
  if (seams_.run_timer) seams_.run_timer->stop();
  lab_->run_state = kStopped;
  if (seams_.services.sound) seams_.services.sound->stop_all();
  lab_->new_all_data();
}

// ---- LabHost ---------------------------------------------------------------------

void RunOnlyBench::set_rq_bitmap(Lab& lab) { drawing_.set_rq_bitmap(lab); }

void RunOnlyBench::set_rq_buble_and_deposit(Lab& lab) { lab::set_rq_buble_and_deposit(lab, engine_.flavour()); }

void RunOnlyBench::stop_run(Lab&) { stop(); }

void RunOnlyBench::prepar(Lab&) { prepar(); }

}  // namespace lab
