#pragma once
// Form1, the editor's main window: toolbar Panel1, the apparatus panel
// Panel2, the scroll box ScrollBox1 with the bench Image1, the menus and
// the run timer. The menus and the tool bar are built from the editor's
// command table, which holds every command's rule and handler; the window
// carries out the commands that need a widget and mirrors the states.

#include <QMainWindow>
#include <QPrinter>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "editor/app/system_clipboard.h"
#include "editor/core/command_table.h"
#include "editor/core/editor.h"
#include "editor/core/editor_window.h"
#include "editor/core/main_menu.h"
#include "editor/core/palette.h"
#include "platform/qt/qt_services.h"

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;

namespace lab::ui {
class BenchMenus;
class BenchScrollBox;
class WidgetDropPainter;
}

namespace editor {

class ApparatusBox;
class BenchView;
class CreationPrompts;
class VariantPicker;
namespace forms {
class AddReagentForm;
class ProgramEditorForm;
}

class MainWindow final : public QMainWindow, public EditorWindow {
  Q_OBJECT
 public:
  // `app_path` is the data folder, `document` the command-line document.
  MainWindow(platform::Services services, BrowseDialog* browse, std::filesystem::path app_path,
             std::string document, QWidget* parent = nullptr);
  ~MainWindow() override;

  Editor& editor() { return *editor_; }
  BenchView* bench_view() { return view_; }
  lab::ui::BenchMenus* bench_menus() { return bench_menus_; }
  forms::AddReagentForm* add_reagent_form() { return form5_; }
  // GcForm, kept while the window lives.
  forms::ProgramEditorForm* program_editor_form() { return gc_form_; }
  // Runs command `name` of the command table after asking its rule again,
  // then shows every state anew.
  void run_command(std::string_view name);
  QScrollArea* scroll_box();
  // True once the start-up sequence has run.
  bool started() const;
  // Shows the window as it opens at start: maximised.
  void show_at_start();
  // Prints the bench across the page width (the print command after its
  // dialog). False when nothing could be printed.
  bool print_to(QPrinter& printer);

  // ---- Apparatus box (main_window_palette.cpp) ----------------------------------
  ApparatusBox* apparatus_box() { return apparatus_box_; }
  // Sub_Vessel_Form, null until a picker button was first used.
  VariantPicker* variant_picker() { return picker_; }
  // Releases the palette buttons (and the pointer button); the armed tool
  // stays.
  void all_speedbutton_up();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_toolbar();
  void build_panels();
  void build_menus();
  void fill_menu(QMenu* menu, std::string_view place);
  void build_hidden_labels();
  void sync_controls();
  // What the command table's rules read besides the lab.
  CommandContext command_context() const;
  void sync_states();

  // ---- EditorWindow: the commands that need the window --------------------
  lab::TextClipboard& clipboard() override { return clipboard_; }
  void print() override;
  void print_setup() override;
  void quit() override { close(); }
  void lab_settings() override;
  void make_courseware() override;
  // The property command: the dialog of the selected kind.
  void properties() override;
  void copy_band_picture() override;
  void choose_ground_color() override;
  void variable_editor() override;
  void open_program_editor() override { program_editor(0); }
  void open_reagent_library_editor() override;
  void open_equation_library_editor() override;
  void about() override;
  void toggle_tools_bar() override;
  void toggle_vessel_bar() override;

  void show_run_notice();
  // The bench mouse: pop-up menus, cursors, hints, the condenser prompt.
  void wire_bench_mouse();
  void vessel_properties();
  void add_reagent();
  void program_editor(int index);
  bool program_error(const lab::ProgramError& error, const std::string& caption);

  // Apparatus box, picker, Edit items and creating on the bench
  // (main_window_palette.cpp).
  QWidget* build_apparatus_box(QToolButton* pointer);
  void show_picker(int panel, QToolButton* button);
  void arm(Tool tool);
  void wire_creation();
  void paste();

  platform::QtTimer timer_;  // Timer1; outlives the editor core
  std::unique_ptr<Editor> editor_;
  std::filesystem::path app_path_;
  std::string document_;
  QWidget* panel1_ = nullptr;
  QWidget* panel2_ = nullptr;
  QLabel* status_panel_ = nullptr;  // the wide status panel
  lab::ui::BenchScrollBox* scroll_ = nullptr;
  BenchView* view_ = nullptr;
  QMenu* band_menu_ = nullptr;  // PopupMenu2, the band-picture commands
  lab::ui::BenchMenus* bench_menus_ = nullptr;  // PopupMenu1 and PopupMenu2
  std::unique_ptr<lab::ui::WidgetDropPainter> drop_painter_;  // falling drops on Image1
  forms::AddReagentForm* form5_ = nullptr;  // the add-reagent dialog, kept while the window lives
  forms::ProgramEditorForm* gc_form_ = nullptr;  // the event-program editor, kept while the window lives
  bool tools_bar_shown_ = true;
  bool vessel_bar_shown_ = true;
  std::map<std::string, QToolButton*> buttons_;  // tool-bar buttons by name
  std::map<std::string, QAction*> items_;        // menu items by name
  std::unique_ptr<QPrinter> printer_;
  ApparatusBox* apparatus_box_ = nullptr;
  QToolButton* pointer_ = nullptr;  // SpeedButton0
  VariantPicker* picker_ = nullptr;
  SystemClipboard clipboard_;
  std::unique_ptr<CreationPrompts> prompts_;
};

}  // namespace editor
