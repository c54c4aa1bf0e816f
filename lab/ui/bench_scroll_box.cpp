/*
 * Hosts the bench widget in an unscaled, frameless scroll area and ties the session to the box's
 * size. The first show schedules start(), which sizes the session and runs the stored start-up
 * once; after that, each resize of the box resizes the session. detach() stops all calls into the
 * session.
 */
#include "lab/ui/bench_scroll_box.h"

#include <QEvent>
#include <QTimer>
#include <utility>

#include "lab/session/bench_session.h"
#include "lab/ui/bench_widget.h"

namespace lab::ui {

BenchScrollBox::BenchScrollBox(BenchSession& session, BenchWidget* image, View view, QWidget* parent)
    : QScrollArea(parent), session_(&session), view_(view) {
  setObjectName("ScrollBox1");
  setFrameShape(QFrame::NoFrame);
  // The image keeps its own size and the box scrolls, rather than stretching it.
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWidget(image);
  connect(image, &BenchWidget::mouse_moved, this, [this] {
    if (session_) session_->bench_mouse_moved();
  });
  // The size is read as the resize arrives, before the box lays out its
  // viewport.
  installEventFilter(this);
}

void BenchScrollBox::start_when_shown(std::function<void()> start) { start_ = std::move(start); }

void BenchScrollBox::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  // start() checks started_ again, so several shows before the timer fires still start only once.
  if (started_) return;
  // After the first layout, so the box has its size.
  QTimer::singleShot(0, this, [this] { start(); });
}

void BenchScrollBox::start() {
  // A box detached before the timer fires never starts.
  if (started_ || !session_) return;
  started_ = true;
  // Sized first, so the start-up sees the real view size.
  size_session();
  if (start_) start_();
}

void BenchScrollBox::size_session() {
  // The box includes its scroll bars; the viewport is only the area inside them.
  const QWidget& view = view_ == View::box ? static_cast<const QWidget&>(*this) : *viewport();
  session_->set_view_size(view.width(), view.height());
}

bool BenchScrollBox::eventFilter(QObject* watched, QEvent* event) {
  // Resizes before start() are ignored; start() sizes the session itself.
  if (watched == this && event->type() == QEvent::Resize && started_ && session_) {
    size_session();
    session_->resized();
  }
  return QScrollArea::eventFilter(watched, event);
}

}  // namespace lab::ui
