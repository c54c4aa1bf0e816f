// The program's view widget renders the scene it is given and picks in its
// own coordinates.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QWindow>

#include "molecule/scene/scene_view.h"
#include "scene_test_support.h"

namespace molecule {
namespace {

TEST(SceneView, RendersTheSceneAndPicksInWidgetCoordinates) {
  testing::ensure_application();
  auto model = testing::methane_model();
  model->environment.background_colour = {0, 0, 1};
  MoleculeScene s(*model, 400, 600);
  s.copy_background_colour();
  s.rebuild_scene();
  SceneView view;
  view.resize(600, 400);
  view.set_scene(&s.scene);
  EXPECT_EQ(s.scene.pick_offset_y, 0);
  view.show();
  QApplication::processEvents();
  view.grabFramebuffer();  // the first frame switches the light on
  const QImage image = view.grabFramebuffer();
  ASSERT_FALSE(image.isNull()) << "no OpenGL: run the scene tests under xvfb-run";
  EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 255));
  EXPECT_NE(image.pixelColor(300, 200), QColor(0, 0, 255));  // the carbon
  view.pick(300, 200);
  EXPECT_EQ(s.tables.object_table[0]->selected, 1);
  view.pick(3, 3);
  EXPECT_EQ(s.tables.object_table[0]->selected, 0);
}

// The view draws straight into its own window on the screen; a picture of
// the window it sits in shows the scene too, and a child widget (the
// rotation bar) becomes a window of its own above the drawing.
TEST(SceneView, DrawsIntoItsOwnWindowOnTheScreen) {
  testing::ensure_application();
  auto model = testing::methane_model();
  model->environment.background_colour = {0, 0, 1};
  MoleculeScene s(*model, 400, 600);
  s.copy_background_colour();
  s.rebuild_scene();
  QWidget frame;
  frame.resize(600, 400);
  SceneView view(&frame);
  view.resize(600, 400);
  auto* bar = new QScrollBar(Qt::Vertical, &view);
  bar->setGeometry(580, 0, 20, 400);
  view.set_scene(&s.scene);
  frame.show();
  for (int i = 0; i < 2; ++i) {  // the first frame switches the light on
    view.repaint();
    QApplication::processEvents();
  }
  ASSERT_NE(view.windowHandle(), nullptr);
  EXPECT_EQ(view.windowHandle()->surfaceType(), QSurface::OpenGLSurface);
  EXPECT_TRUE(bar->testAttribute(Qt::WA_NativeWindow));
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(view.winId()).toImage();
  ASSERT_FALSE(screen.isNull());
  EXPECT_EQ(screen.pixelColor(2, 2), QColor(0, 0, 255));
  EXPECT_NE(screen.pixelColor(300, 200), QColor(0, 0, 255));
  const QImage grabbed = frame.grab().toImage();
  EXPECT_EQ(grabbed.pixelColor(2, 2), QColor(0, 0, 255));
  EXPECT_EQ(grabbed.pixelColor(300, 200), screen.pixelColor(300, 200));
}

// The frame-rate benchmark counts only frames that reached the window: a
// repaint of a view that is not on the screen draws nothing and returns at
// once, and must not count.
TEST(SceneView, CountsOnlyTheFramesThatReachTheWindow) {
  testing::ensure_application();
  auto model = testing::methane_model();
  MoleculeScene s(*model, 400, 600);
  s.rebuild_scene();
  SceneView view;
  view.resize(600, 400);
  view.set_scene(&s.scene);
  view.repaint();
  QApplication::processEvents();
  EXPECT_EQ(view.frames_shown(), 0) << "never shown";
  view.show();
  for (int i = 0; i < 500 && !(view.windowHandle() != nullptr && view.windowHandle()->isExposed()); ++i) {
    QThread::msleep(10);
    QApplication::processEvents();
  }
  ASSERT_TRUE(view.windowHandle() != nullptr && view.windowHandle()->isExposed());
  const int shown = view.frames_shown();
  for (int i = 0; i < 3; ++i) view.repaint();
  EXPECT_EQ(view.frames_shown(), shown + 3);
  view.hide();
  QApplication::processEvents();
  view.repaint();
  EXPECT_EQ(view.frames_shown(), shown + 3) << "hidden";
}

}  // namespace
}  // namespace molecule
