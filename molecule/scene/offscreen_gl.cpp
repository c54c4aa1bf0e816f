/*
 * Owns an offscreen OpenGL context, its surface and a framebuffer object with a depth attachment,
 * all built from the scene surface format. The constructor creates the context and makes it
 * current, then resize makes the framebuffer. ok() is true only once that framebuffer exists and
 * has bound, and make_current and read_pixels rely on it. Sizes below one are raised to one.
 */
#include "molecule/scene/offscreen_gl.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include "platform/message_box.h"

namespace molecule {

QSurfaceFormat scene_surface_format() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(0);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  return format;
}

OffscreenGl::OffscreenGl(int width, int height, platform::MessageBoxes* messages)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
  context_ = std::make_unique<QOpenGLContext>();
  context_->setFormat(scene_surface_format());
  // On failure neither the surface nor the framebuffer is made, so ok() stays false.
  if (!context_->create()) {
    if (messages != nullptr) messages->notice(":-)~ hrc == NULL");
    return;
  }
  surface_ = std::make_unique<QOffscreenSurface>();
  surface_->setFormat(context_->format());
  surface_->create();
  if (!context_->makeCurrent(surface_.get())) {
    if (messages != nullptr) messages->warn("不能使用OpenGL绘图");
    return;
  }
  resize(width_, height_);
}

OffscreenGl::~OffscreenGl() {
  // The framebuffer is released while its context is current, before the context itself goes.
  if (context_ && surface_ && context_->makeCurrent(surface_.get())) {
    framebuffer_.reset();
    context_->doneCurrent();
  }
}

bool OffscreenGl::make_current() {
  if (!framebuffer_ || !context_->makeCurrent(surface_.get())) return false;
  return framebuffer_->bind();
}

void OffscreenGl::resize(int width, int height) {
  // The new size is recorded even when the context cannot be made current, and in that case the
  // old framebuffer stays.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  if (!context_ || !surface_ || !context_->makeCurrent(surface_.get())) return;
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::Depth);
  framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(width_, height_, format);
  // An invalid or unbindable framebuffer is dropped, which turns ok() false.
  if (!framebuffer_->isValid() || !framebuffer_->bind()) framebuffer_.reset();
}

QImage OffscreenGl::read_pixels() const {
  if (!framebuffer_) return {};
  context_->makeCurrent(surface_.get());
  // Passing true to toImage flips the rows, so the top row comes first.
  return framebuffer_->toImage(true).convertToFormat(QImage::Format_RGB32);
}

}  // namespace molecule
