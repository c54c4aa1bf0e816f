#pragma once
// The program's 3-D view: an OpenGL widget (compatibility profile) that
// renders the scene it is given. It owns no scene state; the main window
// keeps the scene and calls update() when the view must be drawn again.

#include <QOpenGLWidget>

namespace platform {
class MessageBoxes;
}

namespace molecule {

class TSence;

class SceneView : public QOpenGLWidget {
  Q_OBJECT

 public:
  explicit SceneView(QWidget* parent = nullptr, platform::MessageBoxes* messages = nullptr);
  ~SceneView() override;

  // The scene to draw (not owned; null draws nothing). The view fills its
  // own widget, so picking takes widget coordinates without an offset.
  void set_scene(TSence* scene);
  // Picks at a widget point (TSence::pick) with the view's context current.
  void pick(int x, int y);

 protected:
  void initializeGL() override;
  void paintGL() override;

 private:
  TSence* scene_ = nullptr;
  platform::MessageBoxes* messages_ = nullptr;
  bool initialized_ = false;
};

}  // namespace molecule
