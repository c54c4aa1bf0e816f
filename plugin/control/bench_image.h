#pragma once
// Image1: shows the bench bitmap at its own, fixed size. Clicks go to the
// running experiment's button programs, moves light what is held into a
// flame, and the right button opens the pop-up.

#include <QWidget>
#include <functional>

namespace platform {
class Bitmap;
}

namespace plugin {

class BenchImage final : public QWidget {
  Q_OBJECT
 public:
  BenchImage(platform::Bitmap& bench, QWidget* parent);
  // The bitmap changed: repaint, following its size.
  void bench_changed();

  std::function<void(int x, int y)> on_left_click;
  std::function<void()> on_mouse_moved;
  std::function<void(const QPoint& global)> on_popup;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  platform::Bitmap& bench_;
};

}  // namespace plugin
