#pragma once
// What the main window's logic asks of the window itself: drawing and
// picking in the view, the cursor, the pop-up menu and the program's modal
// dialogs. The Qt window implements it; tests record the calls.

#include <optional>
#include <string>

#include "molecule/scene/scene_font.h"
#include "platform/canvas/bitmap.h"

namespace molecule {

class EnvironmentDialogModel;
class LibraryPicker;
class PrecisionDialogModel;
class ProgressDisplay;

// What closed the save prompt "是否保存当前文件？".
enum class SaveAnswer { yes, no, cancel, closed };

class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;

  // Runs the logic's idle handler once the event loop is idle.
  virtual void request_idle() = 0;
  // Draws the scene once.
  virtual void render() = 0;
  // Picks the scene object under the view point (the scene's pick, with
  // the view's drawing context current).
  virtual void pick(int x, int y) = 0;
  // Opens the view's pop-up menu at a view point.
  virtual void show_popup(int x, int y) = 0;
  // The hourglass cursor on, or the cursor before it back.
  virtual void set_busy(bool busy) = 0;
  // The hidden key box takes the keyboard focus.
  virtual void focus_key_box() = 0;
  // Closes the main window (its close handler decides).
  virtual void close_window() = 0;

  // Modal dialogs.
  virtual SaveAnswer show_save_prompt() = 0;
  // Returns when the picker closed; its OK and Cancel run the picker's logic.
  virtual void show_library_picker(LibraryPicker& picker) = 0;
  virtual void show_about() = 0;
  virtual void show_environment_dialog(EnvironmentDialogModel& dialog) = 0;
  virtual void show_precision_dialog(PrecisionDialogModel& dialog) = 0;
  // Shows the halogen picker beside the halogen button, without modality;
  // its buttons run N84Click to N87Click and close it.
  virtual void show_halogen_picker() = 0;
  // The font dialog (TrueType faces) with the font's colour; nothing when cancelled.
  virtual std::optional<SceneFont> choose_font(const SceneFont& current) = 0;

  // The view's own pixels as last drawn (the 3-D view area without the
  // window around it); nothing when the view cannot be read.
  virtual std::optional<platform::Bitmap> capture_view() = 0;
  // The printer set-up dialog; it only changes the printer's settings.
  virtual void show_printer_setup() = 0;
  // The print dialog: true when the user chose to print.
  virtual bool choose_printer() = 0;
  // Prints the picture as one page on the chosen printer; false when the
  // printer could not be started.
  virtual bool print_picture(const platform::Bitmap& picture) = 0;

  // The open-progress form (may be null) and its text.
  virtual ProgressDisplay* progress_display() = 0;
  virtual void set_progress_text(const std::string& text) = 0;
};

// The hourglass cursor for its lifetime, also when the command ends early.
class HourglassCursor {
 public:
  explicit HourglassCursor(MainWindowPort& port) : port_(port) { port_.set_busy(true); }
  ~HourglassCursor() { port_.set_busy(false); }
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;

 private:
  MainWindowPort& port_;
};

}  // namespace molecule
