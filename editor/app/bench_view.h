#pragma once
// Image1: shows the bench bitmap of the editor core at its own size. The
// mouse editing of the bench comes through here later.

#include <QWidget>

namespace platform {
class Bitmap;
}

namespace editor {

class BenchView final : public QWidget {
  Q_OBJECT
 public:
  BenchView(platform::Bitmap& bench, QWidget* parent = nullptr);
  // The bench bitmap got a new size.
  void canvas_resized(int width, int height);
  // Hints over the bench are off while an experiment runs.
  void set_hints_shown(bool shown) { hints_shown_ = shown; }
  bool hints_shown() const { return hints_shown_; }

 Q_SIGNALS:
  // The mouse moved over the bench, with or without a button down.
  void mouse_moved();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  platform::Bitmap& bench_;
  bool hints_shown_ = true;
};

}  // namespace editor
