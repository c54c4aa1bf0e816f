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

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  platform::Bitmap& bench_;
};

}  // namespace editor
