#pragma once
// The falling drop of a dropper, burette or separating funnel on the bench
// widget: each frame is painted over the bench, shown at once and taken
// away again, so the drop leaves no trace.

#include "lab/physics/control_buttons.h"

class QWidget;

namespace platform {
class Bitmap;
}

namespace lab::ui {

class WidgetDropPainter final : public DropPainter {
 public:
  WidgetDropPainter(platform::Bitmap& bench, QWidget* view) : bench_(bench), view_(view) {}
  void paint_drop(const std::vector<DropFrame>& frames, int fill, int pen) override;

 private:
  platform::Bitmap& bench_;
  QWidget* view_;
};

}  // namespace lab::ui
