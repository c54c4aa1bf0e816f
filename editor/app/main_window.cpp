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
#include "editor/app/toolbar_icons.h"
#include "editor/core/bench_output.h"
#include "editor/core/editor_texts.h"
#include "editor/core/lab_renderer.h"
#include "lab/ui/font_labels.h"
#include "lab/ui/bench_menus.h"
#include "lab/ui/drop_painter.h"
#include "editor/forms/add_reagent_form.h"
#include "editor/forms/vessel_commands.h"
#include "platform/canvas/color.h"
#include "platform/folders.h"
#include "platform/canvas/qt_bridge.h"

namespace editor {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr int kPanel1Height = 33;
constexpr int kPanel2Width = 70;
constexpr int kPanel2ShownWidth = 63;
const QColor k3DLight(0xE3, 0xE3, 0xE3);

// The commands that the run lock disables (besides run, stop and pause).
constexpr const char* kLockedByRun[] = {"SpeedButton_new", "Menu_new", "SpeedButton_open", "Menu_open", "N33",
                                        "SpeedButton_save", "Menu_save", "Menu_save_as", "Menu_lab_set",
                                        "Menu_set_ground_color", "N27", "N29", "N31", "N32"};


QColor to_qcolor(platform::TColor color) {
  return QColor(platform::red_of(color), platform::green_of(color), platform::blue_of(color));
}

// The picture-set choice of the lab settings, until their full dialog:
// the line drawings (set 0) or the shaded pictures (set 1, offered only
// when allowed). The chosen set, or nothing when cancelled.
std::optional<int> ask_picture_set(QWidget* parent, int current, bool shaded_allowed) {
  QDialog dialog(parent);
  dialog.setObjectName("TForm11");
  dialog.setWindowTitle(QString::fromUtf8("实验室设置"));
  auto* column = new QVBoxLayout(&dialog);
  auto* group = new QGroupBox(QString::fromUtf8("图象设置"), &dialog);
  auto* choices = new QVBoxLayout(group);
  auto* lines = new QRadioButton(QString::fromUtf8("黑白贴图"), group);
  lines->setObjectName("RadioButton1");
  auto* shaded = new QRadioButton(QString::fromUtf8("光影贴图"), group);
  shaded->setObjectName("RadioButton2");
  shaded->setEnabled(shaded_allowed);
  (current == 1 ? shaded : lines)->setChecked(true);
  choices->addWidget(lines);
  choices->addWidget(shaded);
  column->addWidget(group);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QString::fromUtf8("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  column->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return shaded->isChecked() ? 1 : 0;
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
  editor_ = std::make_unique<Editor>(seams, std::make_unique<LabRenderer>(services));

  build_panels();
  build_toolbar();
  build_menus();
  build_hidden_labels();
  form5_ = new forms::AddReagentForm(this);

  editor_->on_bench_changed = [this] { view_->update(); };
  editor_->on_canvas_resized = [this](int w, int h) { view_->canvas_resized(w, h); };
  editor_->on_controls_changed = [this] { sync_controls(); };
  connect(view_, &BenchView::mouse_moved, this, [this] { editor_->bench_mouse_moved(); });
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
  e.condenser_dialog = [this](lab::Lab& lab, int index) { condenser_temperature(lab, index); };
  e.popup_commands().set("PopupMenu_property", [this] { vessel_properties(); });
  e.popup_commands().set("N16", [this] { add_reagent(); });
  wire_creation();
}

// A plain number prompt stands in for the condenser dialog.
void MainWindow::condenser_temperature(lab::Lab& lab, int index) {
  if (index < 0 || index >= lab.rq_count()) return;
  lab::RONGQI& rq = lab.allrq[static_cast<std::size_t>(index)];
  bool ok = false;
  const double value = QInputDialog::getDouble(this, QString::fromUtf8("设置温度"), QString::fromUtf8("温度(℃):"),
                                               rq.temperature, -30.0, 20.0, 1, &ok);
  if (ok && std::isfinite(value)) rq.temperature = value;
}

MainWindow::~MainWindow() {
  if (scroll_) scroll_->removeEventFilter(this);
  view_->set_mouse(nullptr);
  editor_->mouse().hooks().painter = nullptr;
  editor_->on_popup = nullptr;
  editor_->on_cursor = nullptr;
  editor_->on_hints = nullptr;
  editor_->condenser_dialog = nullptr;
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

  scroll_ = new QScrollArea(central);
  scroll_->setObjectName("ScrollBox1");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  view_ = new BenchView(editor_->bench());
  scroll_->setWidget(view_);
  scroll_->installEventFilter(this);
  row->addWidget(scroll_, 1);
  column->addLayout(row, 1);
  setCentralWidget(central);

  auto* status = new QStatusBar(this);
  status->setObjectName("StatusBar1");
  for (int width : {100, 500}) {
    auto* panel = new QLabel(status);
    panel->setFixedWidth(width);
    status->addWidget(panel);
  }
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
    button->setIcon(toolbar_icon(b.role));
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
  auto menu = [bar](const char* name, const char* caption) {
    QMenu* m = bar->addMenu(QString::fromUtf8(caption));
    m->setObjectName(name);
    return m;
  };

  QMenu* file = menu("Menu_file", "文件(&F)");
  const Command file_items[] = {
      {"Menu_new", "新建", {}, [&e] { e.new_document(); }},
      {"Menu_open", "打开", {}, [&e] { e.open_document(); }},
      {"N33", "浏览打开", {}, [&e] { e.browse_open(); }},
      {"N4", "-", {}, nullptr},
      {"Menu_save", "保存", QKeySequence(Qt::CTRL | Qt::Key_S), [&e] { e.save(); }},
      {"Menu_save_as", "另存为...", {}, [&e] { e.save_as(); }},
      {"Menu_save_to_picture", "另存为图片", {}, [&e] { e.save_picture(); }},
      {"N26", "-", {}, nullptr},
      {"N27", "编译成可执行文件", {}, [&e] { e.compile_lab_exe(); }},
      {"N29", "生成网络课件", {}, [this] { make_courseware(); }},
      {"N8", "-", {}, nullptr},
      {"Menu_print_set", "打印设置", {}, [this] { print_setup(); }},
      {"Menu_print", "打印", {}, [this] { print(); }},
      {"N3", "-", {}, nullptr},
      {"Menu_quit", "退出", {}, [this] { close(); }},
  };
  for (const auto& c : file_items) add_item(file, c);

  QMenu* edit = menu("Menu_edit", "编辑(&E)");
  const Command edit_items[] = {
      {"Menu_lab_set", "实验室设置", {}, [this] { lab_settings(); }},
      {"N13", "-", {}, nullptr},
      {"N42", "撤消(&U)", QKeySequence(Qt::CTRL | Qt::Key_Z), [&e] { e.undo(); }},
      {"N43", "重做(&R)", QKeySequence(Qt::CTRL | Qt::Key_Y), [&e] { e.redo(); }},
      {"N41", "-", {}, nullptr},
      {"Menu_copy", "复制", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { editor_->copy(clipboard_); }},
      {"Menu_cut", "剪切", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { editor_->cut(clipboard_); }},
      {"Menu_paste", "粘贴", QKeySequence(Qt::CTRL | Qt::Key_V),
       [this] { paste(); }},
      {"Menu_delete", "删除", QKeySequence(Qt::Key_Delete), [this] { editor_->delete_selection(); }},
      {"N6", "-", {}, nullptr},
      {"Menu_property", "属性", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { vessel_properties(); }},
      {"N35", "-", {}, nullptr},
      {"N36", "复制图片到剪贴版", {}, [this] { copy_band_picture(); }},
      {"Menu_set_ground_color", "设置底色", {}, [this] { choose_ground_color(); }},
  };
  for (const auto& c : edit_items) add_item(edit, c);
  connect(edit, &QMenu::aboutToShow, this, [this] { set_edit_items(); });

  QMenu* run = menu("N22", "实验控制");
  const Command run_items[] = {
      {"N23", "运行实验", {}, [&e] { e.run(); }},
      {"N24", "停止实验", {}, [&e] { e.stop(); }},
      {"N25", "暂停/继续", {}, [&e] { e.pause(); }},
  };
  for (const auto& c : run_items) add_item(run, c);

  QMenu* tools = menu("Menu_tool", "工具(&T)");
  add_item(tools, {"N31", "药品编辑器", {}, [this] { open_reagent_library_editor(); }});
  add_item(tools, {"N32", "方程式编辑器", {}, [this] { open_equation_library_editor(); }});

  QMenu* window = menu("Menu_window", "窗口(&E)");
  add_item(window, {"Menu_tools_bar", "工具栏", {}, [this] { toggle_tools_bar(); }, true})->setChecked(true);
  add_item(window, {"Menu_vessel_bar", "器件箱", {}, [this] { toggle_vessel_bar(); }, true})->setChecked(true);

  // The band-picture commands, popped up over a rubber band on the bench.
  band_menu_ = new QMenu(this);
  band_menu_->setObjectName("PopupMenu2");
  add_item(band_menu_, {"N37", "复制图片到剪贴版", {}, [this] { copy_band_picture(); }});
  add_item(band_menu_, {"N38", "保存为图片", {}, [&e] { e.save_band_picture(); }});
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
  const EditorControls& c = editor_->controls();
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
  set_enabled("SpeedButton28", c.zoom_in);
  set_enabled("SpeedButton29", c.zoom_out);
  view_->setEnabled(c.canvas_enabled);
  view_->set_hints_shown(c.run.canvas_hints);
}

// ---- Events -----------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (started_) return;
  // After the first layout, so the scroll box has its size.
  QTimer::singleShot(0, this, [this] { start_up(); });
}

void MainWindow::start_up() {
  if (started_) return;
  started_ = true;
  editor_->set_view_size(scroll_->width(), scroll_->height());
  editor_->start_up(app_path_, document_);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_ && event->type() == QEvent::Resize && started_) {
    editor_->set_view_size(scroll_->width(), scroll_->height());
    editor_->resized();
  }
  return QMainWindow::eventFilter(watched, event);
}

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
  const bool painted = paint_bench_page(painter, page_width, editor_->bench()).has_value();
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
    });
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
    return ask_picture_set(this, current, shaded_allowed);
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

void MainWindow::add_reagent() { forms::open_add_reagent(*editor_, *form5_); }

void MainWindow::toggle_tools_bar() {
  panel1_->setFixedHeight(items_["Menu_tools_bar"]->isChecked() ? kPanel1Height : 0);
}

void MainWindow::toggle_vessel_bar() {
  panel2_->setFixedWidth(items_["Menu_vessel_bar"]->isChecked() ? kPanel2ShownWidth : 0);
}

}  // namespace editor
