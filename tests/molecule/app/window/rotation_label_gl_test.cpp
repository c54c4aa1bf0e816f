// The bond-rotation angle shows beside the tool bar's buttons while a bond
// is turned with the rotation bar.

#include <QLabel>
#include <QScrollBar>

#include "window_test_support.h"

namespace molecule {
namespace {

TEST_F(MainWindowGl, TheRotationAngleShowsWhileABondIsTurned) {
  auto* label = window_->findChild<QLabel*>("Label3");
  auto* bar = window_->findChild<QScrollBar*>("ScrollBar1");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(label->isVisible());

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
  screenshot("rotation_angle_label.png");

  // Releasing the turn button hides the bar and its angle again.
  window_->findChild<QToolButton*>("SpeedButtonTurn")->click();
  settle();
  EXPECT_FALSE(label->isVisible());
}

}  // namespace
}  // namespace molecule
