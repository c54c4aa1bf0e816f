#pragma once
// The main window as the editor's command table sees it: the commands that
// need a widget (a dialog, the system clipboard, a panel of the window).
// The window implements it; the command table's handlers call it.

namespace lab {
class TextClipboard;
}

namespace editor {

class EditorWindow {
 public:
  virtual ~EditorWindow() = default;

  // The clipboard the Edit menu copies to and pastes from.
  virtual lab::TextClipboard& clipboard() = 0;

  virtual void print() = 0;
  virtual void print_setup() = 0;
  virtual void quit() = 0;
  virtual void lab_settings() = 0;
  virtual void make_courseware() = 0;
  // The property dialog of the selected object's kind.
  virtual void properties() = 0;
  virtual void copy_band_picture() = 0;
  virtual void choose_ground_color() = 0;
  virtual void variable_editor() = 0;
  // The event-program editor on the first program.
  virtual void open_program_editor() = 0;
  virtual void open_reagent_library_editor() = 0;
  virtual void open_equation_library_editor() = 0;
  virtual void about() = 0;
  virtual void toggle_tools_bar() = 0;
  virtual void toggle_vessel_bar() = 0;
};

}  // namespace editor
