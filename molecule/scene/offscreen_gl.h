#pragma once
// An OpenGL context of the compatibility profile on an offscreen surface
// with a framebuffer of the scene's size: where tests, pictures and
// benchmarks draw the scene. Needs a QGuiApplication on a platform with
// OpenGL (xcb; Qt's offscreen platform has none).

#include <memory>

#include <QImage>

namespace platform {
class MessageBoxes;
}

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QSurfaceFormat;

namespace molecule {

class OffscreenGl {
 public:
  // Creates the context and makes it current; on failure shows
  // ":-)~ hrc == NULL" or "Could not MakeCurrent" through `messages` (when
  // given) and stays unusable (ok() false).
  OffscreenGl(int width, int height, platform::MessageBoxes* messages = nullptr);
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  bool ok() const { return framebuffer_ != nullptr; }
  // Makes the context current with the framebuffer bound.
  bool make_current();
  // A new framebuffer size (the old picture is lost).
  void resize(int width, int height);
  // What was drawn so far, top row first.
  QImage read_pixels() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::unique_ptr<QOpenGLContext> context_;
  std::unique_ptr<QOffscreenSurface> surface_;
  std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
};

// The surface format of every scene context: compatibility profile, RGBA
// colour, depth buffer, double buffered.
QSurfaceFormat scene_surface_format();

}  // namespace molecule
