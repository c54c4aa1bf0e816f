// The program's window on a real display: the view fills its area, new
// molecules are drawn where they were clicked, the keys turn them, a model
// saved and reopened through the menus looks the same and keeps its bytes,
// picking in the view's own coordinates finds the atom under the pointer,
// and examples and library structures are drawn in the whole window.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "molecule/scene/scene_view.h"
#include "platform/folders.h"
#include "window_test_support.h"

namespace molecule {
namespace {

TEST_F(MainWindowGl, TheViewFillsItsAreaAndShowsMoleculesWhereTheyWerePlaced) {
  const TSence& scene = c().scene().scene;
  EXPECT_EQ(static_cast<int>(scene.width), view_width());
  EXPECT_EQ(static_cast<int>(scene.height), view_height());
  EXPECT_TRUE(is_background(frame().pixel(view_width() / 2, view_height() / 2)));

  // A methane at the centre, a benzene 370 pixels to the right (nearer,
  // their hydrogens would overlap and the benzene is refused).
  c().click_button("SpeedButton2");
  c().FormMouseDown(MouseButton::left, view_width() / 2, view_height() / 2);
  c().FormMouseUp(MouseButton::left, view_width() / 2, view_height() / 2);
  c().click_button("SpeedButton6");
  c().FormMouseDown(MouseButton::left, view_width() / 2 + 370, view_height() / 2);
  c().FormMouseUp(MouseButton::left, view_width() / 2 + 370, view_height() / 2);
  ASSERT_EQ(c().model().store.molecule_count, 2);
  window_->sync();
  QImage image = frame();
  save(image, "methane_and_benzene.png");
  EXPECT_FALSE(is_background(image.pixel(view_width() / 2, view_height() / 2)));  // the carbon
  EXPECT_FALSE(is_background(image.pixel(view_width() / 2 + 370, view_height() / 2 - 140)));  // a ring carbon
  EXPECT_TRUE(is_background(image.pixel(view_width() / 2 - 250, view_height() / 2)));

  // The arrow keys turn the view: the picture changes.
  for (int i = 0; i < 10; ++i) QTest::keyClick(window_->findChild<QWidget*>("Edit1"), Qt::Key_Right);
  EXPECT_FLOAT_EQ(c().scene().scene.view_angle_y, 20);
  const QImage turned = frame();
  save(turned, "turned_by_keys.png");
  EXPECT_NE(turned, image);
}

// Built with the buttons and the mouse, turned with the keys, saved with
// Save As, cleared with New and opened again: the same picture, the same
// bytes when saved once more, and the snapshots in the user's temporary
// folder.
TEST_F(MainWindowGl, SavedAndReopenedModelLooksTheSameAndKeepsItsBytes) {
  const int cx = view_width() / 2, cy = view_height() / 2;
  place("SpeedButton2", cx, cy);
  place("SpeedButton6", cx + 370, cy);
  ASSERT_EQ(c().model().store.molecule_count, 2);
  for (int i = 0; i < 10; ++i) QTest::keyClick(window_->findChild<QWidget*>("Edit1"), Qt::Key_Right);
  const QImage turned = frame();
  ASSERT_FALSE(is_background(turned.pixel(cx, cy)));
  EXPECT_EQ(c().folders().snapshots, platform::user_temp_folder() / "moldex-undo" / std::to_string(::getpid()));
  EXPECT_TRUE(std::filesystem::is_regular_file(c().folders().snapshots / "temp2.tmp"));  // one per placement

  const std::filesystem::path saved = output_folder() / "saved.cv3";
  const std::filesystem::path saved_again = output_folder() / "saved_again.cv3";
  std::filesystem::remove(saved);
  std::filesystem::remove(saved_again);
  EXPECT_TRUE(choose_with_dialog("N5", choose_file(saved)).startsWith("QFileDialog:"));
  ASSERT_TRUE(std::filesystem::is_regular_file(saved));
  EXPECT_TRUE(window_->windowTitle().contains("saved.cv3"));

  choose("N2");  // saved just now: no prompt
  EXPECT_EQ(c().model().store.molecule_count, 0);
  EXPECT_TRUE(is_background(frame().pixel(cx, cy)));

  EXPECT_TRUE(choose_with_dialog("N3", choose_file(saved)).startsWith("QFileDialog:"));
  EXPECT_EQ(c().model().store.molecule_count, 2);
  EXPECT_FLOAT_EQ(c().scene().scene.view_angle_y, 20);
  const QImage reopened = frame();
  save(reopened, "reopened.png");
  EXPECT_FALSE(is_background(reopened.pixel(cx, cy)));  // the methane's carbon
  int lit_right = 0;  // the benzene, turned with the view, right of the centre
  for (int y = cy - 160; y <= cy + 160; y += 4)
    for (int x = cx + 120; x <= cx + 280; x += 4) lit_right += is_background(reopened.pixel(x, y)) ? 0 : 1;
  EXPECT_GT(lit_right, 100);
  EXPECT_EQ(reopened, turned);

  EXPECT_TRUE(choose_with_dialog("N5", choose_file(saved_again)).startsWith("QFileDialog:"));
  ASSERT_TRUE(std::filesystem::is_regular_file(saved_again));
  EXPECT_EQ(file_bytes(saved_again), file_bytes(saved));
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

// The whole window with an example given on the command line, then with a
// structure chosen in the library picker.
TEST_F(MainWindowGl, WholeWindowShowsAnExampleAndAStructureFromThePicker) {
  const std::filesystem::path example = std::filesystem::path(CORVANE_DATA_DIR) / "三维例子" / "乙醇.cv3";
  ASSERT_TRUE(std::filesystem::is_regular_file(example));
  window_->form_show(example.string());
  EXPECT_TRUE(window_->windowTitle().endsWith("[" + QString::fromStdString(example.string()) + "]"));
  const QImage with_example = screenshot("window_example_ethanol.png");
  EXPECT_EQ(with_example.size(), window_->size() * window_->devicePixelRatioF());
  EXPECT_GT(c().scene().tables.object_count(), 9);  // more than one carbon's worth
  EXPECT_TRUE(window_->findChild<QWidget*>("CoolBar2")->isVisible());

  DialogAnswer picker(pick_structure("C60足球烯.txt"));
  window_->findChild<QToolButton*>("SpeedButton25")->click();
  settle();
  EXPECT_TRUE(picker.seen().startsWith("molecule::TForm8:"));
  EXPECT_EQ(c().model().structures.size(), 1u);
  EXPECT_EQ(c().scene().tables.object_count(), 150);
  EXPECT_EQ(c().model().current_file_name, "0");
  EXPECT_FALSE(window_->findChild<QWidget*>("CoolBar2")->isVisible());
  const QImage with_structure = screenshot("window_library_c60.png");
  EXPECT_NE(with_structure, with_example);
  // The cage is drawn in the view's part of the window.
  const QPoint view_centre = window_->view()->mapTo(window_.get(), window_->view()->rect().center());
  int lit = 0;
  for (int y = view_centre.y() - 100; y <= view_centre.y() + 100; y += 4)
    for (int x = view_centre.x() - 100; x <= view_centre.x() + 100; x += 4)
      lit += is_background(with_structure.pixel(x, y)) ? 0 : 1;
  EXPECT_GT(lit, 200);
}

// Enter in the picker's list opens the structure selected with the keys,
// as the OK button does.
TEST_F(MainWindowGl, EnterInThePickerOpensTheSelectedStructure) {
  DialogAnswer picker([](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>("FileListBox1");
    if (list == nullptr) return dialog.reject();
    const QList<QListWidgetItem*> found = list->findItems("C60足球烯.txt", Qt::MatchExactly);
    if (found.isEmpty()) return dialog.reject();
    list->setFocus();
    list->setCurrentItem(found.front());
    QTest::keyClick(list, Qt::Key_Return);
  });
  window_->findChild<QToolButton*>("SpeedButton25")->click();
  settle();
  EXPECT_TRUE(picker.seen().startsWith("molecule::TForm8:"));
  ASSERT_EQ(c().model().structures.size(), 1u);
  EXPECT_EQ(c().scene().tables.object_count(), 150);
  screenshot("window_library_enter.png");
}

}  // namespace
}  // namespace molecule
