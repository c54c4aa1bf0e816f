#include "editor/core/editor.h"

#include <cmath>
#include <utility>

#include "editor/core/editor_bench_surface.h"
#include "editor/core/editor_texts.h"
#include "lab/bench/state_commands.h"
#include "lab/bench/tube_drawing.h"
#include "lab/engine/amounts.h"
#include "lab/engine/particle_setup.h"
#include "lab/engine/variable_binding.h"
#include "lab/physics/lamp_heating.h"
#include "lab/physics/support_solver.h"
#include "lab/physics/tube_links.h"
#include "lab/run/bench_zoom.h"
#include "platform/folders.h"

namespace editor {
Editor::Editor(EditorSeams seams, std::unique_ptr<BenchRenderer> renderer)
    : seams_(seams),
      renderer_(std::move(renderer)),
      lab_(std::make_unique<lab::Lab>()),
      engine_(lab::EngineFlavour::editor()) {
  lab_->services = seams_.services;
  lab_->set_host(this);

  lab::RunHooks hooks;
  hooks.prepar = [this] { prepar(); };
  hooks.redraw = [this] {
    redraw();
    if (recorder_ && lab_->run_state == lab::kRunning) record_frame();
  };
  hooks.plot_fun_graph = [this] { renderer_->plot_fun_graph(*lab_); };
  hooks.refresh_vessel_dialog = [this] {
    if (on_vessel_dialog_step) on_vessel_dialog_step();
  };
  hooks.controls_changed = [this](const lab::RunControls& run) {
    EditorControls c = controls_;
    c.run = run;
    set_controls(c);
  };
  hooks.show_program_error = [this](const lab::ProgramError& error, const std::string& caption) {
    return show_program_error(error, caption);
  };
  run_loop_ = std::make_unique<lab::RunLoop>(*lab_, engine_, lab::RunFlavour::editor, std::move(hooks),
                                             seams_.run_timer);
  make_bench_mouse();
}

void Editor::make_bench_mouse() {
  surface_ = std::make_unique<EditorBenchSurface>(*lab_, bench_, *renderer_);
  surface_->on_changed = [this] { bench_changed(); };
  surface_->on_cursor = [this](lab::BenchCursor cursor) {
    if (on_cursor) on_cursor(cursor);
  };
  surface_->on_hints = [this](bool shown) {
    if (on_hints) on_hints(shown);
  };
  lab::BenchMouseHooks hooks;
  hooks.modified = [this] {
    if (!running()) modified_ = true;
  };
  // A tube segment is one edit: its first click takes no snapshot.
  hooks.snapshot = [this] {
    if (!(lab::tube_is_pending(*lab_) && lab_->tool_type == lab::kTubeTool)) lab_->save_to_list();
  };
  hooks.released_while_running = [this] { run_loop_->note_mouse_up(); };
  hooks.run_button = [this](int k) { run_loop_->run_button(k); };
  hooks.busy = [this] { return run_loop_->stepping() || run_loop_->interpreter().running(); };
  hooks.popup = [this](lab::BenchMenu menu, int x, int y) {
    if (on_popup) on_popup(menu, x, y);
  };
  hooks.flavour = lab::EngineFlavour::editor();
  mouse_ = std::make_unique<lab::BenchMouse>(*lab_, lab::BenchProgram::editor, *surface_, std::move(hooks));
  for (const char* item : {"N18", "N45", "N2", "N44", "N9", "N11", "N12", "N14", "N40", "N46"}) {
    popup_commands_.set(item, [this, name = std::string(item)] { state_command(name); });
  }
}

lab::PopupModel Editor::popup_model() const { return lab::popup_menu1(*lab_, lab::BenchProgram::editor); }

void Editor::state_command(std::string_view item) {
  lab::StateCommandSeams seams;
  seams.reload = [this](lab::Lab& lab, int index) { renderer_->load_rq_pictures(lab, index); };
  seams.redraw = [this] { redraw(); };
  seams.prepar = [this] { prepar(); };
  seams.condenser_dialog = condenser_dialog;
  if (!lab::run_state_command(*lab_, item, seams)) return;
  mouse_edit_done();
}

// An edit of the stopped bench: the document changed and can be undone.
void Editor::mouse_edit_done() {
  if (running()) return;
  modified_ = true;
  lab_->save_to_list();
}

Editor::~Editor() {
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

// ---- Seams and observers ------------------------------------------------------

void Editor::warn(std::string_view text) const {
  if (messages()) messages()->warn(std::string(text));
}

void Editor::notice(std::string_view text) const {
  if (messages()) messages()->notice(std::string(text));
}

platform::Answer Editor::ask(std::string_view text, platform::Buttons buttons) const {
  if (!messages()) return platform::default_answer(buttons);
  return messages()->ask(std::string(text), buttons);
}

void Editor::set_controls(const EditorControls& c) {
  if (c == controls_) return;
  controls_ = c;
  if (on_controls_changed) on_controls_changed();
}

void Editor::enable_canvas() {
  EditorControls c = controls_;
  c.canvas_enabled = true;
  set_controls(c);
}

void Editor::set_zoom_buttons() {
  EditorControls c = controls_;
  const double zoom = lab_->zoom;
  c.zoom_in = !(zoom >= 1.99);
  c.zoom_out = !(zoom <= 1.01);
  set_controls(c);
}

void Editor::bench_changed() {
  if (on_bench_changed) on_bench_changed();
}

// ---- Canvas -------------------------------------------------------------------

void Editor::set_view_size(int width, int height) {
  view_width_ = width > 0 ? width : 0;
  view_height_ = height > 0 ? height : 0;
}

void Editor::size_canvas(int width, int height) {
  if (width == bench_.width() && height == bench_.height()) return;
  if (!bench_.set_size(width, height)) return;
  if (on_canvas_resized) on_canvas_resized(bench_.width(), bench_.height());
}

void Editor::fill_view() {
  canvas_fills_view_ = true;
  size_canvas(view_width_, view_height_);
}

void Editor::resized() {
  if (canvas_fills_view_) {
    size_canvas(view_width_, view_height_);
  } else {
    size_canvas(lab::zoomed_extent(view_width_, lab_->zoom), lab::zoomed_extent(view_height_, lab_->zoom));
  }
  renderer_->redraw(*lab_, bench_);
  if (splash_.empty()) return bench_changed();
  draw_splash(splash_);
}

void Editor::redraw() {
  splash_ = platform::Bitmap();
  renderer_->redraw(*lab_, bench_);
  bench_changed();
}

void Editor::prepar() {
  lab::Lab& lab = *lab_;
  lab::count_all_rq_totals(lab);
  lab::rq_to_bl(lab);
  renderer_->prepar_fun_graph(lab);
  lab::set_rq_support(lab);
  lab::set_dg_link(lab);
  canvas_fills_view_ = false;
  size_canvas(lab::zoomed_extent(view_width_, lab.zoom), lab::zoomed_extent(view_height_, lab.zoom));
  redraw();
  set_zoom_buttons();
}

// ---- LabHost --------------------------------------------------------------------

void Editor::set_rq_bitmap(lab::Lab& lab) { renderer_->set_rq_bitmap(lab); }

void Editor::set_rq_buble_and_deposit(lab::Lab& lab) { lab::set_rq_buble_and_deposit(lab, engine_.flavour()); }

void Editor::stop_run(lab::Lab&) { stop(); }

void Editor::prepar(lab::Lab&) { prepar(); }

void Editor::undo_state_changed(bool can_undo, bool can_redo) {
  EditorControls c = controls_;
  c.run.undo = can_undo && !running();
  c.run.redo = can_redo && !running();
  set_controls(c);
}

// ---- Run control ------------------------------------------------------------------

void Editor::run() {
  if (lab_->run_state == lab::kRunning) return;
  run_loop_->run();
}

void Editor::pause() {
  if (lab_->run_state != lab::kRunning) return;
  run_loop_->pause();
}

void Editor::stop() {
  if (!running()) return;
  run_loop_->stop();
  finish_recording();
}

// ---- Frame recording -----------------------------------------------------------

std::filesystem::path Editor::frame_folder() const {
  return recorder_ ? recorder_->folder() : lab_->app_path / "picture";
}

int Editor::recorded_frames() const { return recorder_ ? recorder_->frames() : 0; }

// Frames go to the program's picture folder, or to the temp folder when
// the program's folder cannot be written.
void Editor::set_recording(bool on) {
  if (!on) {
    finish_recording();
    recorder_.reset();
    return;
  }
  auto recorder = std::make_unique<FrameRecorder>(lab_->app_path / "picture", platform::temp_folder() / "picture",
                                                  seams_.free_space);
  if (std::string refusal = recorder->check_room(bench_.width(), bench_.height()); !refusal.empty()) {
    warn(refusal);
    return;
  }
  recorder_ = std::move(recorder);
}

// A full disk ends the recording: what was taken still becomes a video.
void Editor::record_frame() {
  const std::string stopped = recorder_->add(bench_, lab_->lab_time);
  if (stopped.empty()) return;
  finish_recording();
  recorder_.reset();
  warn(stopped);
}

// The run's frames go to the video tool beside the program with their
// folder and rate; without it the user is told where they are.
void Editor::finish_recording() {
  const std::optional<std::filesystem::path> folder = recorder_ ? recorder_->finish() : std::nullopt;
  if (!folder) return;
  const std::filesystem::path tool = lab_->app_path / "avi";
  std::error_code ec;
  if (seams_.services.shell && std::filesystem::is_regular_file(tool, ec)) {
    seams_.services.shell->start_program(tool.string(),
                                         {folder->string(), std::to_string(FrameRecorder::kFramesPerSecond)});
    return;
  }
  notice(std::string(text::kFramesAt) + folder->string());
}

void Editor::bench_mouse_moved() {
  if (lab_->run_state == lab::kRunning) lab::check_flame_contact(*lab_);
}

// The program editor opened at the faulty line; without one a question box
// names the line and Yes stops the run.
bool Editor::show_program_error(const lab::ProgramError& error, const std::string& caption) {
  if (program_error_dialog) return program_error_dialog(error, caption);
  const std::string text =
      std::string(text::kProgramEditorCaption) + caption + "\n" + std::string(text::kStopRunQuestion);
  if (ask(text, platform::Buttons::YesNo) != platform::Answer::Yes) return false;
  run_loop_->stop();
  return true;
}

}  // namespace editor
