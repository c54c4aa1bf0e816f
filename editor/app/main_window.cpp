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
#include "lab/ui/main_form.h"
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

QColor to_qcolor(platform::TColor color) {
  return QColor(platform::red_of(color), platform::green_of(color), platform::blue_of(color));
}

}  // namespace

MainWindow::MainWindow(platform::Services services, BrowseDialog* browse, std::filesystem::path app_path,
                       std::string document, QWidget* parent)
    : QMainWindow(parent), app_path_(std::move(app_path)), document_(std::move(document)) {
  lab::ui::dress_main_form(*this, text::kMainCaption);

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
    sync_states();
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
  editor_->release_window();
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
  for (const Command& command : commands()) {
    if (command.place != kToolBar) continue;
    auto* button = new QToolButton(panel1_);
    button->setObjectName(q(command.name));
    button->setIcon(lab::ui::toolbar_glyph(command.glyph));
    button->setToolTip(q(command.caption));
    button->setAutoRaise(true);
    button->setFixedSize(29, 29);
    button->setCheckable(command.checked != nullptr);
    connect(button, &QToolButton::clicked, this, [this, name = command.name] { run_command(name); });
    panel1_->layout()->addWidget(button);
    buttons_[std::string(command.name)] = button;
  }
  static_cast<QHBoxLayout*>(panel1_->layout())->addStretch(1);
}

// A menu's items from the command table, in order.
void MainWindow::fill_menu(QMenu* menu, std::string_view place) {
  for (const Command& command : commands()) {
    if (command.place != place) continue;
    QAction* action = command.separator() ? menu->addSeparator() : menu->addAction(q(command.caption));
    action->setObjectName(q(command.name));
    action->setVisible(!command.hidden());
    if (command.separator()) continue;
    action->setShortcut(QKeySequence(q(command.shortcut)));
    action->setCheckable(command.checked != nullptr);
    connect(action, &QAction::triggered, this, [this, name = command.name] { run_command(name); });
    items_[std::string(command.name)] = action;
  }
}

void MainWindow::build_menus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  for (const MainMenuHeading& heading : kMainMenuHeadings) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(heading.caption));
    menu->setObjectName(heading.name);
    fill_menu(menu, heading.name);
    connect(menu, &QMenu::aboutToShow, this, [this] { sync_states(); });
  }
  // The band-picture commands, popped up over a rubber band on the bench.
  band_menu_ = new QMenu(this);
  band_menu_->setObjectName(q(kBandMenu));
  fill_menu(band_menu_, kBandMenu);
}

CommandContext MainWindow::command_context() const {
  CommandContext context;
  context.controls = editor_->controls();
  context.recording = editor_->recording();
  context.tools_bar = tools_bar_shown_;
  context.vessel_bar = vessel_bar_shown_;
  return context;
}

void MainWindow::run_command(std::string_view name) {
  editor::run_command(name, *editor_, *this, command_context());
  sync_states();
}

// Every item's and button's state from the command table.
void MainWindow::sync_states() {
  if (!editor_) return;
  const CommandContext context = command_context();
  const lab::Lab& lab = editor_->lab();
  for (const Command& command : commands()) {
    if (command.separator()) continue;
    const bool enabled = command_enabled(command, lab, context);
    const bool checked = command_checked(command, lab, context);
    if (auto it = items_.find(std::string(command.name)); it != items_.end()) {
      it->second->setEnabled(enabled);
      if (it->second->isCheckable()) it->second->setChecked(checked);
    }
    if (auto it = buttons_.find(std::string(command.name)); it != buttons_.end()) {
      it->second->setEnabled(enabled);
      if (it->second->isCheckable()) it->second->setChecked(checked);
    }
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

void MainWindow::sync_controls() {
  const lab::BenchControls& c = editor_->controls();
  sync_states();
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
  // A library that no longer reads has said why; the lab keeps what it had.
  (void)lab.load_allfcs(platform::data_path(lab.app_path, "\\res\\allfcs.txt"));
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
