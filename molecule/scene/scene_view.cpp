/*
 * Draws the scene directly into a native child window through its own OpenGL context. On first
 * use, make_current creates the native window, switches its surface to OpenGL and creates the
 * context; it runs the renderer's initialize once per scene, and a failure is sticky. Painting
 * renders, swaps buffers and counts the frame. grabFramebuffer does the same but reads the back
 * buffer before the swap.
 */
#include "molecule/scene/scene_view.h"

#include <GL/gl.h>

#include <QChildEvent>
#include <QImage>
#include <QOpenGLContext>
#include <QPainter>
#include <QWindow>

#include "molecule/scene/offscreen_gl.h"
#include "platform/message_box.h"

namespace molecule {

SceneView::SceneView(QWidget* parent, platform::MessageBoxes* messages) : QWidget(parent), messages_(messages) {
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_PaintOnScreen);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

SceneView::~SceneView() {
  // The renderer's context resources are released only when the context exists, was initialized
  // and can still be made current.
  if (context_ && initialized_ && make_current()) {
    renderer_.release();
    done_current();
  }
}

bool SceneView::make_current() {
  if (failed_) return false;
  QWindow* window = windowHandle();
  if (window == nullptr) {
    // Calling winId forces the native window, and with it the window handle, into existence.
    winId();
    window = windowHandle();
  }
  if (window == nullptr) return false;
  if (window->surfaceType() != QSurface::OpenGLSurface) {
    window->setFormat(scene_surface_format());
    window->setSurfaceType(QSurface::OpenGLSurface);
  }
  if (!context_) {
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(scene_surface_format());
    if (!context_->create()) {
      // failed_ stays set, so later calls return at once and the message appears only once.
      failed_ = true;
      if (messages_ != nullptr) messages_->notice(":-)~ hrc == NULL");
      return false;
    }
  }
  if (!context_->makeCurrent(window)) {
    failed_ = true;
    if (messages_ != nullptr) messages_->warn("不能使用OpenGL绘图");
    return false;
  }
  // set_scene clears initialized_, so a newly set scene gets the renderer's initialize on the next
  // make_current.
  if (!initialized_ && scene_ != nullptr) {
    renderer_.initialize(*scene_);
    initialized_ = true;
  }
  return true;
}

void SceneView::done_current() {
  if (context_) context_->doneCurrent();
}

void SceneView::set_scene(TSence* scene) {
  scene_ = scene;
  initialized_ = false;
  if (scene_ != nullptr) scene_->pick_offset_y = 0;
  update();
}

void SceneView::pick(int x, int y) {
  if (scene_ == nullptr || !isVisible() || !make_current()) return;
  renderer_.pick(*scene_, x, y);
  done_current();
}

void SceneView::childEvent(QChildEvent* event) {
  if (event->type() == QEvent::ChildPolished && event->child()->isWidgetType()) {
    auto* child = static_cast<QWidget*>(event->child());
    if (!child->isWindow()) child->setAttribute(Qt::WA_NativeWindow);
  }
  QWidget::childEvent(event);
}

void SceneView::paintEvent(QPaintEvent*) {
  if (redirected(nullptr) != nullptr || sharedPainter() != nullptr) {
    // Drawn into a picture of the window (QWidget::grab): a fresh frame.
    const QImage frame = grabFramebuffer();
    QPainter painter(this);
    painter.drawImage(rect(), frame);
    return;
  }
  if (scene_ == nullptr || !make_current()) return;
  renderer_.render(*scene_);
  context_->swapBuffers(windowHandle());
  ++frames_shown_;
}

QImage SceneView::grabFramebuffer() {
  if (scene_ == nullptr || !make_current()) return {};
  renderer_.render(*scene_);
  // Sizes are in device pixels: a 400-wide widget at ratio 1.5 reads 600 pixels. Each RGBX row is
  // 4 × w bytes, which matches the pack alignment of 4.
  const int w = static_cast<int>(width() * devicePixelRatioF());
  const int h = static_cast<int>(height() * devicePixelRatioF());
  QImage image(w, h, QImage::Format_RGBX8888);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // The back buffer is read before the swap, because its content is no longer defined after it.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  // The frame just drawn is the one on the screen too.
  context_->swapBuffers(windowHandle());
  ++frames_shown_;
  done_current();
  // GL returns rows bottom first, so the image is flipped vertically.
  return image.mirrored().convertToFormat(QImage::Format_RGB32);
}

}  // namespace molecule
