// Picking with a real click: of two atoms under the pointer the one nearer
// the viewer is picked, whichever of them was drawn first.

#include "window_test_support.h"

namespace molecule {
namespace {

std::string picked_name(MainController& c) {
  for (const TOGLObject* o : c.scene().tables.object_table)
    if (o != nullptr && o->selected != 0) return std::string(o->name_view());
  return {};
}

TEST_F(MainWindowGl, AClickPicksTheAtomNearestTheViewer) {
  click_button("SpeedButton2");
  click_view({view_width() / 2, view_height() / 2});
  click_button("SpeedButton1");  // select mode
  const Centre& methane = c().model().store.molecules[0].centres[0];
  // Slots 1 and 3 hold two hydrogens one behind the other: same x and y,
  // z of opposite sign.
  const BondSlot& first = methane.slots[1];
  const BondSlot& second = methane.slots[3];
  ASSERT_NEAR(first.x, second.x, 1e-3f);
  ASSERT_NEAR(first.y, second.y, 1e-3f);
  ASSERT_GT(first.z, 0);
  ASSERT_LT(second.z, 0);

  // Seen from the front the first is nearer.
  click_view(pixel_of(first.position()));
  EXPECT_EQ(picked_name(c()), first.label.str());

  // Turned half round about y the second is in front, though drawn later.
  for (int i = 0; i < 90; ++i) QTest::keyClick(window_->findChild<QWidget*>("Edit1"), Qt::Key_Right);
  settle();
  ASSERT_NEAR(std::fabs(c().scene().scene.view_angle_y), 180.0f, 1e-3f);
  click_view(pixel_of({-second.x, second.y, -second.z}));
  EXPECT_EQ(picked_name(c()), second.label.str());
  screenshot("front_atom_picked.png");
}

}  // namespace
}  // namespace molecule
