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

#include "platform/folders.h"
#include "plugin/control/bench_image.h"
#include "plugin/core/control_texts.h"

namespace plugin {

namespace {

constexpr int kPanelHeight = 33;
constexpr int kFormWidth = 693;
constexpr int kFormHeight = 479;

enum class Glyph { run, stop, pause, zoom_in, zoom_out };

// The tool bar pictures, drawn here.
QIcon glyph_icon(Glyph glyph) {
  QPixmap pixmap(18, 18);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (glyph) {
    case Glyph::run: {
      QPainterPath path;
      path.moveTo(4, 2);
      path.lineTo(15, 9);
      path.lineTo(4, 16);
      path.closeSubpath();
      p.fillPath(path, QColor(0, 150, 0));
      break;
    }
    case Glyph::stop:
      p.fillRect(QRect(4, 4, 10, 10), QColor(200, 0, 0));
      break;
    case Glyph::pause:
      p.fillRect(QRect(4, 3, 4, 12), QColor(0, 0, 160));
      p.fillRect(QRect(10, 3, 4, 12), QColor(0, 0, 160));
      break;
    case Glyph::zoom_in:
    case Glyph::zoom_out:
      p.setPen(QPen(Qt::black, 2));
      p.drawEllipse(QRect(2, 2, 10, 10));
      p.drawLine(11, 11, 16, 16);
      p.drawLine(4, 7, 10, 7);
      if (glyph == Glyph::zoom_in) p.drawLine(7, 4, 7, 10);
      break;
  }
  return QIcon(pixmap);
}

}  // namespace

TACorvane::TACorvane() : QWidget(nullptr) {
  setObjectName("ACorvane");
  setFocusPolicy(Qt::StrongFocus);
  resize(kFormWidth, kFormHeight);
  services_.set_parent(this);
  bench_ = std::make_unique<ControlBench>(ControlSeams{services_.services(), &run_timer_});
  fetcher_ = std::make_unique<CoursewareFetcher>(http_timer_, &services_.messages, platform::temp_folder());

  build_tool_bar();
  labelshow_ = new QLabel(this);
  labelshow_->setObjectName("Labelshow");
  labelshow_->move(298, 12);
  labelshow_->hide();
  image_ = new BenchImage(bench_->bench(), this);
  image_->setObjectName("Image1");
  image_->move(0, kPanelHeight);
  image_->resize(685, 419);
  image_->setEnabled(false);
  build_popup();

  bench_->run_only().on_bench_changed = [this] { image_->bench_changed(); };
  bench_->run_only().on_controls_changed = [this] { mirror_buttons(); };
  image_->on_left_click = [this](int x, int y) { bench_->bench_clicked(x, y); };
  image_->on_mouse_moved = [this] { bench_->bench_mouse_moved(); };
  image_->on_popup = [this](const QPoint& global) { show_popup(global); };
  fetcher_->on_status = [this](const std::string& text) { labelshow_->setText(QString::fromStdString(text)); };
  fetcher_->on_load = [this](const std::filesystem::path& document, int picture_set) {
    const auto app_path = platform::windows_folder() / "tovasksoft" / "corvane";
    return bench_->load(document, picture_set, app_path, width(), height());
  };
  mirror_buttons();
  ActiveFormCreate();
}

TACorvane::~TACorvane() { ActiveFormDestroy(); }

void TACorvane::ActiveFormCreate() { bench_->form_created(); }

void TACorvane::ActiveFormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  services_.sound.stop_all();
  bench_->form_destroyed();
  if (on_destroy) on_destroy();
}

platform::Status TACorvane::set_file_name(const std::string& name) { return fetcher_->set_file_name(caption_, name); }

QWidget* TACorvane::Image1() const { return image_; }

void TACorvane::build_tool_bar() {
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setGeometry(0, 0, 4000, kPanelHeight);
  struct Button {
    const char* name;
    std::string_view hint;
    Glyph glyph;
    QRect geometry;
    std::function<void()> click;
  } const buttons[] = {
      {"SpeedButton19", text::kRunHint, Glyph::run, {8, 4, 21, 25}, [this] { bench_->run(); }},
      {"SpeedButton20", text::kStopHint, Glyph::stop, {32, 4, 21, 25}, [this] { bench_->stop(); }},
      {"SpeedButton21", text::kPauseHint, Glyph::pause, {56, 4, 21, 25}, [this] { bench_->pause(); }},
      {"SpeedButton28", text::kZoomInHint, Glyph::zoom_in, {86, 4, 25, 25}, [this] { bench_->zoom_in(); }},
      {"SpeedButton29", text::kZoomOutHint, Glyph::zoom_out, {111, 4, 25, 25}, [this] { bench_->zoom_out(); }},
  };
  int i = 0;
  for (const Button& b : buttons) {
    auto* button = new QToolButton(panel);
    button->setObjectName(b.name);
    button->setToolTip(QString::fromUtf8(b.hint.data(), static_cast<int>(b.hint.size())));
    button->setIcon(glyph_icon(b.glyph));
    button->setAutoRaise(true);
    button->setGeometry(b.geometry);
    connect(button, &QToolButton::clicked, this, b.click);
    buttons_[i++] = button;
  }
  pause_button()->setCheckable(true);
  auto* bevel = new QFrame(panel);
  bevel->setFrameShape(QFrame::VLine);
  bevel->setFrameShadow(QFrame::Raised);
  bevel->setGeometry(80, 2, 7, 27);
}

void TACorvane::build_popup() {
  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenu1");
  // The player's run items and about box; the control has no exit.
  struct Item {
    const char* name;
    const char* caption;
    std::function<void()> run;
  } const items[] = {
      {"N6", "运行", [this] { bench_->run(); }},
      {"N8", "停止", [this] { bench_->stop(); }},
      {"N13", "暂停/继续", [this] { bench_->pause(); }},
      {"N16", "-", nullptr},
      {"N17", "关于Drunelvast", [this] { show_about(); }},
  };
  for (const Item& item : items) {
    QAction* action = std::string_view(item.caption) == "-" ? popup_->addSeparator()
                                                           : popup_->addAction(QString::fromUtf8(item.caption));
    action->setObjectName(item.name);
    if (item.run) connect(action, &QAction::triggered, this, [run = item.run] { run(); });
  }
  run_item_ = popup_->findChild<QAction*>("N6");
  stop_item_ = popup_->findChild<QAction*>("N8");
  pause_item_ = popup_->findChild<QAction*>("N13");
}

void TACorvane::show_popup(const QPoint& global) {
  if (!bench_->loaded()) return;
  popup_->popup(global);
}

void TACorvane::show_about() {
  QMessageBox::about(this, QString::fromUtf8(text::kAboutMenu.data(), static_cast<int>(text::kAboutMenu.size())),
                     QString::fromUtf8(text::kAboutVersion.data(), static_cast<int>(text::kAboutVersion.size())));
}

void TACorvane::mirror_buttons() {
  const lab::RunOnlyControls& b = bench_->buttons();
  run_button()->setEnabled(b.run.run_button);
  stop_button()->setEnabled(b.run.stop_button);
  pause_button()->setEnabled(b.run.pause_button);
  pause_button()->setChecked(b.run.pause_down);
  zoom_in_button()->setEnabled(b.zoom_in);
  zoom_out_button()->setEnabled(b.zoom_out);
  run_item_->setEnabled(b.run.run_menu);
  stop_item_->setEnabled(b.run.stop_menu);
  pause_item_->setEnabled(b.run.pause_menu);
  image_->setEnabled(b.bench_enabled);
}

void TACorvane::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && on_click) on_click();
  QWidget::mousePressEvent(event);
}

void TACorvane::mouseDoubleClickEvent(QMouseEvent* event) {
  if (on_dbl_click) on_dbl_click();
  QWidget::mouseDoubleClickEvent(event);
}

void TACorvane::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (on_paint) on_paint();
}

void TACorvane::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.size() == 1 && text[0].unicode() < 0x100 && on_key_press) {
    const char key = on_key_press(static_cast<char>(text[0].unicode()));
    if (key == 0) return;
  }
  QWidget::keyPressEvent(event);
}

void TACorvane::focusInEvent(QFocusEvent* event) {
  if (on_activate) on_activate();
  QWidget::focusInEvent(event);
}

void TACorvane::focusOutEvent(QFocusEvent* event) {
  if (on_deactivate) on_deactivate();
  QWidget::focusOutEvent(event);
}

}  // namespace plugin
