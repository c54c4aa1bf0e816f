#include "editor/app/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "editor/app/apparatus_box.h"
#include "editor/app/bench_view.h"
#include "editor/app/creation_prompts.h"
#include "editor/app/variant_picker.h"
#include "editor/app/courseware_settings_dialog.h"
#include "editor/app/equation_library_dialog.h"
#include "editor/app/reagent_library_dialog.h"
#include "editor/core/bench_output.h"
#include "editor/core/editor_texts.h"
#include "lab/physics/gas_escape_notice.h"
#include "lab/session/bench_drawing.h"
#include "lab/ui/toolbar_glyphs.h"
#include "lab/ui/font_labels.h"
#include "lab/ui/bench_menus.h"
#include "lab/ui/bench_scroll_box.h"
#include "lab/ui/drop_painter.h"
#include "editor/core/launchers.h"
#include "editor/forms/add_reagent_form.h"
#include "editor/forms/curve_form.h"
#include "editor/forms/lab_settings_form.h"
#include "editor/forms/program_editor_form.h"
#include "editor/forms/variable_editor_form.h"
#include "lab/ui/about_box.h"
#include "lab/ui/condenser_dialog.h"
#include "lab/ui/valve_dialog.h"
#include "editor/forms/vessel_commands.h"
#include "platform/canvas/color.h"
#include "platform/folders.h"
#include "platform/canvas/qt_bridge.h"

namespace editor {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr int kPanel1Height = 33;
constexpr int kPanel2Width = 70;
const QColor k3DLight(0xE3, 0xE3, 0xE3);

// The commands that the run lock disables (besides run, stop and pause).
constexpr const char* kLockedByRun[] = {"SpeedButton_new", "Menu_new", "SpeedButton_open", "Menu_open", "N33",
                                        "SpeedButton_save", "Menu_save", "Menu_save_as", "Menu_lab_set",
                                        "Menu_set_ground_color", "N27", "N29", "N31", "N32"};


QColor to_qcolor(platform::TColor color) {
  return QColor(platform::red_of(color), platform::green_of(color), platform::blue_of(color));
}

}  // namespace

struct MainWindow::Command {
  const char* name;
  const char* caption;
  QKeySequence shortcut;
  std::function<void()> run;
  bool checkable = false;
};

MainWindow::MainWindow(platform::Services services, BrowseDialog* browse, std::filesystem::path app_path,
                       std::string document, QWidget* parent)
    : QMainWindow(parent), app_path_(std::move(app_path)), document_(std::move(document)) {
  setObjectName("Form1");
  setWindowTitle(q(text::kMainCaption));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, k3DLight);
  setPalette(palette);

  EditorSeams seams;
  seams.services = services;
  seams.run_timer = &timer_;
  seams.browse = browse;
  editor_ = std::make_unique<Editor>(seams, std::make_unique<lab::BenchDrawing>(services, lab::EngineFlavour::editor()));

  build_panels();
  build_toolbar();
  build_menus();
  build_hidden_labels();
  form5_ = new forms::AddReagentForm(this);
  gc_form_ = new forms::ProgramEditorForm(editor_->lab(), services.messages, this);
  prompts_->edit_program = [this](int program) { program_editor(program); };

  editor_->on_bench_changed = [this] {
    view_->update_boxes(editor_->changed_boxes());
    sync_menu_states();
    show_run_notice();
  };
  editor_->on_canvas_resized = [this](int w, int h) { view_->canvas_resized(w, h); };
  editor_->on_controls_changed = [this] { sync_controls(); };
  wire_bench_mouse();
  sync_controls();
}

void MainWindow::wire_bench_mouse() {
  Editor& e = *editor_;
  view_->set_mouse(&e.mouse());
  drop_painter_ = std::make_unique<lab::ui::WidgetDropPainter>(e.bench(), view_);
  e.mouse().hooks().painter = drop_painter_.get();
  bench_menus_ = new lab::ui::BenchMenus(
      this, [&e] { return e.popup_model(); }, e.popup_commands(), band_menu_);
  e.on_popup = [this](lab::BenchMenu menu, int x, int y) {
    bench_menus_->popup(menu == lab::BenchMenu::band, view_->mapToGlobal(QPoint(x, y)));
  };
  e.on_cursor = [this](lab::BenchCursor cursor) { view_->apply_cursor(cursor); };
  e.on_hints = [this](bool shown) { view_->set_hints_shown(shown); };
  e.condenser_dialog = [this](lab::Lab& lab, int index) { lab::ui::CondenserDialog::edit(lab, index, this); };
  e.program_error_dialog = [this](const lab::ProgramError& error, const std::string& caption) {
    return program_error(error, caption);
  };
  e.popup_commands().set("PopupMenu_property", [this] { properties(); });
  e.popup_commands().set("N16", [this] { add_reagent(); });
  wire_creation();
}

MainWindow::~MainWindow() {
  scroll_->detach();
  view_->set_mouse(nullptr);
  editor_->mouse().hooks().painter = nullptr;
  editor_->on_popup = nullptr;
  editor_->on_cursor = nullptr;
  editor_->on_hints = nullptr;
  editor_->condenser_dialog = nullptr;
  editor_->program_error_dialog = nullptr;
  editor_->on_bench_changed = nullptr;
  editor_->on_canvas_resized = nullptr;
  editor_->on_controls_changed = nullptr;
}

void MainWindow::show_at_start() {
  setGeometry(236, 188, 722, 499);
  showMaximized();
}

// ---- Layout ------------------------------------------------------------------

void MainWindow::build_panels() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  panel1_ = new QWidget(central);
  panel1_->setObjectName("Panel1");
  panel1_->setFixedHeight(kPanel1Height);
  auto* tools = new QHBoxLayout(panel1_);
  tools->setContentsMargins(2, 2, 2, 2);
  tools->setSpacing(1);
  column->addWidget(panel1_);

  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  panel2_ = new QWidget(central);
  panel2_->setObjectName("Panel2");
  panel2_->setFixedWidth(kPanel2Width);
  auto* box = new QVBoxLayout(panel2_);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  auto* panel3 = new QWidget(panel2_);
  panel3->setObjectName("Panel3");
  auto* pointer_row = new QHBoxLayout(panel3);
  pointer_row->setContentsMargins(2, 2, 2, 2);
  auto* pointer = new QToolButton(panel3);
  pointer->setObjectName("SpeedButton0");
  pointer->setText(QString::fromUtf8("↖"));
  pointer->setCheckable(true);
  pointer->setChecked(true);
  pointer_row->addWidget(pointer);
  box->addWidget(panel3);
  // The apparatus box; its palette fills it later.
  box->addWidget(build_apparatus_box(pointer), 1);
  row->addWidget(panel2_);

  view_ = new BenchView(editor_->bench());
  scroll_ = new lab::ui::BenchScrollBox(*editor_, view_, lab::ui::BenchScrollBox::View::box, central);
  scroll_->start_when_shown([this] { editor_->start_up(app_path_, document_); });
  row->addWidget(scroll_, 1);
  column->addLayout(row, 1);
  setCentralWidget(central);

  auto* status = new QStatusBar(this);
  status->setObjectName("StatusBar1");
  for (int width : {100, 500}) {
    auto* panel = new QLabel(status);
    panel->setFixedWidth(width);
    status->addWidget(panel);
    status_panel_ = panel;
  }
  status_panel_->setObjectName("StatusPanel2");
  setStatusBar(status);
}

void MainWindow::build_toolbar() {
  struct Button {
    const char* name;
    const char* role;
    const char* hint;
    std::function<void(Editor&)> run;
  };
  const Button buttons[] = {
      {"SpeedButton_new", "new", "新建", [](Editor& e) { e.new_document(); }},
      {"SpeedButton_open", "open", "打开", [](Editor& e) { e.open_document(); }},
      {"SpeedButton_save", "save", "保存", [](Editor& e) { e.save(); }},
      {"SpeedButton_print", "print", "打印", nullptr},
      {"SpeedButton19", "run", "运行", [](Editor& e) { e.run(); }},
      {"SpeedButton20", "stop", "停止", [](Editor& e) { e.stop(); }},
      {"SpeedButton21", "pause", "暂停", [](Editor& e) { e.pause(); }},
      {"SpeedButton28", "zoom_in", "放大", [](Editor& e) { e.zoom_in(); }},
      {"SpeedButton29", "zoom_out", "缩小", [](Editor& e) { e.zoom_out(); }},
      {"SpeedButton34", "undo", "撤消", [](Editor& e) { e.undo(); }},
      {"SpeedButton35", "redo", "重做", [](Editor& e) { e.redo(); }},
  };
  for (const Button& b : buttons) {
    auto* button = new QToolButton(panel1_);
    button->setObjectName(b.name);
    button->setIcon(lab::ui::toolbar_glyph(b.role));
    button->setToolTip(QString::fromUtf8(b.hint));
    button->setAutoRaise(true);
    button->setFixedSize(29, 29);
    if (b.run) {
      connect(button, &QToolButton::clicked, this, [this, run = b.run] { run(*editor_); });
    } else {
      connect(button, &QToolButton::clicked, this, [this] { print(); });
    }
    panel1_->layout()->addWidget(button);
    buttons_[b.name] = button;
  }
  // The pause button stays down while paused.
  static_cast<QToolButton*>(buttons_["SpeedButton21"])->setCheckable(true);
  static_cast<QHBoxLayout*>(panel1_->layout())->addStretch(1);
}

QAction* MainWindow::add_item(QMenu* menu, const Command& command) {
  if (std::string_view(command.caption) == "-") {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(command.name);
    return separator;
  }
  QAction* action = menu->addAction(QString::fromUtf8(command.caption));
  action->setObjectName(command.name);
  action->setShortcut(command.shortcut);
  action->setCheckable(command.checkable);
  if (command.run) connect(action, &QAction::triggered, this, [run = command.run] { run(); });
  items_[command.name] = action;
  return action;
}

void MainWindow::build_menus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  Editor& e = *editor_;
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Menu_new", [&e] { e.new_document(); }},
      {"Menu_open", [&e] { e.open_document(); }},
      {"N33", [&e] { e.browse_open(); }},
      {"Menu_save", [&e] { e.save(); }},
      {"Menu_save_as", [&e] { e.save_as(); }},
      {"Menu_save_to_picture", [&e] { e.save_picture(); }},
      {"N34", [this] { toggle_recording(); }},
      {"N27", [&e] { e.compile_lab_exe(); }},
      {"N29", [this] { make_courseware(); }},
      {"Menu_print_set", [this] { print_setup(); }},
      {"Menu_print", [this] { print(); }},
      {"Menu_quit", [this] { close(); }},
      {"Menu_lab_set", [this] { lab_settings(); }},
      {"N42", [&e] { e.undo(); }},
      {"N43", [&e] { e.redo(); }},
      {"Menu_copy", [this] { editor_->copy(clipboard_); }},
      {"Menu_cut", [this] { editor_->cut(clipboard_); }},
      {"Menu_paste", [this] { paste(); }},
      {"Menu_delete", [this] { editor_->delete_selection(); }},
      {"Menu_property", [this] { properties(); }},
      {"N36", [this] { copy_band_picture(); }},
      {"Menu_set_ground_color", [this] { choose_ground_color(); }},
      {"N23", [&e] { e.run(); }},
      {"N24", [&e] { e.stop(); }},
      {"N25", [&e] { e.pause(); }},
      {"N20", [this] { variable_editor(); }},
      {"N21", [this] { program_editor(0); }},
      {"N31", [this] { open_reagent_library_editor(); }},
      {"N32", [this] { open_equation_library_editor(); }},
      {"Menu_calculator", [this] { start_calculator(editor_->lab().services); }},
      {"Menu_tools_bar", [this] { toggle_tools_bar(); }},
      {"Menu_vessel_bar", [this] { toggle_vessel_bar(); }},
      {"Menu_show_help", [this] { show_help(app_path_, editor_->lab().services); }},
      {"Menu_about", [this] { about(); }},
      {"Menu_home_page", [this] { open_home_page(editor_->lab().services); }},
      {"Menu_update_page", [this] { open_home_page(editor_->lab().services); }},
      {"Menu_mail_to_work_group", [this] { mail_to_work_group(editor_->lab().services); }},
  };
  for (const auto& [name, run] : commands) menu_commands_[name] = run;

  const MainMenuContext context = menu_context();
  for (const MainMenuHeading& heading : kMainMenuHeadings) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(heading.caption));
    menu->setObjectName(heading.name);
    for (const lab::PopupItem& item : main_menu_items(heading.name, e.lab(), context).items) {
      const bool checkable = item.name == "N34" || item.name == "Menu_tools_bar" || item.name == "Menu_vessel_bar";
      QAction* action = add_item(menu, {item.name.c_str(), item.caption.c_str(),
                                        QKeySequence(QString::fromStdString(item.shortcut)),
                                        [this, name = item.name] { run_menu_item(name); }, checkable});
      action->setVisible(item.visible);
    }
    connect(menu, &QMenu::aboutToShow, this, [this] { sync_menu_states(); });
  }

  // The band-picture commands, popped up over a rubber band on the bench.
  band_menu_ = new QMenu(this);
  band_menu_->setObjectName("PopupMenu2");
  add_item(band_menu_, {"N37", "复制图片到剪贴版", {}, [this] { copy_band_picture(); }});
  add_item(band_menu_, {"N38", "保存为图片", {}, [&e] { e.save_band_picture(); }});
}

MainMenuContext MainWindow::menu_context() const {
  MainMenuContext context;
  context.controls = editor_->controls();
  context.recording = editor_->recording();
  context.tools_bar = tools_bar_shown_;
  context.vessel_bar = vessel_bar_shown_;
  return context;
}

// The item's rule is asked again: a shortcut may fire on a state the menu
// showed before the selection changed.
void MainWindow::run_menu_item(const std::string& name) {
  const MainMenuContext context = menu_context();
  if (!main_menu_item_enabled(name, editor_->lab(), context)) {
    sync_menu_states();
    return;
  }
  if (auto it = menu_commands_.find(name); it != menu_commands_.end() && it->second) it->second();
  sync_menu_states();
}

void MainWindow::sync_menu_states() {
  if (!editor_) return;
  for (const lab::PopupItem& item : main_menu(editor_->lab(), menu_context()).items) {
    auto it = items_.find(item.name);
    if (it == items_.end()) continue;
    it->second->setEnabled(item.enabled);
    it->second->setVisible(item.visible);
    if (it->second->isCheckable()) it->second->setChecked(item.checked);
  }
}

// Hidden labels whose fonts name the bench's default fonts, and the
// clipboard line buffer.
void MainWindow::build_hidden_labels() {
  lab::ui::add_bench_font_labels(this);
  auto* memo = new QPlainTextEdit(QString::fromUtf8("剪贴版"), this);
  memo->setObjectName("Memo1");
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->hide();
}

// ---- Controls -----------------------------------------------------------------

void MainWindow::set_enabled(const char* name, bool enabled) {
  if (auto it = buttons_.find(name); it != buttons_.end()) it->second->setEnabled(enabled);
  if (auto it = items_.find(name); it != items_.end()) it->second->setEnabled(enabled);
}

void MainWindow::sync_controls() {
  const lab::BenchControls& c = editor_->controls();
  set_enabled("SpeedButton19", c.run.run_button);
  set_enabled("N23", c.run.run_menu);
  set_enabled("SpeedButton20", c.run.stop_button);
  set_enabled("N24", c.run.stop_menu);
  set_enabled("SpeedButton21", c.run.pause_button);
  set_enabled("N25", c.run.pause_menu);
  static_cast<QToolButton*>(buttons_["SpeedButton21"])->setChecked(c.run.pause_down);
  for (const char* name : kLockedByRun) set_enabled(name, c.run.editing);
  set_enabled("SpeedButton34", c.run.undo);
  set_enabled("N42", c.run.undo);
  set_enabled("SpeedButton35", c.run.redo);
  set_enabled("N43", c.run.redo);
  sync_menu_states();
  set_enabled("SpeedButton28", c.zoom_in);
  set_enabled("SpeedButton29", c.zoom_out);
  view_->setEnabled(c.bench_enabled);
  view_->set_hints_shown(c.run.canvas_hints);
}

// ---- Events -----------------------------------------------------------------

QScrollArea* MainWindow::scroll_box() { return scroll_; }

bool MainWindow::started() const { return scroll_->started(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (editor_->close_query()) {
    event->accept();
  } else {
    event->ignore();
  }
}

// ---- Commands that need the window ------------------------------------------------

void MainWindow::print_setup() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPageSetupDialog dialog(printer_.get(), this);
  dialog.exec();
}

void MainWindow::print() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer_.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  print_to(*printer_);
}

bool MainWindow::print_to(QPrinter& printer) {
  printer.setDocName(q(text::kPrintJobTitle));
  QPainter painter;
  if (!painter.begin(&printer)) {
    platform::Services services = editor_->lab().services;
    if (services.messages) services.messages->notice(std::string(text::kCannotPrint) + printer.outputFileName().toStdString());
    return false;
  }
  const int page_width = printer.pageLayout().paintRectPixels(printer.resolution()).width();
  const bool painted = paint_bench_page(painter, page_width, editor_->bench_picture()).has_value();
  painter.end();
  return painted;
}

// The library editors work on the lab's libraries in memory; only the
// equation editor's library is read back from its file afterwards, so
// what it did not save is dropped.
void MainWindow::open_reagent_library_editor() {
  lab::Lab& lab = editor_->lab();
  if (lab.run_state != lab::kStopped || !lab.services.messages) return;
  ReagentLibraryDialog dialog(lab, *lab.services.messages, this);
  dialog.exec();
}

void MainWindow::open_equation_library_editor() {
  lab::Lab& lab = editor_->lab();
  if (lab.run_state != lab::kStopped || !lab.services.messages) return;
  {
    EquationLibraryDialog dialog(lab, *lab.services.messages, [this, &lab] {
      ReagentLibraryDialog reagents(lab, *lab.services.messages, this);
      reagents.exec();
    }, this);
    dialog.exec();
  }
  lab.load_allfcs(platform::data_path(lab.app_path, "\\res\\allfcs.txt"));
}

void MainWindow::copy_band_picture() {
  auto picture = editor_->band_picture();
  if (!picture) return;
  QGuiApplication::clipboard()->setImage(platform::to_qimage(*picture));
}

void MainWindow::make_courseware() {
  editor_->make_courseware([this] { return ask_courseware_settings(this, editor_->lab().services.messages); });
}

void MainWindow::lab_settings() {
  editor_->lab_settings([this](int current, bool shaded_allowed) {
    return forms::ask_picture_set(app_path_, current, shaded_allowed, this);
  });
}

void MainWindow::choose_ground_color() {
  if (!editor_->controls().run.editing) return;
  const int current = editor_->lab().ground_color;
  const QColor chosen = QColorDialog::getColor(to_qcolor(current), this);
  if (!chosen.isValid()) return;
  editor_->set_ground_color(platform::rgb(chosen.red(), chosen.green(), chosen.blue()));
}

void MainWindow::vessel_properties() { forms::open_vessel_properties(*editor_, *form5_, this); }

void MainWindow::properties() {
  lab::Lab& lab = editor_->lab();
  switch (property_dialog_for(lab.sel_type)) {
    case PropertyDialog::vessel:
      vessel_properties();
      return;
    case PropertyDialog::valve:
      lab::ui::ValveDialog::edit_selection(*editor_, this);
      return;
    case PropertyDialog::annotation:
      if (lab.sel_index >= 0 && lab.sel_index < lab::kUsableAnnotations) prompts_->edit_annotation(lab, lab.sel_index);
      break;
    case PropertyDialog::button:
      if (lab.sel_index >= 0 && lab.sel_index < lab::kUsableButtons) prompts_->edit_button(lab, lab.sel_index);
      break;
    case PropertyDialog::curve:
      if (lab.sel_index >= 0 && lab.sel_index < lab::kUsableCurves &&
          lab.allgraph[static_cast<std::size_t>(lab.sel_index)].in_use != 0) {
        forms::CurveForm form(lab, lab.sel_index, lab.services.messages, this);
        form.exec();
      }
      break;
    case PropertyDialog::none:
      return;
  }
  if (lab.run_state == lab::kStopped) editor_->prepar();
}

void MainWindow::variable_editor() {
  forms::VariableEditorForm dialog(editor_->lab(), editor_->lab().services.messages, this);
  dialog.exec();
}

void MainWindow::program_editor(int index) { gc_form_->edit(index); }

bool MainWindow::program_error(const lab::ProgramError& error, const std::string& caption) {
  return gc_form_->edit(error.cx_error_program, caption, error.cx_error_line);
}

void MainWindow::about() {
  lab::ui::AboutBox box(editor_->lab().services.shell, this);
  box.exec();
}

void MainWindow::toggle_recording() { editor_->set_recording(!editor_->recording()); }

void MainWindow::add_reagent() { forms::open_add_reagent(*editor_, *form5_); }

// While running, the second status panel says why gas escapes from an
// open vessel instead of going through its tube.
void MainWindow::show_run_notice() {
  const bool running = editor_->lab().run_state != lab::kStopped;
  const std::string notice = running ? lab::gas_escape_notice(editor_->lab()) : std::string();
  const QString text = QString::fromStdString(notice);
  if (status_panel_->text() == text) return;
  status_panel_->setText(text);
  status_panel_->setToolTip(text);
}

void MainWindow::toggle_tools_bar() {
  tools_bar_shown_ = !tools_bar_shown_;
  panel1_->setFixedHeight(tools_bar_shown_ ? kPanel1Height : 0);
}

void MainWindow::toggle_vessel_bar() {
  vessel_bar_shown_ = !vessel_bar_shown_;
  // Shown again at its designed width: narrower, it clipped its buttons and
  // moved the bench.
  panel2_->setFixedWidth(vessel_bar_shown_ ? kPanel2Width : 0);
}

}  // namespace editor
