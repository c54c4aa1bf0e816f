#include "editor/core/editor.h"

#include <utility>

#include "editor/core/editor_texts.h"
#include "editor/core/seat_mark.h"
#include "lab/bench/tube_drawing.h"
#include "platform/folders.h"

namespace editor {
namespace {

lab::SessionSeams session_seams(const EditorSeams& seams) {
  lab::SessionSeams s;
  s.services = seams.services;
  s.run_timer = seams.run_timer;
  s.flavour = lab::EngineFlavour::editor();
  s.run_flavour = lab::RunFlavour::editor;
  s.program = lab::BenchProgram::editor;
  return s;
}

}  // namespace

Editor::Editor(EditorSeams seams, std::unique_ptr<lab::BenchRenderer> renderer)
    : lab::BenchSession(session_seams(seams), std::move(renderer)), seams_(seams) {
  add_editing_to_mouse();
}

void Editor::add_editing_to_mouse() {
  surface().draw_over_drag = [](lab::Lab& lab, platform::Bitmap& bench) { draw_seat_mark(lab, bench); };
  lab::BenchMouseHooks& hooks = mouse().hooks();
  hooks.modified = [this] {
    if (!running()) modified_ = true;
  };
  // A tube segment is one edit: its first click takes no snapshot.
  hooks.snapshot = [this] {
    if (!(lab::tube_is_pending(*lab_) && lab_->tool_type == lab::kTubeTool)) lab_->save_to_list();
  };
}

void Editor::bench_edited() { mouse_edit_done(); }

// An edit of the stopped bench: the document changed and can be undone.
void Editor::mouse_edit_done() {
  if (running()) return;
  modified_ = true;
  lab_->save_to_list();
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

// ---- LabHost --------------------------------------------------------------------

void Editor::undo_state_changed(bool can_undo, bool can_redo) {
  lab::BenchControls c = controls();
  c.run.undo = can_undo && !running();
  c.run.redo = can_redo && !running();
  set_controls(c);
}

// ---- Editing added to the session ---------------------------------------------------

void Editor::step_drawn() {
  if (!recorder_ || lab_->run_state != lab::kRunning) return;
  show_held_frame();  // a recorded frame shows its own step
  record_frame();
}

void Editor::refresh_vessel_dialog() {
  if (on_vessel_dialog_step) on_vessel_dialog_step();
}

void Editor::run_stopped() { finish_recording(); }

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
