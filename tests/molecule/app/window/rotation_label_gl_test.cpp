// The bond-rotation angle shows beside the tool bar's buttons while a bond
// is turned with the rotation bar.

#include <QLabel>
#include <QScrollBar>
#include <vector>

#include "window_test_support.h"

namespace molecule {
namespace {

// The label keeps its room while it is blank: 录制 and 停止 after it stay
// where they are when the angle appears and goes.
TEST_F(MainWindowGl, TheRotationAngleShowsWhileABondIsTurned) {
  auto* label = window_->findChild<QLabel*>("Label3");
  auto* bar = window_->findChild<QScrollBar*>("ScrollBar1");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(label->text().isEmpty());
  auto button_x = [&](const char* name) {
    auto* button = window_->findChild<QToolButton*>(name);
    return button->mapTo(window_.get(), QPoint(0, 0)).x();
  };
  const int record_x = button_x("SpeedButton28");
  const int stop_x = button_x("SpeedButton27");

  // A methane left of the centre; its slot-0 bond runs 10.7 units (107
  // pixels) up from the carbon: arm the turn button and click the bond.
  const int x = view_width() / 2 - 100;
  const int y = view_height() / 2;
  place("SpeedButton2", x, y);
  settle();
  window_->findChild<QToolButton*>("SpeedButton1")->click();  // select
  window_->findChild<QToolButton*>("SpeedButtonTurn")->click();
  settle();
  QTest::mouseClick(window_->view(), Qt::LeftButton, {}, QPoint(x, y - 60));
  settle();
  ASSERT_TRUE(bar->isVisible()) << "the bond was not picked";

  bar->setValue(30);
  settle();
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), QString::fromUtf8("30.0°"));
  EXPECT_GT(label->width(), 0);
  EXPECT_EQ(button_x("SpeedButton28"), record_x);
  EXPECT_EQ(button_x("SpeedButton27"), stop_x);
  screenshot("rotation_angle_label.png");

  // Releasing the turn button hides the bar and blanks its angle again.
  window_->findChild<QToolButton*>("SpeedButtonTurn")->click();
  settle();
  EXPECT_TRUE(label->text().isEmpty());
  EXPECT_EQ(button_x("SpeedButton28"), record_x);
}

// The bar turns the atoms on one side of the picked bond. Showing the bar
// must not cost the pick: a narrower view rebuilt from the store would have
// forgotten which atoms turn.
TEST_F(MainWindowGl, TheBarTurnsTheAtomsBeyondThePickedBond) {
  auto* bar = window_->findChild<QScrollBar*>("ScrollBar1");
  ASSERT_NE(bar, nullptr);
  click_button("SpeedButton2");
  click_view({view_width() / 2, view_height() / 2});
  click_button("SpeedButton1");
  click_view(pixel_of({0, 10.7f, 0}));
  click_button("SpeedButton3");  // ethane
  const Molecule& ethane = c().model().store.molecules[0];
  ASSERT_EQ(ethane.centre_count, 2);
  const Point3f middle = (ethane.centres[0].position() + ethane.centres[1].position()) * 0.5f;
  click_button("SpeedButtonTurn");
  click_view(pixel_of(middle));
  ASSERT_TRUE(bar->isVisible()) << "the bond was not picked";

  const auto spheres = [&] {
    std::vector<Point3f> points;
    for (const TOGLObject* o : c().scene().tables.object_table)
      if (o != nullptr && o->kind == object_kind::sphere) points.push_back(o->point(0));
    return points;
  };
  const std::vector<Point3f> before = spheres();
  bar->setValue(90);
  settle();
  const std::vector<Point3f> after = spheres();
  ASSERT_EQ(before.size(), after.size());
  float largest = 0;
  for (std::size_t i = 0; i < before.size(); ++i) largest = std::max(largest, length(after[i] - before[i]));
  EXPECT_GT(largest, 5.0f) << "no atom turned";
  screenshot("bond_turned.png");
}

}  // namespace
}  // namespace molecule
