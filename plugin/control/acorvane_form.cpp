/*
 * Builds the control's form and ties it to a control bench and a courseware fetcher. The
 * constructor gives both a captioned message box service and builds the tool bar, the status label
 * and the bench image. It then connects the fetcher's status text to the label and its finished
 * downloads to bench_->load. Bench callbacks update the image and mirror the button states, and Qt
 * input and focus events are passed to the on_ callbacks set by the COM object. ActiveFormCreate
 * runs last in the constructor and ActiveFormDestroy first in the destructor, which then clears
 * every bench and fetcher callback that reaches the form.
 */
#include "plugin/control/acorvane_form.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "lab/ui/toolbar_glyphs.h"
#include "lab/ui/bench_menus.h"
#include "lab/ui/condenser_dialog.h"
#include "lab/ui/valve_dialog.h"
#include "lab/ui/bench_widget.h"
#include "platform/folders.h"
#include "player/small_dialogs.h"
#include "plugin/core/control_texts.h"

namespace plugin {

namespace {

constexpr int kPanelHeight = 33;
constexpr int kFormWidth = 693;
constexpr int kFormHeight = 479;

// An empty caption falls back to ACorvane for message box titles.
std::string own_caption(const std::string& caption) { return caption.empty() ? "ACorvane" : caption; }

}  // namespace

TACorvane::TACorvane()
    : QWidget(nullptr), messages_(services_.messages, [this] { return own_caption(caption_); }) {
  setObjectName("ACorvane");
  setFocusPolicy(Qt::StrongFocus);
  resize(kFormWidth, kFormHeight);
  // services_ is given this form as parent before its services are copied for the bench.
  services_.set_parent(this);
  platform::Services services = services_.services();
  // The bench gets the captioned boxes in place of the plain message service.
  services.messages = &messages_;
  bench_ = std::make_unique<ControlBench>(ControlSeams{services, &run_timer_});
  // The fetcher moves downloads on with http_timer_, reports through the captioned boxes and works
  // in the temp folder.
  fetcher_ = std::make_unique<CoursewareFetcher>(http_timer_, &messages_, platform::temp_folder());

  build_tool_bar();
  // The status label shows how the download goes (connected, bytes so far)
  // on the tool bar: a slow courseware file shows that it is coming.
  labelshow_ = new QLabel(this);
  labelshow_->setObjectName("Labelshow");
  QFont song(QString::fromUtf8("宋体"));
  song.setPixelSize(12);
  labelshow_->setFont(song);
  // 4000 pixels wide, so long status text runs on past the form's width instead of being clipped.
  labelshow_->setGeometry(298, 12, 4000, 16);
  build_bench();
  fetcher_->on_status = [this](const std::string& text) { labelshow_->setText(QString::fromStdString(text)); };
  // A finished download is loaded with the form's current size and an application path under the
  // Windows folder. The buttons are mirrored whether or not the load worked, and the load status
  // goes back to the fetcher.
  fetcher_->on_load = [this](const std::filesystem::path& document, int picture_set) {
    const auto app_path = platform::windows_folder() / "tovasksoft" / "corvane";
    const platform::Status loaded = bench_->load(document, picture_set, app_path, width(), height());
    mirror_buttons();
    return loaded;
  };
  mirror_buttons();
  // Called only once the bench, the fetcher and all widgets exist.
  ActiveFormCreate();
}

TACorvane::~TACorvane() {
  // Runs the destroy steps first, so on_destroy fires while the bench and the callbacks are still
  // whole; a call made before this one is not repeated.
  ActiveFormDestroy();
  // The widgets outlive the bench by a moment: nothing of it may reach them.
  lab::RunOnlyBench& b = bench_->run_only();
  image_->set_mouse(nullptr);
  b.on_bench_changed = nullptr;
  b.on_canvas_resized = nullptr;
  b.on_controls_changed = nullptr;
  b.on_popup = nullptr;
  b.on_cursor = nullptr;
  b.on_hints = nullptr;
  b.condenser_dialog = nullptr;
  fetcher_->on_status = nullptr;
  fetcher_->on_load = nullptr;
}

void TACorvane::ActiveFormCreate() { bench_->form_created(); }

void TACorvane::ActiveFormDestroy() {
  // destroyed_ makes this run once, whether it is called directly or by the destructor.
  if (destroyed_) return;
  destroyed_ = true;
  // Sounds stop before the bench is told, and on_destroy is raised last.
  services_.sound.stop_all();
  bench_->form_destroyed();
  if (on_destroy) on_destroy();
}

// The fetcher resolves the name against caption_, the page's address.
void TACorvane::set_file_name(const std::string& name) { fetcher_->set_file_name(caption_, name); }

QWidget* TACorvane::Image1() const { return image_; }

void TACorvane::build_tool_bar() {
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  // 4000 wide, so the panel spans any form width.
  panel->setGeometry(0, 0, 4000, kPanelHeight);
  struct Button {
    const char* name;
    std::string_view hint;
    const char* glyph;
    QRect geometry;
    std::function<void()> click;
  } const buttons[] = {
      {"SpeedButton19", text::kRunHint, "run", {8, 4, 21, 25}, [this] { bench_->run(); }},
      {"SpeedButton20", text::kStopHint, "stop", {32, 4, 21, 25}, [this] { bench_->stop(); }},
      {"SpeedButton21", text::kPauseHint, "pause", {56, 4, 21, 25}, [this] { bench_->pause(); }},
      {"SpeedButton28", text::kZoomInHint, "zoom_in", {86, 4, 25, 25}, [this] { bench_->zoom_in(); }},
      {"SpeedButton29", text::kZoomOutHint, "zoom_out", {111, 4, 25, 25}, [this] { bench_->zoom_out(); }},
  };
  // buttons_ is filled in array order, so indexes 0 to 4 match run_button() through
  // zoom_out_button().
  int i = 0;
  for (const Button& b : buttons) {
    auto* button = new QToolButton(panel);
    button->setObjectName(b.name);
    button->setToolTip(QString::fromUtf8(b.hint.data(), static_cast<int>(b.hint.size())));
    button->setIcon(lab::ui::toolbar_glyph(b.glyph, 18));
    button->setAutoRaise(true);
    button->setGeometry(b.geometry);
    connect(button, &QToolButton::clicked, this, b.click);
    buttons_[i++] = button;
  }
  // Pause is checkable so that mirror_buttons can show it held down through pause_down.
  pause_button()->setCheckable(true);
  auto* bevel = new QFrame(panel);
  bevel->setFrameShape(QFrame::VLine);
  bevel->setFrameShadow(QFrame::Raised);
  bevel->setGeometry(80, 2, 7, 27);
}

// Image1 on the form itself, the mouse to the bench's state machine, and
// PopupMenu1 from its model for the selection: the player's items without
// exit.
void TACorvane::build_bench() {
  lab::RunOnlyBench& b = bench_->run_only();
  image_ = new lab::ui::BenchWidget(b.bench(), this);
  // Placed just below the 33-pixel panel, at 685 by 419.
  image_->move(0, kPanelHeight);
  image_->resize(685, 419);
  // Disabled until mirror_buttons enables it from bench_enabled.
  image_->setEnabled(false);
  image_->set_mouse(&b.mouse());
  connect(image_, &lab::ui::BenchWidget::mouse_moved, this, [this] { bench_->bench_mouse_moved(); });
  menus_ = new lab::ui::BenchMenus(this, [&b] { return b.popup_model(); }, b.popup_commands());
  b.on_bench_changed = [this] { image_->update_boxes(bench_->run_only().changed_boxes()); };
  b.on_canvas_resized = [this](int w, int h) { image_->canvas_resized(w, h); };
  b.on_controls_changed = [this] { mirror_buttons(); };
  b.on_popup = [this, &b](lab::BenchMenu, int x, int y) {
    // A popup before any courseware is loaded is ignored. Otherwise PopupMenu1 is refilled from
    // the current model each time and shown at the click point, mapped to screen coordinates.
    if (!bench_->loaded()) return;
    lab::ui::BenchMenus::fill(*menus_->menu1(), b.popup_model(),
                              [&b](const std::string& name) { b.popup_commands().run(name); });
    menus_->popup(false, image_->mapToGlobal(QPoint(x, y)));
  };
  b.on_cursor = [this](lab::BenchCursor cursor) { image_->apply_cursor(cursor); };
  b.on_hints = [this](bool shown) { image_->set_hints_shown(shown); };
  b.condenser_dialog = [this](lab::Lab& lab, int index) { lab::ui::CondenserDialog::edit(lab, index, this); };
  // Only the property and about items get handlers here; unlike the player, no N4 exit command is
  // set.
  b.popup_commands().set("PopupMenu_property", [&b, this] { lab::ui::ValveDialog::edit_selection(b, this); });
  b.popup_commands().set("N17", [this] { show_about(); });
}

QMenu* TACorvane::PopupMenu1() const { return menus_->menu1(); }

void TACorvane::show_about() {
  player::AboutBox box(&services_.shell, this);
  // The player's box is reused; its Label1, found by object name, gets the control's own version
  // text.
  if (auto* version = box.findChild<QLabel*>("Label1"))
    version->setText(QString::fromUtf8(text::kAboutVersion.data(), static_cast<int>(text::kAboutVersion.size())));
  box.exec();
}

void TACorvane::mirror_buttons() {
  // Each of the five buttons follows one enabling flag, and the pause button's checked state
  // follows pause_down.
  const lab::BenchControls& b = bench_->buttons();
  run_button()->setEnabled(b.run.run_button);
  stop_button()->setEnabled(b.run.stop_button);
  pause_button()->setEnabled(b.run.pause_button);
  pause_button()->setChecked(b.run.pause_down);
  zoom_in_button()->setEnabled(b.zoom_in);
  zoom_out_button()->setEnabled(b.zoom_out);
  image_->setEnabled(b.bench_enabled);
  image_->set_hints_shown(b.run.canvas_hints);
}

void TACorvane::mousePressEvent(QMouseEvent* event) {
  // Only a left press raises on_click; the base handler still runs.
  if (event->button() == Qt::LeftButton && on_click) on_click();
  QWidget::mousePressEvent(event);
}

void TACorvane::mouseDoubleClickEvent(QMouseEvent* event) {
  if (on_dbl_click) on_dbl_click();
  QWidget::mouseDoubleClickEvent(event);
}

void TACorvane::paintEvent(QPaintEvent* event) {
  // The form paints first, then on_paint tells the sinks.
  QWidget::paintEvent(event);
  if (on_paint) on_paint();
}

void TACorvane::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Only a single character below 0x100 goes to the sinks, e.g. 'a' (0x61); keys with no text, or
  // with a character at U+0100 or above, go straight to the base handler. If the sinks return 0,
  // the key is swallowed; any other value lets the original event carry on.
  if (text.size() == 1 && text[0].unicode() < 0x100 && on_key_press) {
    const char key = on_key_press(static_cast<char>(text[0].unicode()));
    if (key == 0) return;
  }
  QWidget::keyPressEvent(event);
}

void TACorvane::focusInEvent(QFocusEvent* event) {
  // Focus in and focus out raise on_activate and on_deactivate before the base handlers run.
  if (on_activate) on_activate();
  QWidget::focusInEvent(event);
}

void TACorvane::focusOutEvent(QFocusEvent* event) {
  if (on_deactivate) on_deactivate();
  QWidget::focusOutEvent(event);
}

}  // namespace plugin
