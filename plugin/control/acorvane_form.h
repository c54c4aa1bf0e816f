#pragma once
// TACorvane: the control's form. A tool bar panel 33 pixels high with Run,
// Stop and Pause and the two zoom buttons, the hidden status label, the
// bench image at (0, 33) at a fixed size, the player's pop-up menu without
// its exit, and the two timers (the run tick and the download). Everything
// the form does is forwarded to the control's bench and courseware
// fetcher; the about box and the valve and condenser dialogs are the
// player's.

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/captioned_message_boxes.h"
#include "platform/qt/qt_services.h"
#include "plugin/core/control_bench.h"
#include "plugin/core/courseware_fetcher.h"

class QLabel;
class QMenu;
class QToolButton;

namespace lab::ui {
class BenchMenus;
class BenchWidget;
}  // namespace lab::ui

namespace plugin {

class TACorvane final : public QWidget {
  Q_OBJECT
 public:
  TACorvane();
  ~TACorvane() override;

  // ActiveFormCreate and ActiveFormDestroy.
  void ActiveFormCreate();
  void ActiveFormDestroy();

  // The FileName put: resolves the name against the caption and loads;
  // a failure is shown by the control itself.
  void set_file_name(const std::string& name);
  // The caption holds the page address.
  void set_caption(const std::string& caption) { caption_ = caption; }
  const std::string& caption() const { return caption_; }

  ControlBench& bench() { return *bench_; }
  CoursewareFetcher& fetcher() { return *fetcher_; }
  QLabel* Labelshow() const { return labelshow_; }
  QWidget* Image1() const;
  QToolButton* run_button() const { return buttons_[0]; }
  QToolButton* stop_button() const { return buttons_[1]; }
  QToolButton* pause_button() const { return buttons_[2]; }
  QToolButton* zoom_in_button() const { return buttons_[3]; }
  QToolButton* zoom_out_button() const { return buttons_[4]; }
  QMenu* PopupMenu1() const;

  // Events the COM class raises on its sinks.
  std::function<void()> on_click;
  std::function<void()> on_dbl_click;
  std::function<void()> on_paint;
  std::function<void()> on_activate;
  std::function<void()> on_deactivate;
  // A character key: the sinks may change it (0 swallows it).
  std::function<char(char)> on_key_press;
  std::function<void()> on_destroy;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void build_tool_bar();
  void build_bench();
  void mirror_buttons();
  void show_about();

  platform::QtServices services_;
  // The control's boxes show its own caption (the page's address).
  platform::CaptionedMessageBoxes messages_;
  platform::QtTimer run_timer_;   // Timer1
  platform::QtTimer http_timer_;  // moves downloads on
  std::unique_ptr<ControlBench> bench_;
  std::unique_ptr<CoursewareFetcher> fetcher_;
  std::string caption_;
  QLabel* labelshow_ = nullptr;
  lab::ui::BenchWidget* image_ = nullptr;
  lab::ui::BenchMenus* menus_ = nullptr;
  QToolButton* buttons_[5] = {};
  bool destroyed_ = false;
};

}  // namespace plugin
