#include "editor/app/bench_view.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/qt_bridge.h"

namespace editor {

BenchView::BenchView(platform::Bitmap& bench, QWidget* parent) : QWidget(parent), bench_(bench) {
  setObjectName("Image1");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

bool BenchView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && !hints_shown_) {
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

void BenchView::mouseMoveEvent(QMouseEvent* event) {
  Q_EMIT mouse_moved();
  QWidget::mouseMoveEvent(event);
}

void BenchView::canvas_resized(int width, int height) {
  setFixedSize(width, height);
  update();
}

void BenchView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (bench_.empty()) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  // A view over the pixels, no copy: the bitmap outlives the paint.
  const QImage image = platform::image_view(bench_);
  const QRect r = event ? event->rect() : rect();
  painter.drawImage(r, image, r);
}

}  // namespace editor
