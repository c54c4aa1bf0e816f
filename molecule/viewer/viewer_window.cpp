#include "molecule/viewer/viewer_window.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "molecule/scene/scene_view.h"

namespace molecule {
namespace {

constexpr int kStartWidth = 640;
constexpr int kStartHeight = 480;

}  // namespace

ViewerWindow::ViewerWindow(std::unique_ptr<Model> model) : messages_(this) {
  setObjectName("ViewerWindow");
  setWindowTitle(QString::fromUtf8(kViewerTitle.data(), static_cast<qsizetype>(kViewerTitle.size())));
  viewer_ = std::make_unique<ModelViewer>(std::move(model), kStartWidth, kStartHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new SceneView(this, &messages_);
  view_->setObjectName("SceneView");
  view_->installEventFilter(this);
  layout->addWidget(view_);
  view_->set_scene(&viewer_->scene().scene);
  resize(kStartWidth, kStartHeight);
}

ViewerWindow::~ViewerWindow() {
  // The view releases what the scene keeps in its context while the scene exists.
  delete view_;
  view_ = nullptr;
}

int ViewerWindow::device(double logical) const { return static_cast<int>(logical * view_->devicePixelRatioF()); }

bool ViewerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const QPointF at = static_cast<QMouseEvent*>(event)->position();
      viewer_->press(device(at.x()), device(at.y()));
      dragging_ = true;
      return true;
    }
    case QEvent::MouseMove: {
      if (!dragging_) return false;
      const QPointF at = static_cast<QMouseEvent*>(event)->position();
      viewer_->drag(device(at.x()), device(at.y()));
      view_->update();
      return true;
    }
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      return true;
    case QEvent::Wheel: {
      const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
      viewer_->wheel(delta > 0 ? 1 : delta < 0 ? -1 : 0);
      view_->update();
      return true;
    }
    case QEvent::Resize: {
      const QSize size = static_cast<QResizeEvent*>(event)->size();
      viewer_->resize(device(size.width()), device(size.height()));
      return false;  // the view resizes its own surface too
    }
    default:
      return false;
  }
}

}  // namespace molecule
