#pragma once
// The editor core: the lab's bench session with editing added, and every
// command of the main window that needs no widget: start-up, the document
// commands, pictures and printing, frame recording. The session keeps the
// lab, the run, the bench drawing, zoom and the controls; the window
// forwards its buttons and menus here, paints bench() and mirrors
// controls().
//
// Message boxes and file dialogs go through the services, the run timer
// through the timer seam. Each command checks its own enable rule when it is
// invoked, so a shortcut acting on a stale menu state does nothing.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/core/browse_dialog.h"
#include "editor/core/frame_recorder.h"
#include "lab/bench/clipboard.h"
#include "lab/bench/object_creation.h"
#include "lab/package/courseware.h"
#include "lab/session/bench_session.h"
#include "platform/canvas/bitmap.h"
#include "platform/file_stamp.h"
#include "platform/services.h"
#include "platform/timer.h"

namespace editor {

struct EditorSeams {
  platform::Services services;
  platform::Timer* run_timer = nullptr;  // Timer1 (1 ms while running)
  BrowseDialog* browse = nullptr;        // OpenDialog2; none: browse-open is unavailable
  FrameRecorder::FreeSpace free_space;   // none: the disk's own figure
};

class Editor final : public lab::BenchSession {
 public:
  Editor(EditorSeams seams, std::unique_ptr<lab::BenchRenderer> renderer);

  // ---- Window ------------------------------------------------------------
  // Set while the vessel-properties dialog is open: called once per
  // simulation step to rewrite it from the live selected object.
  std::function<void()> on_vessel_dialog_step;

  // ---- Start-up and refresh ------------------------------------------------
  // The start-up sequence when the window is first shown, with `app_path`
  // as data folder and `document` from the command line (may be empty).
  void start_up(const std::filesystem::path& app_path, const std::string& document);

  // ---- Document commands -----------------------------------------------------
  void new_document();
  void open_document();
  void browse_open();
  // True when the document was written (or nothing needed writing).
  bool save();
  bool save_as();
  void undo();
  void redo();
  // Reloads the document with the picture set `mode` (lab settings).
  void reload_with_picture_set(int mode);
  // The lab settings: `choose` is shown the current picture set and
  // whether the shaded set 1 may be picked (only on a white ground) and
  // answers the chosen set, or nothing when cancelled. The document is
  // reloaded with the chosen set, after a cancel with the current one.
  using PictureSetChooser = std::function<std::optional<int>(int current, bool shaded_allowed)>;
  void lab_settings(const PictureSetChooser& choose);
  // The background colour command after the colour dialog: white keeps
  // the shaded pictures, any other colour the line drawings.
  void set_ground_color(int color);
  // The close query: true when the window may close.
  bool close_query();
  // The mouse handlers mark the bench edited.
  void set_modified(bool value) { modified_ = value; }
  bool modified() const { return modified_; }
  // Edits not yet in the document file: the mouse flag, or a bench that
  // differs from the document as last opened or saved.
  bool has_unsaved_changes() const;

  // ---- Compiled experiment and web courseware -----------------------------
  // 编译成可执行文件: the player with the picture archive of the current set
  // and the document appended, at the path chosen in the save dialog.
  void compile_lab_exe();
  // 生成网络课件: `settings` shows the courseware settings dialog and answers
  // its texts, or nothing when it was cancelled; then the .nem file and its
  // page at the path chosen in the save dialog.
  using CoursewareSettingsDialog = std::function<std::optional<lab::package::CoursewareSettings>()>;
  void make_courseware(const CoursewareSettingsDialog& settings);

  // ---- Pictures and printing ------------------------------------------------
  // The bench as pictures and the printer take it: without selection marks.
  platform::Bitmap bench_picture();
  // The canvas as a BMP or JPEG file chosen in the picture dialog.
  void save_picture();
  // The inside of the rubber band, or nothing when it is too small.
  std::optional<platform::Bitmap> band_picture();
  // The band's inside as a picture file (the dialog comes first).
  void save_band_picture();

  // ---- Creating and the clipboard (edit_commands.cpp) ------------------------
  // A palette button or picker button arms a tool; the pointer arms 0, 0.
  void arm_tool(int kind, int size);
  // What creation needs: the bench's pictures, the given dialogs and the
  // editor's engine flavour.
  lab::CreationContext creation_context(lab::CreationDialogs* dialogs);
  // Each re-checks its rule (a shortcut may act on a stale menu), does
  // nothing while an experiment runs, and redraws after a change.
  void copy(lab::TextClipboard& clipboard);
  void cut(lab::TextClipboard& clipboard);
  // Paste at the last mouse position on the bench.
  void paste(lab::TextClipboard& clipboard, int last_mouse_x, int last_mouse_y);
  void delete_selection();
  // ---- Bench mouse and pop-up menu ---------------------------------------------
  // The window adds the pop-up items that need it (clipboard, properties,
  // reagents). After a state command changed the stopped bench the
  // document is marked modified and an undo snapshot is taken.
  //
  // The event-program editor opened on a failing program at its faulty
  // line, with the caption suffix naming it; true when the user chose to
  // stop the run. None: a question box asks whether to stop.
  std::function<bool(const lab::ProgramError& error, const std::string& caption)> program_error_dialog;
  // The session's window seams and the program editor's.
  void release_window() override;

  // ---- Frame recording ("输出动画") -----------------------------------------------
  // While on, the running bench is saved as frames at a fixed rate of run
  // time (FrameRecorder); Stop hands them to the video tool beside the
  // program, or says where they are without it. Switching on is refused
  // with a message when the disk has no room.
  bool recording() const { return recorder_ != nullptr; }
  void set_recording(bool on);
  int recorded_frames() const;
  std::filesystem::path frame_folder() const;

  // ---- LabHost --------------------------------------------------------------
  void undo_state_changed(bool can_undo, bool can_redo) override;

 private:
  platform::MessageBoxes* messages() const { return seams_.services.messages; }
  platform::FileDialogs* files() const { return seams_.services.files; }
  void notice(std::string_view text) const;
  // An error or a refusal, with the warning icon.
  void warn(std::string_view text) const;
  platform::Answer ask(std::string_view text, platform::Buttons buttons) const;

  // ---- Editing added to the session -----------------------------------------
  void step_drawn() override;
  void refresh_vessel_dialog() override;
  bool show_program_error(const lab::ProgramError& error, const std::string& caption) override;
  void run_stopped() override;
  void bench_edited() override;

  // Document helpers.
  bool save_prompt();  // false: the command ends
  void remember_saved_document();
  platform::FileDialogRequest document_request() const;
  bool write_document(const std::string& path);
  void reload_from_memory();
  void restart_history();

  // The document written to a staging file under the Windows folder's
  // temp folder; its path, or nothing after a notice.
  std::optional<std::filesystem::path> stage_document(std::string_view file_name);

  void add_editing_to_mouse();
  void mouse_edit_done();

  EditorSeams seams_;
  bool modified_ = false;
  std::unique_ptr<FrameRecorder> recorder_;
  void record_frame();
  void finish_recording();
  platform::LineList saved_document_;  // the document as last opened, saved or made new
  // The document's file as this editor last read or wrote it: another
  // program that saved it since must not be overwritten unasked.
  std::optional<platform::FileStamp> disk_stamp_;
};

}  // namespace editor
