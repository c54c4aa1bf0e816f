/*
 * Builds the player's window around a run-only bench and routes everything through it. Toolbar
 * buttons and pop-up commands call the bench, and the bench calls back through on_bench_changed,
 * on_canvas_resized and on_controls_changed to repaint the image and mirror the button states. The
 * constructor builds the toolbar, the bench view and the mouse wiring before the first
 * sync_controls, because that call reads buttons_ and image_. The start sequence waits until the
 * scroll box is shown. It makes the data folder, starts the player there and emits start_finished,
 * then closes the window if the outcome is quit.
 */
#include "player/player_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "lab/ui/toolbar_glyphs.h"
#include "lab/ui/bench_menus.h"
#include "lab/ui/bench_scroll_box.h"
#include "lab/ui/bench_widget.h"
#include "lab/ui/condenser_dialog.h"
#include "lab/ui/font_labels.h"
#include "lab/ui/main_form.h"
#include "lab/ui/valve_dialog.h"
#include "player/player_texts.h"
#include "player/small_dialogs.h"

namespace player {
namespace {

constexpr int kPanel1Height = 33;

}  // namespace

PlayerWindow::PlayerWindow(platform::Services services, std::filesystem::path executable,
                           std::filesystem::path windows_folder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      services_(services),
      executable_(std::move(executable)),
      windows_folder_(std::move(windows_folder)) {
  lab::ui::dress_main_form(*this, text::kMainCaption);
  // 727 by 477 is the size the window keeps until show_at_start, and after it when there is no
  // primary screen.
  resize(727, 477);

  // The run-only seams give the bench the platform services and timer_ for its run ticks.
  bench_ = std::make_unique<lab::RunOnlyBench>(lab::SessionSeams::run_only(services_, &timer_));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  // kPanel1Height (33) fixes the strip above the bench; the layout gives all remaining height to
  // the scroll box through stretch 1 below.
  panel->setFixedHeight(kPanel1Height);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  column->addWidget(panel);
  // sync_controls finds the buttons in buttons_, so they must exist before the first call at the
  // end of the constructor.
  build_toolbar(panel);
  build_bench();
  column->addWidget(scroll_, 1);
  build_hidden_labels();
  wire_bench_mouse();

  // These callbacks reach image_, so they are set only after build_bench has made it.
  bench_->on_bench_changed = [this] { image_->update_boxes(bench_->changed_boxes()); };
  bench_->on_canvas_resized = [this](int w, int h) { image_->canvas_resized(w, h); };
  bench_->on_controls_changed = [this] { sync_controls(); };
  // Brings the buttons and the image into line with the bench's state before anything runs.
  sync_controls();
}

PlayerWindow::~PlayerWindow() {
  // bench_ is a member and is destroyed before QWidget deletes the child widgets, so the scroll
  // box is detached and the image stops pointing at the bench's mouse state first.
  scroll_->detach();
  image_->set_mouse(nullptr);
  bench_->release_window();
}

QMenu* PlayerWindow::popup_menu() const { return menus_->menu1(); }

// Finds a toolbar button by its object name, such as SpeedButton19; an unknown name gives nullptr.
QWidget* PlayerWindow::button(const std::string& name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

void PlayerWindow::show_at_start() {
  // With no primary screen, the window is shown at its constructed size.
  if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
  show();
}

// ---- Layout -----------------------------------------------------------------------

void PlayerWindow::build_toolbar(QWidget* panel) {
  struct Button {
    const char* name;
    const char* role;
    const char* hint;  // "" shows none
    QRect geometry;
    std::function<void()> run;
  };
  lab::RunOnlyBench& b = *bench_;
  // Each entry gives the object name, glyph role, tooltip and place on the 33-pixel panel; the run
  // lambdas hold the bench by reference, and the bench lives as long as the window.
  const Button buttons[] = {
      {"SpeedButton19", "run", "运行", {8, 4, 21, 25}, [&b] { b.run(); }},
      {"SpeedButton20", "stop", "停止", {32, 4, 21, 25}, [&b] { b.stop(); }},
      {"SpeedButton21", "pause", "暂停", {56, 4, 21, 25}, [&b] { b.pause(); }},
      {"SpeedButton28", "zoom_in", "放大", {94, 4, 25, 25}, [&b] { b.zoom_in(); }},
      {"SpeedButton29", "zoom_out", "缩小", {119, 4, 25, 25}, [&b] { b.zoom_out(); }},
      {"SpeedButton1", "exit", "", {160, 4, 25, 25}, [this] { close(); }},
  };
  for (const Button& entry : buttons) {
    auto* button = new QToolButton(panel);
    button->setObjectName(entry.name);
    button->setIcon(lab::ui::toolbar_glyph(entry.role, 18));
    button->setAutoRaise(true);
    button->setGeometry(entry.geometry);
    if (*entry.hint) button->setToolTip(QString::fromUtf8(entry.hint));
    // The slot copies run out of the entry, because the buttons array is local and is gone once
    // this function returns.
    connect(button, &QToolButton::clicked, this, [run = entry.run] { run(); });
    // Keyed by object name, so set_enabled and button() can find the button again.
    buttons_[entry.name] = button;
  }
  // Two sunken separators: one after the run group at x 88, one before the exit button at x 152.
  for (auto [name, x] : {std::pair{"Bevel2", 88}, std::pair{"Bevel3", 152}}) {
    auto* bevel = new QFrame(panel);
    bevel->setObjectName(name);
    bevel->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    bevel->setGeometry(x, 2, 7, 27);
  }
}

void PlayerWindow::build_bench() {
  // The image is made without a parent and handed to the scroll box, which shows it in its
  // viewport.
  image_ = new lab::ui::BenchWidget(bench_->bench());
  scroll_ = new lab::ui::BenchScrollBox(*bench_, image_, lab::ui::BenchScrollBox::View::viewport, this);
  // The start sequence is given to the scroll box to run once it is shown, rather than here in the
  // constructor.
  scroll_->start_when_shown([this] { start_up(); });
}

// Hidden labels whose fonts name the bench's default fonts.
void PlayerWindow::build_hidden_labels() {
  lab::ui::add_bench_font_labels(this);
}

// The mouse goes to the bench's state machine; a right click opens
// PopupMenu1, built from its model for the selection.
void PlayerWindow::wire_bench_mouse() {
  lab::RunOnlyBench& b = *bench_;
  // The image feeds its mouse events to the bench's mouse state; the destructor clears this
  // pointer again.
  image_->set_mouse(&b.mouse());
  // The menus read the bench's popup model on demand and run its named popup commands.
  menus_ = new lab::ui::BenchMenus(this, [&b] { return b.popup_model(); }, b.popup_commands());
  // The bench reports a popup in image coordinates; the menu kind is ignored, and PopupMenu1 opens
  // at that point mapped to the screen.
  b.on_popup = [this](lab::BenchMenu, int x, int y) { menus_->popup(false, image_->mapToGlobal(QPoint(x, y))); };
  b.on_cursor = [this](lab::BenchCursor cursor) { image_->apply_cursor(cursor); };
  b.on_hints = [this](bool shown) { image_->set_hints_shown(shown); };
  b.condenser_dialog = [this](lab::Lab& lab, int index) { lab::ui::CondenserDialog::edit(lab, index, this); };
  // Named popup items are bound to window actions: the property item opens the valve dialog for
  // the selection, N17 opens the about box and N4 closes the window.
  b.popup_commands().set("PopupMenu_property", [this] { lab::ui::ValveDialog::edit_selection(*bench_, this); });
  b.popup_commands().set("N17", [this] { about(); });
  b.popup_commands().set("N4", [this] { close(); });
}

// ---- Controls -------------------------------------------------------------------

void PlayerWindow::set_enabled(const char* name, bool enabled) {
  // Names with no button are ignored.
  if (auto it = buttons_.find(name); it != buttons_.end()) it->second->setEnabled(enabled);
}

void PlayerWindow::sync_controls() {
  // Each toolbar button except exit follows one flag of the bench's controls; the image's enabling
  // follows bench_enabled, and its hints follow the run's canvas_hints.
  const lab::BenchControls& c = bench_->controls();
  // The menu items take their state from the model when the menu opens.
  set_enabled("SpeedButton19", c.run.run_button);
  set_enabled("SpeedButton20", c.run.stop_button);
  set_enabled("SpeedButton21", c.run.pause_button);
  set_enabled("SpeedButton28", c.zoom_in);
  set_enabled("SpeedButton29", c.zoom_out);
  image_->setEnabled(c.bench_enabled);
  image_->set_hints_shown(c.run.canvas_hints);
}

void PlayerWindow::prepare_popup() {
  lab::RunOnlyBench& b = *bench_;
  // Rebuilds PopupMenu1 from the current model; clicking an item runs the bench command of the
  // same name.
  lab::ui::BenchMenus::fill(*menus_->menu1(), b.popup_model(),
                            [&b](const std::string& name) { b.popup_commands().run(name); });
}

// ---- Events -----------------------------------------------------------------------

QScrollArea* PlayerWindow::scroll_box() { return scroll_; }

bool PlayerWindow::started() const { return scroll_->started(); }

void PlayerWindow::start_up() {
  // The outcome is stored before the signal goes out, so a listener can read it through
  // start_outcome().
  outcome_ = start_in_own_folder();
  Q_EMIT start_finished();
  // Quit closes the window only after start_finished has been emitted.
  if (outcome_ == lab::PlayerStart::quit) close();
}

lab::PlayerStart PlayerWindow::start_in_own_folder() {
  // The folder is made under windows_folder_. On failure, the error text is appended to
  // kCannotPrepareFolder and shown if a message service is present, and the start ends as quit
  // without touching the bench.
  auto folder = lab::make_player_data_folder(windows_folder_);
  if (!folder) {
    if (services_.messages)
      services_.messages->show(std::string(lab::kCannotPrepareFolder) + folder.error(), "", platform::Buttons::Ok);
    return lab::PlayerStart::quit;
  }
  // Kept in data_folder_ so that data_folder() can report it for as long as the window lives.
  data_folder_.emplace(std::move(*folder));
  // The player starts on the bench with the executable and the new folder's path.
  return lab::start_player(*bench_, executable_, data_folder_->path());
}

// Closing never asks; a running experiment stops first.
void PlayerWindow::closeEvent(QCloseEvent* event) {
  // The bench is closed before the event is accepted, so the close always goes through.
  bench_->close();
  event->accept();
}

// ---- Dialogs ------------------------------------------------------------------------

void PlayerWindow::about() {
  // The box runs modally; its address line opens through the shell service.
  AboutBox box(services_.shell, this);
  box.exec();
}

}  // namespace player
