#pragma once
// Image1: shows a bench bitmap at its own size and forwards the mouse to
// the bench's state machine (lab::BenchMouse) in canvas pixels. Cursors
// come from the machine; hints are off while an experiment runs.

#include <QWidget>
#include <vector>

#include "lab/bench/bench_types.h"
#include "platform/canvas/geometry.h"

namespace platform {
class Bitmap;
}

namespace lab {
class BenchMouse;
}

namespace lab::ui {

class BenchWidget : public QWidget {
  Q_OBJECT
 public:
  explicit BenchWidget(platform::Bitmap& bench, QWidget* parent = nullptr);
  // The machine the mouse goes to; null: the bench only shows.
  void set_mouse(BenchMouse* mouse) { mouse_ = mouse; }
  // The bench bitmap got a new size.
  void canvas_resized(int width, int height);
  // Repaints these boxes of the bench (the parts a frame changed).
  void update_boxes(const std::vector<platform::Rect>& boxes);
  void set_hints_shown(bool shown) { hints_shown_ = shown; }
  bool hints_shown() const { return hints_shown_; }
  void apply_cursor(BenchCursor cursor);
  BenchCursor bench_cursor() const { return cursor_; }

 Q_SIGNALS:
  // The mouse moved over the bench, with or without a button down.
  void mouse_moved();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  platform::Bitmap& bench_;
  BenchMouse* mouse_ = nullptr;
  bool hints_shown_ = true;
  BenchCursor cursor_ = BenchCursor::arrow;
};

}  // namespace lab::ui
