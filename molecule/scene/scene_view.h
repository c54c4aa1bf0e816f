#pragma once
// The program's 3-D view: a native child window that the scene is drawn
// into directly with its own OpenGL context (compatibility profile). Qt
// paints nothing of it: a frame goes from the renderer to the screen
// without an offscreen copy and a composite of the whole window. It owns
// no scene state; the main window keeps the scene and calls update() when
// the view must be drawn again.

#include <QWidget>
#include <memory>

#include "molecule/scene/scene_renderer.h"

class QOpenGLContext;

namespace platform {
class MessageBoxes;
}

namespace molecule {

class TSence;

class SceneView : public QWidget {
  Q_OBJECT

 public:
  explicit SceneView(QWidget* parent = nullptr, platform::MessageBoxes* messages = nullptr);
  ~SceneView() override;

  // The scene to draw (not owned; null draws nothing). The view fills its
  // own widget, so picking takes widget coordinates without an offset.
  void set_scene(TSence* scene);
  // Picks at a widget point (SceneRenderer::pick) with the view's context current.
  void pick(int x, int y);
  // A frame of the scene as the view shows it, drawn afresh (picture
  // capture, printing and recording); null without OpenGL.
  QImage grabFramebuffer();

  // Frames the view has put on its window since it was made (a benchmark
  // checks that every frame it counts reached the screen).
  int frames_shown() const { return frames_shown_; }

  // Qt paints nothing here: the view's context draws the window itself.
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Child widgets (the rotation bar) become native windows of their own, so
  // the window system keeps them above what the context draws.
  void childEvent(QChildEvent* event) override;

 private:
  // Makes the view's context current on its window, creating both the
  // first time; false (after the message, once) when OpenGL is missing.
  bool make_current();
  void done_current();

  TSence* scene_ = nullptr;
  platform::MessageBoxes* messages_ = nullptr;
  std::unique_ptr<QOpenGLContext> context_;
  bool failed_ = false;
  bool initialized_ = false;
  int frames_shown_ = 0;
  SceneRenderer renderer_;
};

}  // namespace molecule
