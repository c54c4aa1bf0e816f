/*
 * Paints the bench bitmap at the widget's top-left and turns mouse input into optional callbacks
 * set by the owner. A left-button release passes widget coordinates, any move passes nothing, and
 * a context-menu request passes the global position. Painting only reads the bitmap, so the owner
 * calls bench_changed after each change.
 */
#include "plugin/control/bench_image.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/canvas/qt_bridge.h"

namespace plugin {

BenchImage::BenchImage(platform::Bitmap& bench, QWidget* parent) : QWidget(parent), bench_(bench) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void BenchImage::bench_changed() {
  // Resizing only on a real size difference keeps an unchanged bitmap from triggering a relayout
  // on every update.
  if (size() != QSize(bench_.width(), bench_.height())) resize(bench_.width(), bench_.height());
  update();
}

void BenchImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (bench_.empty()) {
    painter.fillRect(rect(), palette().window());
    return;
  }
  painter.drawImage(0, 0, platform::image_view(bench_));
}

void BenchImage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && on_left_click)
    on_left_click(event->position().toPoint().x(), event->position().toPoint().y());
}

void BenchImage::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking, enabled in the constructor, makes moves arrive even without a pressed button.
  if (on_mouse_moved) on_mouse_moved();
  QWidget::mouseMoveEvent(event);
}

void BenchImage::contextMenuEvent(QContextMenuEvent* event) {
  if (on_popup) on_popup(event->globalPos());
}

}  // namespace plugin
