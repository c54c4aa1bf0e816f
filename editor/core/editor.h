#pragma once
// The editor core: one lab on its bench and every command of the main
// window that needs no widget: start-up, bench refresh, the document
// commands, zoom, pictures and printing, run control. The window forwards
// its buttons and menus here, paints bench() and mirrors controls().
//
// Message boxes and file dialogs go through the services, the run timer
// through the timer seam. Each command checks its own enable rule when it is
// invoked, so a shortcut acting on a stale menu state does nothing.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/core/bench_renderer.h"
#include "editor/core/browse_dialog.h"
#include "editor/core/editor_controls.h"
#include "editor/core/frame_recorder.h"
#include "lab/bench/clipboard.h"
#include "lab/bench/object_creation.h"
#include "lab/bench/bench_mouse.h"
#include "lab/bench/popup_menu.h"
#include "lab/engine/reaction_engine.h"
#include "lab/package/courseware.h"
#include "lab/model/lab.h"
#include "lab/run/run_loop.h"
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

class EditorBenchSurface;

class Editor final : public lab::LabHost {
 public:
  Editor(EditorSeams seams, std::unique_ptr<BenchRenderer> renderer);
  ~Editor() override;
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // ---- Window ------------------------------------------------------------
  // The scroll box's client size. While the canvas fills the scroll box
  // (before the first prepar and after New or Open) it follows it.
  void set_view_size(int width, int height);
  int view_width() const { return view_width_; }
  int view_height() const { return view_height_; }
  // Observers: the bench picture changed (repaint), the canvas got a new
  // size, the controls changed.
  std::function<void()> on_bench_changed;
  std::function<void(int width, int height)> on_canvas_resized;
  std::function<void()> on_controls_changed;
  // Set while the vessel-properties dialog is open: called once per
  // simulation step to rewrite it from the live selected object.
  std::function<void()> on_vessel_dialog_step;

  // ---- Start-up and refresh ------------------------------------------------
  // The start-up sequence when the window is first shown, with `app_path`
  // as data folder and `document` from the command line (may be empty).
  void start_up(const std::filesystem::path& app_path, const std::string& document);
  // Brings the bench up to date: totals, variables, curve bitmaps,
  // supports and tube ends, the canvas sized to the view times the zoom,
  // redraw, zoom buttons.
  void prepar();
  // The full redraw onto the bench bitmap.
  void redraw();
  // The window's size changed: the canvas takes the size it shows (the
  // view, or the view times the zoom once a document set it), is redrawn,
  // and the start-up splash, while nothing else was drawn, stays centred.
  void resized();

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

  // ---- Zoom -----------------------------------------------------------------
  void zoom_in();
  void zoom_out();

  // ---- Pictures and printing ------------------------------------------------
  // The bench as pictures and the printer take it: without selection marks.
  platform::Bitmap bench_picture();
  // The canvas as a BMP or JPEG file chosen in the picture dialog.
  void save_picture();
  // The inside of the rubber band, or nothing when it is too small.
  std::optional<platform::Bitmap> band_picture();
  // The band's inside as a picture file (the dialog comes first).
  void save_band_picture();

  // ---- Run control ------------------------------------------------------------
  void run();
  void pause();
  void stop();
  // One tick of Timer1.
  void tick() { run_loop_->tick(); }
  // The mouse moved over the bench: while running, flames light what is
  // held into them (a match at a free tube end, a wire or a spoon in a lamp
  // flame); the next step draws the result.
  void bench_mouse_moved();

  // ---- Creating and the clipboard (edit_commands.cpp) ------------------------
  // A palette button or picker button arms a tool; the pointer arms 0, 0.
  void arm_tool(int kind, int size);
  // What creation needs: the bench's pictures, the given dialogs and the
  // editor's engine flavour.
  lab::CreationContext creation_context(lab::CreationDialogs* dialogs);
  // The Edit menu's copy, cut, paste and delete states when it opens.
  struct EditItems {
    bool copy = false;
    bool cut = false;
    bool paste = false;
    bool remove = false;
  };
  EditItems edit_items() const;
  // Each re-checks its rule (a shortcut may act on a stale menu), does
  // nothing while an experiment runs, and redraws after a change.
  void copy(lab::TextClipboard& clipboard);
  void cut(lab::TextClipboard& clipboard);
  // Paste at the last mouse position on the bench.
  void paste(lab::TextClipboard& clipboard, int last_mouse_x, int last_mouse_y);
  void delete_selection();
  // ---- Bench mouse and pop-up menu ---------------------------------------------
  // The bench's mouse state machine; the window forwards Image1's events.
  lab::BenchMouse& mouse() { return *mouse_; }
  EditorBenchSurface& surface() { return *surface_; }
  // Pop-up items by name: the state commands are registered here; the
  // window adds the items that need it (clipboard, properties, reagents).
  lab::PopupCommands& popup_commands() { return popup_commands_; }
  // PopupMenu1 for the current selection.
  lab::PopupModel popup_model() const;
  // Runs a state command of the pop-up menu on the selection; after a
  // change on the stopped bench the document is marked modified and an
  // undo snapshot is taken.
  void state_command(std::string_view item);
  // Observers of the bench mouse: a pop-up menu to show at the canvas
  // point, the cursor, the hints over the bench.
  std::function<void(lab::BenchMenu menu, int x, int y)> on_popup;
  std::function<void(lab::BenchCursor cursor)> on_cursor;
  std::function<void(bool shown)> on_hints;
  // The condenser temperature dialog on object `index` (edits its
  // temperature). None: the command does nothing.
  std::function<void(lab::Lab& lab, int index)> condenser_dialog;
  // The event-program editor opened on a failing program at its faulty
  // line, with the caption suffix naming it; true when the user chose to
  // stop the run. None: a question box asks whether to stop.
  std::function<bool(const lab::ProgramError& error, const std::string& caption)> program_error_dialog;

  // ---- Frame recording ("输出动画") -----------------------------------------------
  // While on, the running bench is saved as frames at a fixed rate of run
  // time (FrameRecorder); Stop hands them to the video tool beside the
  // program, or says where they are without it. Switching on is refused
  // with a message when the disk has no room.
  bool recording() const { return recorder_ != nullptr; }
  void set_recording(bool on);
  int recorded_frames() const;
  std::filesystem::path frame_folder() const;

  // ---- State ---------------------------------------------------------------
  lab::Lab& lab() { return *lab_; }
  const lab::Lab& lab() const { return *lab_; }
  const platform::Bitmap& bench() const { return bench_; }
  platform::Bitmap& bench() { return bench_; }
  // Image1 follows the scroll box (client alignment) until prepar sizes it.
  bool canvas_fills_view() const { return canvas_fills_view_; }
  const EditorControls& controls() const { return controls_; }
  lab::RunLoop& run_loop() { return *run_loop_; }

  // ---- LabHost --------------------------------------------------------------
  void set_rq_bitmap(lab::Lab& lab) override;
  void set_rq_buble_and_deposit(lab::Lab& lab) override;
  void stop_run(lab::Lab& lab) override;
  void prepar(lab::Lab& lab) override;
  void undo_state_changed(bool can_undo, bool can_redo) override;

 private:
  platform::MessageBoxes* messages() const { return seams_.services.messages; }
  platform::FileDialogs* files() const { return seams_.services.files; }
  void notice(std::string_view text) const;
  // An error or a refusal, with the warning icon.
  void warn(std::string_view text) const;
  platform::Answer ask(std::string_view text, platform::Buttons buttons) const;

  void set_controls(const EditorControls& c);
  void enable_canvas();
  void set_zoom_buttons();
  void bench_changed();
  void size_canvas(int width, int height);
  void fill_view();

  void draw_splash(const platform::Bitmap& splash);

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

  // Zoom helper: rescale, set zoom, prepar.
  void zoom_by(double step);

  bool running() const { return lab_->run_state != lab::kStopped; }
  bool show_program_error(const lab::ProgramError& error, const std::string& caption);
  void make_bench_mouse();
  void mouse_edit_done();

  EditorSeams seams_;
  std::unique_ptr<BenchRenderer> renderer_;
  std::unique_ptr<lab::Lab> lab_;
  lab::ReactionEngine engine_;
  std::unique_ptr<lab::RunLoop> run_loop_;
  EditorControls controls_;
  std::unique_ptr<EditorBenchSurface> surface_;
  std::unique_ptr<lab::BenchMouse> mouse_;
  lab::PopupCommands popup_commands_;
  platform::Bitmap bench_;  // Image1's picture: the bench canvas
  int view_width_ = 0;
  int view_height_ = 0;
  bool canvas_fills_view_ = true;
  platform::Bitmap splash_;  // the start-up splash while it is still shown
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
