// The program's view widget renders the scene it is given and picks in its
// own coordinates.

#include <gtest/gtest.h>

#include <QApplication>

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

}  // namespace
}  // namespace molecule
