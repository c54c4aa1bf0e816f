/*
 * Builds the main window and links it to MainController. The controller holds the program's state;
 * this class turns Qt input into controller calls and shows the controller's state. Every handler
 * goes through run, which calls the controller and then sync. sync copies the board's enabled,
 * down and visible flags onto the actions and widgets recorded by name, and also sets the caption,
 * status text, style list, rotation bar and cursor. The controller calls back through the
 * MainWindowPort methods to render, pick, open dialogs, print and report progress.
 */
#include "tform1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <QVBoxLayout>

#include "about_form.h"
#include "environment_form.h"
#include "halogen_picker_form.h"
#include "library_picker_form.h"
#include "molecule/app/app_texts.h"
#include "molecule/app/command_table.h"
#include "molecule/export/view_print.h"
#include "molecule/scene/model_style.h"
#include "molecule/scene/scene_qfont.h"
#include "molecule/scene/scene_view.h"
#include "precision_form.h"
#include "platform/canvas/qt_bridge.h"
#include "progress_form.h"
#include "save_file_form.h"
#include "windows_colour.h"

namespace molecule {
namespace {

// Converts a UTF-8 view by its length, with no terminating null needed.
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The view keys as virtual-key codes; 0 for keys the view does not take.
int view_key_code(int qt_key) {
  switch (qt_key) {
    case Qt::Key_A: return view_key::a;
    case Qt::Key_S: return view_key::s;
    case Qt::Key_Space: return view_key::space;
    case Qt::Key_Left: return view_key::left;
    case Qt::Key_Up: return view_key::up;
    case Qt::Key_Right: return view_key::right;
    case Qt::Key_Down: return view_key::down;
    default: return 0;
  }
}

// Any button other than left or right, extra mouse buttons included, counts as middle.
MouseButton mouse_button(Qt::MouseButton button) {
  if (button == Qt::RightButton) return MouseButton::right;
  if (button == Qt::LeftButton) return MouseButton::left;
  return MouseButton::middle;
}

}  // namespace

TForm1::TForm1(std::filesystem::path program_folder) : files_(program_folder) {
  setObjectName("Form1");
  setWindowTitle(q(kCaptionStart));
  services_.set_parent(this);
  progress_ = new TForm7(this);
  // The controller is created before any widget, because every handler and sync read controller_.
  controller_ = std::make_unique<MainController>(*this, services_.services(), timer1_, timer2_,
                                                 MainController::folders_for(program_folder), 800, 600);

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  control_bar_ = new QWidget(central);
  control_bar_->setObjectName("ControlBar1");
  template_bar_ = new QWidget(central);
  template_bar_->setObjectName("CoolBar2");
  build_tool_bars(control_bar_, template_bar_);
  column->addWidget(control_bar_);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(template_bar_);
  // The window filters the view's events, so mouse, wheel and resize input reach the controller
  // through view_event.
  view_ = new SceneView(central, &services_.messages);
  view_->setObjectName("SceneView");
  view_->setMouseTracking(true);
  view_->installEventFilter(this);
  row->addWidget(view_, 1);
  // The bond-rotation bar lies over the view's right edge: taking room in
  // the layout would resize the view when it shows, and the rebuild that
  // follows a resize forgets which atoms the bar turns.
  rotation_bar_ = new QScrollBar(Qt::Vertical, view_);
  rotation_bar_->setObjectName("ScrollBar1");
  rotation_bar_->setRange(0, 360);
  rotation_bar_->hide();
  rotation_bar_->setEnabled(false);
  connect(rotation_bar_, &QScrollBar::valueChanged, this,
          [this](int v) { run([&] { controller_->ScrollBar1Change(v); }); });
  column->addLayout(row, 1);
  key_box_ = new QLineEdit(central);
  key_box_->setObjectName("Edit1");
  key_box_->setGeometry(-200, -200, 20, 20);  // outside the visible area: it only holds the focus
  key_box_->setReadOnly(true);
  // Filtered so view keys reach the controller and the key box cannot take shortcuts for itself.
  key_box_->installEventFilter(this);
  setCentralWidget(central);

  statusBar()->setObjectName("StatusBar1");
  auto* panel0 = new QLabel(statusBar());
  panel0->setMinimumWidth(120);
  panel1_ = new QLabel(statusBar());
  panel1_->setObjectName("StatusPanel1");
  statusBar()->addWidget(panel0);
  statusBar()->addWidget(panel1_, 1);
  build_menus();

  environment_form_ = new TForm2(this, files_.path("myres/chem.bmp"));
  // The environment dialog model learns whether the preview picture loaded and gets the message
  // service.
  controller_->environment_dialog().form_create(environment_form_->picture_loaded(), &services_.messages);
  save_form_ = new TSaveFileForm(this, files_);
  about_ = new TAbout(this, files_);
  picker_form_ = new TForm8(this);
  // The picker's index 0 to 3 picks the matching halogen command from kCommands. After that
  // command runs, the controller is told the picker closed, and run then syncs the controls.
  halogen_form_ = new TForm6(this, files_, [this](int k) {
    static constexpr void (MainController::*kCommands[4])() = {
        &MainController::N84Click, &MainController::N85Click, &MainController::N86Click, &MainController::N87Click};
    run([&] {
      (controller_.get()->*kCommands[k])();
      controller_->halogen_picker_closed();
    });
  });
  precision_form_ = new TForm9(this);

  // The view draws nothing until it has the controller's scene.
  view_->set_scene(&controller_->scene().scene);
  resize(1000, 720);
  // The widgets match the board before the window first shows.
  sync();
  request_idle();  // the first idle moment renders and sets the enabling
}

TForm1::~TForm1() {
  // The view releases what the scene keeps inside its drawing context, so
  // it goes while the scene still exists.
  delete view_;
  // With view_ null, render, pick, device, capture_view and the event filter no longer reach the
  // deleted view during the rest of destruction.
  view_ = nullptr;
}

// --- Building the window ---------------------------------------------------------

void TForm1::build_menus() {
  menuBar()->setObjectName("MainMenu1");
  // Each item whose parent is MainMenu1 becomes a menu in the bar, which build_menu then fills
  // from the same list. The popup is built from its own list.
  for (const MenuItemSpec& item : main_menu_items()) {
    if (item.parent != "MainMenu1") continue;
    QMenu* menu = menuBar()->addMenu(q(item.caption));
    menu->setObjectName(q(item.name));
    menu->menuAction()->setObjectName(q(item.name));
    // A name can collect several actions, and sync updates all of them.
    actions_[std::string(item.name)].push_back(menu->menuAction());
    build_menu(main_menu_items(), item.name, menu);
  }
  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenu1");
  build_menu(popup_menu_items(), "PopupMenu1", popup_);
}

// For each menu this walks the whole flat list and takes, in list order, the items whose parent is
// the menu's name. A submenu recurses with its own name, so the parent links must not form a
// cycle.
QMenu* TForm1::build_menu(std::span<const MenuItemSpec> items, std::string_view parent, QMenu* menu) {
  for (const MenuItemSpec& item : items) {
    if (item.parent != parent) continue;
    // The separator flag puts a line before the item.
    if (item.flags & item_flag::separator) menu->addSeparator();
    QAction* action = nullptr;
    if (item.flags & item_flag::submenu) {
      QMenu* sub = menu->addMenu(q(item.caption));
      sub->setObjectName(q(item.name));
      action = sub->menuAction();
      build_menu(items, item.name, sub);
    } else {
      action = menu->addAction(q(item.caption));
      if (!item.shortcut.empty()) action->setShortcut(QKeySequence(q(item.shortcut)));
      // Items flagged ticked are checkable, and so is every item under N74; sync sets their
      // checked state from the board's down flag.
      const bool tick = (item.flags & item_flag::ticked) != 0 || item.parent == "N74";
      action->setCheckable(tick);
      const std::string name(item.name);
      // The lambda holds its own copy of the name, so it does not depend on the spec table's
      // storage.
      connect(action, &QAction::triggered, this, [this, name] { run([&] { controller_->choose_item(name); }); });
    }
    action->setObjectName(q(item.name));
    // Menus in the bar keep their shortcuts working while the bar is hidden.
    addAction(action);
    actions_[std::string(item.name)].push_back(action);
  }
  return menu;
}

// Records the button in widgets_ under its name, so sync can enable it and press it. A spec with a
// caption gets bold 29-pixel Times New Roman text. Any other spec gets its named icon at
// icon_size.
QToolButton* TForm1::make_button(const ToolButtonSpec& spec, QWidget* parent, int icon_size) {
  auto* button = new QToolButton(parent);
  button->setObjectName(q(spec.name));
  button->setToolTip(q(spec.hint));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  // A button acting on the press comes up again at once: Qt must not toggle it on the release.
  button->setCheckable(spec.group != 0 && (spec.flags & item_flag::on_press) == 0);
  if (!spec.caption.empty()) {
    button->setText(q(spec.caption));
    QFont font("Times New Roman");
    font.setBold(true);
    font.setPixelSize(29);
    button->setFont(font);
  } else {
    button->setIcon(files_.icon(spec.icon));
    button->setIconSize(QSize(icon_size, icon_size));
  }
  const std::string name(spec.name);
  // on_press buttons fire on the mouse press; all others fire on the click after release.
  if (spec.flags & item_flag::on_press) {
    connect(button, &QToolButton::pressed, this, [this, name] { run([&] { controller_->click_button(name); }); });
  } else {
    connect(button, &QToolButton::clicked, this, [this, name] { run([&] { controller_->click_button(name); }); });
  }
  widgets_[name] = button;
  return button;
}

// Puts the four tool bars left to right in the listed order, with a stretch after them. Buttons
// for CoolBar2 are placed by hand in the fixed 46-wide column, 2 pixels below their spec's top.
void TForm1::build_tool_bars(QWidget* control_bar, QWidget* template_bar) {
  auto* bars = new QHBoxLayout(control_bar);
  bars->setContentsMargins(2, 0, 2, 0);
  bars->setSpacing(6);
  std::map<std::string_view, QToolBar*> by_name;
  for (const char* name : {"ToolBar2", "ToolBar1", "ToolBar3", "ToolBar4"}) {
    auto* bar = new QToolBar(control_bar);
    bar->setObjectName(name);
    bar->setIconSize(QSize(24, 24));
    bars->addWidget(bar);
    by_name[name] = bar;
  }
  bars->addStretch(1);
  template_bar->setFixedWidth(46);
  template_bar->setAutoFillBackground(true);
  QPalette palette = template_bar->palette();
  const QPixmap background = files_.picture("myres/coolbar.png");
  // If the background picture is missing, the bar keeps its default window brush.
  if (!background.isNull()) palette.setBrush(QPalette::Window, QBrush(background));
  template_bar->setPalette(palette);
  for (const ToolButtonSpec& spec : tool_buttons()) {
    if (spec.bar == "CoolBar2") {
      QToolButton* button = make_button(spec, template_bar, 32);
      button->setGeometry(3, spec.top + 2, 40, 40);
      continue;
    }
    QToolBar* bar = by_name[spec.bar];
    if (spec.name == "SpeedButton1") {  // the style list stands before the select button
      style_list_ = new QComboBox(bar);
      style_list_->setObjectName("ComboBox1");
      style_list_->setFocusPolicy(Qt::NoFocus);  // the view keys stay with the key box
      for (std::string_view item : kStyleListItems) style_list_->addItem(q(item));
      // activated fires only on user choices, so sync setting the index never calls
      // ComboBox1Change.
      connect(style_list_, &QComboBox::activated, this,
              [this](int index) { run([&] { controller_->ComboBox1Change(index); }); });
      bar->addWidget(style_list_);
    }
    bar->addWidget(make_button(spec, bar, 24));
    if (spec.name == "SpeedButton14") {
      angle_label_ = new QLabel(QString(), bar);
      angle_label_->setObjectName("Label3");
      // The label keeps its room while no bond turns (it is only blank), so
      // the buttons after it never move when the angle appears.
      angle_label_->setFixedWidth(std::max(48, angle_label_->fontMetrics().horizontalAdvance("-360.0°") + 8));
      bar->addWidget(angle_label_);
    }
  }
  // The two bars are listed so sync can show or hide them from the board's visible flag.
  widgets_["ControlBar1"] = control_bar;
  widgets_["CoolBar2"] = template_bar;
}

// --- Showing the logic's state ---------------------------------------------------------

template <class F>
void TForm1::run(F&& call) {
  // Each controller call made through run is followed by sync, so the widgets show the board as it
  // stands after the call.
  call();
  sync();
}

void TForm1::sync() {
  // Only names the board lists are touched, and a name may match menu actions, a widget or both.
  // The two bars get only visibility. Every other widget gets enabled and, if it is a checkable
  // tool button, its down state.
  const ControlBoard& board = controller_->board();
  for (const std::string& name : board.names()) {
    if (auto it = actions_.find(name); it != actions_.end()) {
      for (QAction* action : it->second) {
        action->setEnabled(board.enabled(name));
        if (action->isCheckable()) action->setChecked(board.down(name));
      }
    }
    if (auto it = widgets_.find(name); it != widgets_.end()) {
      QWidget* widget = it->second;
      if (widget == control_bar_ || widget == template_bar_) {
        widget->setVisible(board.visible(name));
        continue;
      }
      widget->setEnabled(board.enabled(name));
      if (auto* button = qobject_cast<QToolButton*>(widget); button != nullptr && button->isCheckable())
        button->setChecked(board.down(name));
    }
  }
  setWindowTitle(QString::fromStdString(controller_->caption()));
  panel1_->setText(QString::fromStdString(controller_->status_text()));
  if (style_list_ != nullptr && style_list_->currentIndex() != controller_->style_index()) {
    // Blocked so the programmatic index change sends no signals.
    QSignalBlocker block(style_list_);
    style_list_->setCurrentIndex(controller_->style_index());
  }
  const BondRotationControls& rotation = controller_->rotation_controls();
  {
    // Blocked so setting the position from the board does not call ScrollBar1Change and feed the
    // same value back into the controller.
    QSignalBlocker block(rotation_bar_);
    rotation_bar_->setValue(rotation.bar_position);
  }
  rotation_bar_->setVisible(rotation.bar_visible);
  rotation_bar_->setEnabled(rotation.bar_enabled);
  angle_label_->setText(rotation.angle_text_visible ? QString::fromStdString(rotation.angle_text) : QString());
  // There is no default case: any value outside these four leaves the view's cursor as it was.
  switch (controller_->state().cursor) {
    case ScreenCursor::arrow: view_->setCursor(Qt::ArrowCursor); break;
    case ScreenCursor::flat: view_->setCursor(flat_cursor_); break;
    case ScreenCursor::hold: view_->setCursor(hold_cursor_); break;
    case ScreenCursor::hand: view_->setCursor(Qt::PointingHandCursor); break;
  }
}

// --- MainWindowPort -----------------------------------------------------------------

void TForm1::request_idle() {
  // Several requests made before the timer fires collapse into one idle call.
  if (idle_pending_) return;
  idle_pending_ = true;
  // A zero-delay single shot runs once control returns to the event loop.
  QTimer::singleShot(0, this, [this] { idle(); });
}

void TForm1::idle() {
  // The flag is cleared first, so idle work that asks for another idle schedules a new one.
  idle_pending_ = false;
  controller_->application_idle();
  sync();
}

void TForm1::render() {
  if (view_ != nullptr) view_->update();
}

void TForm1::pick(int x, int y) {
  if (view_ != nullptr) view_->pick(x, y);
}

int TForm1::device(double logical) const {
  // Turns logical widget coordinates into device pixels. At ratio 1.5, 100 becomes 150; the cast
  // truncates, so 100.5 gives 150.75 and then 150.
  return static_cast<int>(logical * (view_ != nullptr ? view_->devicePixelRatioF() : 1.0));
}

void TForm1::show_popup(int x, int y) {
  // Reverses device: the controller's device-pixel point is divided back to logical coordinates
  // before mapping to the screen, so at ratio 2, x 300 maps to 150.
  const double ratio = view_->devicePixelRatioF();
  popup_->exec(view_->mapToGlobal(QPoint(static_cast<int>(x / ratio), static_cast<int>(y / ratio))));
}

// Counts nested busy periods so that each true is matched by one false. A false with no period
// open is ignored, which keeps Qt's override cursor stack balanced.
void TForm1::set_busy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++busy_depth_;
  } else if (busy_depth_ > 0) {
    QApplication::restoreOverrideCursor();
    --busy_depth_;
  }
}

void TForm1::focus_key_box() { key_box_->setFocus(); }

SaveAnswer TForm1::show_save_prompt() { return save_form_->ask(); }

void TForm1::show_library_picker(LibraryPicker& picker) { picker_form_->run(picker); }

// Beside the halogen button, right of the building tool bar.
void TForm1::show_halogen_picker() {
  QWidget* button = widgets_["SpeedButton24"];
  const QPoint bar_right = template_bar_->mapToGlobal(QPoint(template_bar_->width(), 0));
  const QPoint button_top = button->mapToGlobal(QPoint(0, 0));
  // The picker's left edge lies 3 pixels right of the template bar's right edge and its top lines
  // up with the halogen button's top, both in screen coordinates.
  halogen_form_->show_at(QPoint(bar_right.x() + 3, button_top.y()));
}

void TForm1::show_about() { about_->exec(); }

void TForm1::show_environment_dialog(EnvironmentDialogModel& dialog) { environment_form_->run(dialog); }

void TForm1::show_precision_dialog(PrecisionDialogModel& dialog) { precision_form_->run(dialog); }

std::optional<SceneFont> TForm1::choose_font(const SceneFont& current) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, to_qfont(current), this, "字体",
                                          QFontDialog::ScalableFonts);
  // Cancelling the font dialog returns nothing and skips the colour dialog.
  if (!ok) return std::nullopt;
  // The colour goes with the font.
  const QColor initial = from_windows_colour(current.colour);
  const QColor colour = QColorDialog::getColor(initial, this, "字体颜色");
  // Cancelling the colour dialog gives an invalid colour, and the current colour is then kept.
  return scene_font_from(font, to_windows_colour(colour.isValid() ? colour : initial));
}

std::optional<platform::Bitmap> TForm1::capture_view() {
  // The view's own framebuffer: exactly the 3-D view area, whatever frame,
  // bars or other windows lie around or over it.
  if (view_ == nullptr) return std::nullopt;
  const QImage image = view_->grabFramebuffer();
  if (image.isNull()) return std::nullopt;
  return platform::from_qimage(image);
}

QPrinter& TForm1::printer() {
  // Made on first use and kept, so page setup and printer choices carry over to later prints.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void TForm1::show_printer_setup() {
  QPageSetupDialog dialog(&printer(), this);
  dialog.exec();
}

bool TForm1::choose_printer() {
  QPrintDialog dialog(&printer(), this);
  // True only when the print dialog is accepted.
  return dialog.exec() == QDialog::Accepted;
}

bool TForm1::print_picture(const platform::Bitmap& picture) {
  return print_view(printer(), platform::to_qimage(picture));
}

ProgressDisplay* TForm1::progress_display() { return &progress_->display(); }

void TForm1::set_progress_text(const std::string& text) { progress_->set_text(QString::fromStdString(text)); }

// --- Events -------------------------------------------------------------------------

void TForm1::form_show(const std::string& command_line) {
  // The cursors load before FormShow, because the sync after it may set them on the view.
  flat_cursor_ = files_.flat_cursor();
  hold_cursor_ = files_.hold_cursor();
  run([&] { controller_->FormShow(command_line); });
  // Focus goes to the off-screen key box, so view keys arrive through the event filter.
  key_box_->setFocus();
}

bool TForm1::key_event(QKeyEvent* event) {
  const int code = view_key_code(event->key());
  // Only the seven view keys go to the controller, and only when Ctrl and Alt are up; Shift is
  // allowed. Anything else returns false, so normal handling, shortcuts included, goes on.
  if (code == 0 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  run([&] { controller_->FormKeyDown(code); });
  return true;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // Keys that reach the window while the key box lacks focus take the same path.
  if (!key_event(event)) QMainWindow::keyPressEvent(event);
}

bool TForm1::view_event(QEvent* event) {
  switch (event->type()) {
    // Every mouse press, move and release is consumed, and its position reaches the controller in
    // device pixels.
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      const MouseButton button = mouse_button(e->button());
      const int x = device(e->position().x()), y = device(e->position().y());
      run([&] { controller_->FormMouseDown(button, x, y); });
      return true;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      const int x = device(e->position().x()), y = device(e->position().y());
      run([&] { controller_->FormMouseMove(x, y); });
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      const MouseButton button = mouse_button(e->button());
      const int x = device(e->position().x()), y = device(e->position().y());
      run([&] { controller_->FormMouseUp(button, x, y); });
      return true;
    }
    case QEvent::Wheel: {
      const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
      // Only the vertical angle counts, and each event gives at most one step whatever its size. A
      // purely horizontal scroll, with delta 0, is consumed with no call.
      if (delta > 0) run([&] { controller_->FormMouseWheelUp(); });
      if (delta < 0) run([&] { controller_->FormMouseWheelDown(); });
      return true;
    }
    case QEvent::Resize: {
      const QSize size = static_cast<QResizeEvent*>(event)->size();
      if (rotation_bar_ != nullptr) {
        const int bar_width = rotation_bar_->sizeHint().width();
        // Keeps the rotation bar flush with the view's right edge at its preferred width, over the
        // full height.
        rotation_bar_->setGeometry(size.width() - bar_width, 0, bar_width, size.height());
      }
      // The controller gets the new size in device pixels.
      run([&] { controller_->FormResize(device(size.width()), device(size.height())); });
      return false;  // the view resizes its own drawing surface too
    }
    default:
      return false;
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Events the view handler does not consume go on to the base filter.
  if (watched == view_ && view_ != nullptr) return view_event(event) || QMainWindow::eventFilter(watched, event);
  if (watched == key_box_ && event->type() == QEvent::KeyPress && key_event(static_cast<QKeyEvent*>(event)))
    return true;
  // The key box only holds the focus: its own editing keys (Ctrl+E, Ctrl+H
  // and the like) must not take the menu shortcuts away.
  if (watched == key_box_ && event->type() == QEvent::ShortcutOverride) return true;
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // FormClose decides. A false answer keeps the window open and resyncs the controls with whatever
  // state the controller left.
  if (!controller_->FormClose()) {
    event->ignore();
    sync();
    return;
  }
  event->accept();
}

}  // namespace molecule
