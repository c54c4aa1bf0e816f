// The program's window on a real display: the view fills its area, new
// molecules are drawn where they were clicked, the keys turn them, picking
// in the view's own coordinates finds the atom under the pointer, and a
// library structure is drawn.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <filesystem>

#include "molecule/app/forms/tform1.h"
#include "molecule/scene/scene_view.h"

namespace molecule {
namespace {

QApplication& application() {
  static int argc = 1;
  static char name[] = "molecule_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class MainWindowGl : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    if (qgetenv("DISPLAY").isEmpty()) GTEST_SKIP() << "no X display";
    window_ = std::make_unique<TForm1>(CORVANE_DATA_DIR);
    window_->resize(900, 700);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    settle();
  }

  void settle() {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QTest::qWait(20);
    }
  }

  QImage frame() {
    settle();
    return window_->view()->grabFramebuffer();
  }

  void save(const QImage& image, const char* name) {
    const auto folder = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "molecule_window";
    std::filesystem::create_directories(folder);
    image.save(QString::fromStdString((folder / name).string()));
  }

  MainController& c() { return window_->controller(); }
  int view_width() const { return window_->view()->width(); }
  int view_height() const { return window_->view()->height(); }

  std::unique_ptr<TForm1> window_;
};

bool is_background(QRgb pixel) { return qRed(pixel) < 8 && qGreen(pixel) < 8 && qBlue(pixel) < 8; }

TEST_F(MainWindowGl, TheViewFillsItsAreaAndShowsMoleculesWhereTheyWerePlaced) {
  const TSence& scene = c().scene().scene;
  EXPECT_EQ(static_cast<int>(scene.width), view_width());
  EXPECT_EQ(static_cast<int>(scene.height), view_height());
  EXPECT_TRUE(is_background(frame().pixel(view_width() / 2, view_height() / 2)));

  // A methane at the centre, a benzene 200 pixels to the right.
  c().click_button("SpeedButton2");
  c().FormMouseDown(MouseButton::left, view_width() / 2, view_height() / 2);
  c().FormMouseUp(MouseButton::left, view_width() / 2, view_height() / 2);
  c().click_button("SpeedButton6");
  c().FormMouseDown(MouseButton::left, view_width() / 2 + 200, view_height() / 2);
  c().FormMouseUp(MouseButton::left, view_width() / 2 + 200, view_height() / 2);
  window_->sync();
  QImage image = frame();
  save(image, "methane_and_benzene.png");
  EXPECT_FALSE(is_background(image.pixel(view_width() / 2, view_height() / 2)));  // the carbon
  EXPECT_FALSE(is_background(image.pixel(view_width() / 2 + 200, view_height() / 2 - 140)));  // a ring carbon
  EXPECT_TRUE(is_background(image.pixel(view_width() / 2 - 250, view_height() / 2)));

  // The arrow keys turn the view: the picture changes.
  for (int i = 0; i < 10; ++i) QTest::keyClick(window_->findChild<QWidget*>("Edit1"), Qt::Key_Right);
  EXPECT_FLOAT_EQ(c().scene().scene.view_angle_y, 20);
  const QImage turned = frame();
  save(turned, "turned_by_keys.png");
  EXPECT_NE(turned, image);
}

TEST_F(MainWindowGl, PickingFindsTheAtomUnderThePointerInViewCoordinates) {
  c().click_button("SpeedButton2");
  c().FormMouseDown(MouseButton::left, view_width() / 2 - 100, view_height() / 2);
  c().FormMouseUp(MouseButton::left, view_width() / 2 - 100, view_height() / 2);
  frame();
  c().click_button("SpeedButton1");
  // The hydrogen of slot 0 stands 10.7 units (107 pixels) above the carbon.
  QTest::mouseClick(window_->view(), Qt::LeftButton, {}, QPoint(view_width() / 2 - 100, view_height() / 2 - 107));
  EXPECT_EQ(c().model().selection.selected_centre, 0);
  EXPECT_EQ(c().state().attach_pending, 1);
  EXPECT_EQ(c().model().store.molecules[0].centres[0].slots[0].selected_mark, 1);
  QTest::mouseClick(window_->view(), Qt::LeftButton, {}, QPoint(20, 20));  // nothing there
  EXPECT_EQ(c().model().selection.selected_centre, -1);
}

TEST_F(MainWindowGl, ALibraryStructureIsDrawn) {
  c().model().structures.clear();
  LibraryPicker& picker = c().library_picker();
  picker.form_show();
  ASSERT_TRUE(picker.ok({"C60足球烯.txt"}));
  // What the library command does after the picker closed.
  c().clear_model();
  c().model().structures = picker.take_structures();
  c().scene().rebuild_scene();
  window_->sync();
  const QImage image = frame();
  save(image, "library_c60.png");
  EXPECT_EQ(c().scene().tables.object_count(), 150);  // 60 atoms and 90 bonds
  int lit = 0;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4) lit += is_background(image.pixel(x, y)) ? 0 : 1;
  EXPECT_GT(lit, 500);
}

}  // namespace
}  // namespace molecule
