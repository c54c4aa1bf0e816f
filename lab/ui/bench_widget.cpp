/*
 * Shows the bench bitmap at its own size, unscaled, and passes mouse events to the bench machine
 * in bitmap pixels. Every move also emits mouse_moved(). Repaints draw only the rectangles of the
 * dirty region, straight from a view of the bitmap's pixels. Tool tips are swallowed while hints
 * are off, and the cursor follows the machine's BenchCursor.
 */
#include "lab/ui/bench_widget.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <optional>
#include <utility>

#include "lab/bench/bench_mouse.h"
#include "platform/canvas/bitmap.h"
#include "platform/canvas/qt_bridge.h"

namespace lab::ui {
namespace {

// Other buttons give no value, and their presses and releases never reach the machine.
std::optional<BenchButton> bench_button(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return BenchButton::left;
    case Qt::RightButton:
      return BenchButton::right;
    case Qt::MiddleButton:
      return BenchButton::middle;
    default:
      return std::nullopt;
  }
}

// The widget shows the bitmap unscaled from its top left, so widget coordinates are bitmap pixels.
QPoint canvas_point(const QMouseEvent* event) { return event->position().toPoint(); }

}  // namespace

BenchWidget::BenchWidget(platform::Bitmap& bench, QWidget* parent) : QWidget(parent), bench_(bench) {
  setObjectName("Image1");
  // paintEvent covers every pixel of its region, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Moves arrive without a button down too, for hover cursors.
  setMouseTracking(true);
}

bool BenchWidget::event(QEvent* event) {
  // Returning true marks the tool tip event handled, so no tip is shown while hints are off.
  if (event->type() == QEvent::ToolTip && !hints_shown_) {
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

void BenchWidget::canvas_resized(int width, int height) {
  // A fixed size makes the scroll area scroll instead of squeezing the image.
  setFixedSize(width, height);
  update();
}

void BenchWidget::update_boxes(const std::vector<platform::Rect>& boxes) {
  for (const platform::Rect& r : boxes) update(QRect(r.left, r.top, r.width(), r.height()));
}

void BenchWidget::apply_cursor(BenchCursor cursor) {
  cursor_ = cursor;
  switch (cursor) {
    case BenchCursor::hand:
      setCursor(Qt::PointingHandCursor);
      break;
    case BenchCursor::size_nwse:
      setCursor(Qt::SizeFDiagCursor);
      break;
    case BenchCursor::size_nesw:
      setCursor(Qt::SizeBDiagCursor);
      break;
    case BenchCursor::arrow:
      // The arrow falls back to the parent's cursor rather than setting one.
      unsetCursor();
      break;
  }
}

void BenchWidget::mousePressEvent(QMouseEvent* event) {
  const auto button = bench_button(event->button());
  if (mouse_ && button) {
    const QPoint p = canvas_point(event);
    mouse_->mouse_down(*button, p.x(), p.y());
  }
  // Accepted even with no machine or an unknown button, so the press does not go on to the parent.
  event->accept();
}

void BenchWidget::mouseMoveEvent(QMouseEvent* event) {
  if (mouse_) {
    const QPoint p = canvas_point(event);
    mouse_->mouse_move(p.x(), p.y());
  }
  // Emitted even with no machine, so the session still hears moves.
  Q_EMIT mouse_moved();
  event->accept();
}

void BenchWidget::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = bench_button(event->button());
  if (mouse_ && button) {
    const QPoint p = canvas_point(event);
    mouse_->mouse_up(*button, p.x(), p.y());
  }
  event->accept();
}

void BenchWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (bench_.empty()) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  // A view over the pixels, no copy: the bitmap outlives the paint. Only
  // the changed boxes, not the rectangle around them.
  const QImage image = platform::image_view(std::as_const(bench_));
  // With no event, the whole widget is painted.
  const QRegion region = event ? event->region() : QRegion(rect());
  // Each rectangle of the region is drawn separately, so the area between changed boxes is left
  // alone.
  for (const QRect& r : region) painter.drawImage(r, image, r);
}

}  // namespace lab::ui
