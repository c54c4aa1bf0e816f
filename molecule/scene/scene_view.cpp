#include "molecule/scene/scene_view.h"

#include <QOpenGLContext>

#include "molecule/scene/offscreen_gl.h"
#include "molecule/scene/scene.h"
#include "platform/message_box.h"

namespace molecule {

SceneView::SceneView(QWidget* parent, platform::MessageBoxes* messages) : QOpenGLWidget(parent), messages_(messages) {
  setFormat(scene_surface_format());
}

SceneView::~SceneView() {
  if (scene_ != nullptr && initialized_) {
    makeCurrent();
    scene_->release_gl();
    doneCurrent();
  }
}

void SceneView::set_scene(TSence* scene) {
  scene_ = scene;
  if (scene_ != nullptr) scene_->pick_offset_y = 0;
  if (scene_ != nullptr && initialized_) {
    makeCurrent();
    scene_->initialize_gl();
    doneCurrent();
  }
  update();
}

void SceneView::pick(int x, int y) {
  if (scene_ == nullptr || !initialized_) return;
  makeCurrent();
  scene_->pick(x, y);
  doneCurrent();
}

void SceneView::initializeGL() {
  if (context() == nullptr || !context()->isValid()) {
    if (messages_ != nullptr) messages_->notice(":-)~ hrc == NULL");
    return;
  }
  initialized_ = true;
  if (scene_ != nullptr) scene_->initialize_gl();
}

void SceneView::paintGL() {
  if (scene_ != nullptr && initialized_) scene_->render();
}

}  // namespace molecule
