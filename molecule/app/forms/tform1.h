#pragma once
// TForm1: the molecule program's main window. It builds the menus, the
// tool bars and the view from the command table, forwards every event to
// the main window's logic (MainController) and shows what the logic's
// control board, caption and status text hold.

#include <QMainWindow>
#include <map>
#include <memory>
#include <string>

#include "data_files.h"
#include "molecule/app/command_table.h"
#include "molecule/app/main_controller.h"
#include "molecule/app/main_window_port.h"
#include "platform/qt/qt_services.h"

class QAction;
class QPrinter;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class QToolBar;
class QToolButton;

namespace molecule {

class SceneView;
class TAbout;
class TForm2;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TSaveFileForm;

class TForm1 : public QMainWindow, public MainWindowPort {
  Q_OBJECT

 public:
  explicit TForm1(std::filesystem::path program_folder);
  ~TForm1() override;

  // The window is shown: cursors, then the command line's file.
  void form_show(const std::string& command_line);
  MainController& controller() { return *controller_; }
  SceneView* view() const { return view_; }

  // MainWindowPort
  void request_idle() override;
  void render() override;
  void pick(int x, int y) override;
  void show_popup(int x, int y) override;
  void set_busy(bool busy) override;
  void focus_key_box() override;
  void close_window() override { close(); }
  SaveAnswer show_save_prompt() override;
  void show_library_picker(LibraryPicker& picker) override;
  void show_about() override;
  void show_environment_dialog(EnvironmentDialogModel& dialog) override;
  void show_precision_dialog(PrecisionDialogModel& dialog) override;
  void show_halogen_picker() override;
  std::optional<SceneFont> choose_font(const SceneFont& current) override;
  std::optional<platform::Bitmap> capture_view() override;
  void show_printer_setup() override;
  bool choose_printer() override;
  bool print_picture(const platform::Bitmap& picture) override;
  ProgressDisplay* progress_display() override;
  void set_progress_text(const std::string& text) override;

  // Shows the logic's state in the widgets.
  void sync();
  // The printer the print commands use (made on first use).
  QPrinter& printer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_menus();
  QMenu* build_menu(std::span<const MenuItemSpec> items, std::string_view parent, QMenu* menu);
  void build_tool_bars(QWidget* control_bar, QWidget* template_bar);
  QToolButton* make_button(const ToolButtonSpec& spec, QWidget* parent, int icon_size);
  // Runs a logic call, then shows the new state.
  template <class F>
  void run(F&& call);
  bool view_event(QEvent* event);
  bool key_event(QKeyEvent* event);
  int device(double logical) const;
  void idle();

  DataFiles files_;
  platform::QtServices services_;
  platform::QtTimer timer1_;
  platform::QtTimer timer2_;
  std::unique_ptr<QPrinter> printer_;
  TForm7* progress_ = nullptr;
  std::unique_ptr<MainController> controller_;
  SceneView* view_ = nullptr;
  QWidget* control_bar_ = nullptr;
  QWidget* template_bar_ = nullptr;
  QComboBox* style_list_ = nullptr;
  QScrollBar* rotation_bar_ = nullptr;
  QLabel* angle_label_ = nullptr;
  QLineEdit* key_box_ = nullptr;
  QLabel* panel1_ = nullptr;
  QMenu* popup_ = nullptr;
  TForm2* environment_form_ = nullptr;
  TSaveFileForm* save_form_ = nullptr;
  TAbout* about_ = nullptr;
  TForm8* picker_form_ = nullptr;
  TForm6* halogen_form_ = nullptr;
  TForm9* precision_form_ = nullptr;
  std::map<std::string, std::vector<QAction*>, std::less<>> actions_;
  std::map<std::string, QWidget*, std::less<>> widgets_;
  QCursor flat_cursor_;
  QCursor hold_cursor_;
  bool idle_pending_ = false;
  int busy_depth_ = 0;
};

}  // namespace molecule
