// The vessel dialogs from the bench's pop-up menu with real clicks: reagents
// put into a beaker placed from the apparatus box with 添加药品 react when the experiment runs, the vessel
// dialog opened on the running bench follows the live amounts, and the
// amounts survive saving and reopening.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "editor/app/apparatus_box.h"
#include "editor/app/bench_view.h"
#include "editor/app/main_window.h"
#include "editor/app/variant_picker.h"
#include "lab/engine/bubble_particles.h"
#include "platform/services.h"
#include "tests/support/popup_choice.h"
#include "tests/support/window_app.h"
#include "tests/support/dialog_answer.h"

namespace {

using test_support::application;
using Seams = test_support::WindowSeams;

template <class T>
T* find(QWidget& parent, const char* name) {
  T* w = parent.findChild<T*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

class VesselDialogsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    window = std::make_unique<editor::MainWindow>(seams.services(), nullptr, CORVANE_DATA_DIR, "");
    window->setGeometry(0, 0, 900, 640);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->started(); }, 5000));
    QTest::qWait(100);
  }
  void TearDown() override {
    if (window) window->editor().stop();
    window.reset();
  }
  lab::Lab& lab() { return window->editor().lab(); }

  // A 100 ml beaker placed on the empty bench from the apparatus box.
  int place_beaker(int x, int y) {
    click(window->apparatus_box()->findChild<QToolButton*>("SpeedButton1"));  // 烧杯
    click(window->variant_picker()->panel(1)->findChild<QToolButton*>("SpeedButton1"));  // 100ml
    click(window->bench_view(), QPoint(x, y));
    EXPECT_EQ(lab().rq_count(), 1);
    EXPECT_EQ(lab().allrq[0].kind, lab::kBeaker);
    return lab().rq_count() - 1;
  }
  void click(QWidget* w, QPoint at = {}) {
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
    QTest::qWait(10);
  }

  // Right click on the bench at (x, y) and choose a pop-up item by name.
  void choose_from_popup(int x, int y, const char* item) {
    test_support::choose_from_popup(window->bench_view(), QPoint(x, y), item);
  }

  Seams seams;
  std::unique_ptr<editor::MainWindow> window;
};

TEST_F(VesselDialogsWindow, AcidAndZincAddedFromThePopupReactWhileTheDialogWatches) {
  const int beaker = place_beaker(300, 260);

  // 添加药品: 50 ml of 0.1 mol/L hydrochloric acid, then 1 g of zinc.
  bool added = false;
  test_support::DialogAnswer fill([&](QDialog& d) {
    if (d.objectName() != "TForm5") return d.reject();
    if (!added) {
      added = true;
      auto* pages = find<QTabWidget>(d, "PageControl1");
      pages->setCurrentIndex(4);
      find<QTabWidget>(d, "PageControl2")->setCurrentIndex(0);
      find<QLineEdit>(d, "Edit17")->setText("hcl");
      QTest::keyClick(find<QLineEdit>(d, "Edit17"), Qt::Key_Return);  // looked up: HCl(溶液)
      find<QLineEdit>(d, "Edit19")->setText("0.1");
      find<QLineEdit>(d, "Edit18")->setText("50");
      QTest::mouseClick(find<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
      pages->setCurrentIndex(0);
      find<QLineEdit>(d, "Edit12")->setText("Zn(固体)");
      find<QRadioButton>(d, "RadioButton2")->setChecked(true);
      find<QLineEdit>(d, "Edit2")->setText("1");
      QTest::mouseClick(find<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
    }
    QTest::mouseClick(find<QPushButton>(d, "BitBtn2"), Qt::LeftButton);
  });
  choose_from_popup(300, 260, "N16");
  ASSERT_TRUE(QTest::qWaitFor([&] { return fill.answers() > 0 && !QApplication::activeModalWidget(); }, 10000));
  EXPECT_TRUE(seams.messages.shown.empty()) << seams.messages.shown.front().text;
  const lab::RONGQI& rq = lab().allrq[static_cast<std::size_t>(beaker)];
  ASSERT_EQ(rq.yp_count, 3);
  EXPECT_EQ(rq.yp[0]->full_name, "H2O(液体)");
  EXPECT_NEAR(rq.yp_mass[0], 50, 1e-9);
  EXPECT_EQ(rq.yp[1]->full_name, "HCl(溶解)");
  EXPECT_NEAR(rq.yp_mol[1], 0.005, 1e-15);
  EXPECT_EQ(rq.yp[2]->full_name, "Zn(固体)");
  EXPECT_NEAR(rq.yp_mass[2], 1, 1e-9);
  const auto path = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "vessel_dialogs_zinc.cvn";
  ASSERT_TRUE(lab().save_file(path.string(), 1));
  const std::vector<double> saved(rq.yp_mol.begin(), rq.yp_mol.begin() + 3);

  // Run for 5 s; the bubbles rise and the hydrogen grows. After half a
  // second 属性 opens on the running bench: its grid follows the live
  // amounts and nothing in it edits.
  QTest::mouseClick(find<QToolButton>(*window, "SpeedButton19"), Qt::LeftButton);
  QElapsedTimer clock;
  clock.start();
  int bubbles = 0;
  double hydrogen = 0;
  auto sample = [&] {
    const lab::RONGQI& live = lab().allrq[static_cast<std::size_t>(beaker)];
    if (const auto& b = lab().allbuble[static_cast<std::size_t>(beaker)]) bubbles = std::max(bubbles, b->count());
    const int h2 = live.find_yp_in_rq("H2(气体)");
    if (h2 >= 0) hydrogen = std::max(hydrogen, live.yp_mol[static_cast<std::size_t>(h2)] + live.gas_made);
  };
  while (clock.elapsed() < 500) {
    QTest::qWait(50);
    sample();
  }
  QStringList grids;
  QStringList amounts;
  bool editing = true;
  test_support::DialogAnswer watch([&](QDialog& d) {
    if (d.objectName() != "TForm4") return d.reject();
    sample();
    auto* grid = find<QTableWidget>(d, "StringGrid1");
    editing = find<QPushButton>(d, "BitBtn1")->isEnabled() || find<QPushButton>(d, "BitBtn3")->isEnabled();
    QString text;
    for (int r = 0; r < grid->rowCount(); ++r)
      for (int c = 1; c < 4; ++c) text += (grid->item(r, c) ? grid->item(r, c)->text() : QString()) + " ";
    grids << text;
    // The amount field of the selected substance (the acid, which the zinc
    // uses up) follows like the grid.
    if (grid->currentRow() != 1) grid->setCurrentCell(1, 1);
    amounts << find<QLineEdit>(d, "Edit2")->text();
    if (grids.size() >= 8) QTest::mouseClick(find<QPushButton>(d, "BitBtn2"), Qt::LeftButton);
  });
  choose_from_popup(300, 260, "PopupMenu_property");
  ASSERT_TRUE(QTest::qWaitFor([&] { return grids.size() >= 8 && !QApplication::activeModalWidget(); }, 20000));
  EXPECT_FALSE(editing);
  EXPECT_TRUE(grids.front().contains(QString::fromUtf8("ZnCl2(溶解)"))) << grids.front().toStdString();
  grids.removeDuplicates();
  EXPECT_GT(grids.size(), 1) << "the amounts never changed in the open dialog";
  amounts.removeDuplicates();
  EXPECT_GT(amounts.size(), 1) << "the amount field kept its opening value";
  while (clock.elapsed() < 5000) {
    QTest::qWait(50);
    sample();
  }
  EXPECT_GT(bubbles, 0);
  EXPECT_GT(hydrogen, 0);

  // Stop, then the saved document reopens with the amounts put in.
  QTest::mouseClick(find<QToolButton>(*window, "SpeedButton20"), Qt::LeftButton);
  ASSERT_TRUE(lab().open_file(path.string(), 1));
  const lab::RONGQI& reopened = lab().allrq[static_cast<std::size_t>(beaker)];
  ASSERT_EQ(reopened.yp_count, 3);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(reopened.yp_mol[k], saved[k], 1e-13 * saved[k]);
}

// 添加药品 puts its form 5 pixels right of the vessel as shown, or left of
// it when the form would leave the window; it never covers the vessel.
TEST_F(VesselDialogsWindow, AddReagentOpensBesideTheVessel) {
  const int beaker = place_beaker(200, 260);
  QWidget* bench = window->bench_view();
  struct Case {
    int x;
    bool right;
  };
  for (const Case c : {Case{200, true}, Case{760, false}}) {
    lab::RONGQI& rq = lab().allrq[static_cast<std::size_t>(beaker)];
    rq.x = c.x;
    window->editor().prepar();
    const int half = lab().rq_width(beaker) / 2;
    const int vessel_left = bench->mapToGlobal(QPoint(c.x - half, 0)).x();
    const int vessel_right = bench->mapToGlobal(QPoint(c.x + half, 0)).x();
    QRect form;
    test_support::DialogAnswer close([&](QDialog& d) {
      if (d.objectName() == "TForm5") form = d.geometry();
      d.reject();
    });
    choose_from_popup(c.x, 260, "N16");
    ASSERT_TRUE(QTest::qWaitFor([&] { return close.answers() > 0 && !QApplication::activeModalWidget(); }, 10000));
    ASSERT_FALSE(form.isNull()) << c.x;
    if (c.right) {
      EXPECT_EQ(form.left(), vessel_right + 5) << c.x;
    } else {
      EXPECT_EQ(form.right() + 1, vessel_left - 5) << c.x;
      EXPECT_GT(vessel_right + form.width(), window->geometry().right()) << "room on the right";
    }
  }
}

}  // namespace
