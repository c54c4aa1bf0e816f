#pragma once
// The viewer stub's window: the model's scene in the molecule program's
// own OpenGL view, turned by dragging and zoomed by the mouse wheel.

#include <QWidget>
#include <memory>

#include "molecule/viewer/model_viewer.h"
#include "platform/qt/qt_services.h"

namespace molecule {

class SceneView;

class ViewerWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ViewerWindow(std::unique_ptr<Model> model);
  ~ViewerWindow() override;

  SceneView* view() const { return view_; }
  ModelViewer& viewer() { return *viewer_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int device(double logical) const;

  platform::QtMessageBoxes messages_;
  std::unique_ptr<ModelViewer> viewer_;
  SceneView* view_ = nullptr;
  bool dragging_ = false;
};

}  // namespace molecule
