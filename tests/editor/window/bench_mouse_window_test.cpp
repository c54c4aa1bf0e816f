// The bench of the real editor window under the mouse: dragging a flask
// with its tube, a rubber-band selection moved as a whole, the pop-up menu
// over a beaker, and undo after each step.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <filesystem>

#include "editor/app/bench_view.h"
#include "editor/app/main_window.h"
#include "lab/model/lab.h"
#include "platform/services.h"
#include "tests/support/window_app.h"

namespace {

using test_support::application;
using Seams = test_support::WindowSeams;

class BenchWindow : public ::testing::Test {
 protected:
  // Opens a copy of a shipped example.
  void open(const std::string& example) {
    application();
    const auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "bench_window" /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    document = dir / example;
    std::filesystem::copy_file(std::filesystem::path(CORVANE_DATA_DIR) / "examples" / example, document);
    window = std::make_unique<editor::MainWindow>(seams.services(), nullptr, CORVANE_DATA_DIR, document.string());
    window->setGeometry(0, 0, 900, 640);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->started(); }, 5000));
    QTest::qWait(50);
  }
  void TearDown() override {
    if (window) window->editor().stop();
    window.reset();
  }

  lab::Lab& lab() { return window->editor().lab(); }
  QWidget* view() { return window->bench_view(); }
  int find(int kind, int nth = 0) {
    for (int i = 0; i < lab().rq_count(); ++i)
      if (lab().allrq[i].kind == kind && nth-- == 0) return i;
    return -1;
  }
  // A press, moves in 10 px steps and a release, as the mouse makes them.
  void drag(QPoint from, QPoint to) {
    QTest::mousePress(view(), Qt::LeftButton, {}, from);
    const int steps = 5;
    for (int s = 1; s <= steps; ++s) QTest::mouseMove(view(), from + (to - from) * s / steps);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
  }
  // The Edit menu's undo item, the one Ctrl+Z calls. (The key itself needs
  // the window active, which parallel window tests on one display do not
  // guarantee.)
  void undo() {
    QAction* item = window->findChild<QAction*>("N42");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
  }
  // Where the saved document puts the first object of a kind.
  static std::pair<int, int> saved_position(const std::filesystem::path& file, int kind) {
    lab::Lab reread;
    EXPECT_TRUE(reread.open_file(file.string(), 1));
    for (const lab::RONGQI& rq : reread.allrq)
      if (rq.kind == kind) return {rq.x, rq.y};
    return {0, 0};
  }

  Seams seams;
  std::filesystem::path document;
  std::unique_ptr<editor::MainWindow> window;
};

TEST_F(BenchWindow, DraggingTheFlaskMovesItAndItsTubeIntoTheSavedDocument) {
  open("hydrogen.cvn");
  window->editor().zoom_in();  // positions are stored divided by the zoom
  QTest::qWait(20);
  const double zoom = lab().zoom;
  ASSERT_GT(zoom, 1.05);
  const int flask = find(lab::kConicalFlask);
  ASSERT_GE(flask, 0);
  int tube = -1;
  for (int t = 0; t < lab().dg_count(); ++t)
    if (lab().alldg[t].end1_name == lab().allrq[flask].name) tube = t;
  ASSERT_GE(tube, 0);
  const QPoint start(lab().allrq[flask].x, lab().allrq[flask].y);
  const QPoint end1(lab().alldg[tube].x1, lab().alldg[tube].y1);
  ASSERT_TRUE(window->editor().save());
  const auto before = saved_position(document, lab::kConicalFlask);
  EXPECT_FALSE(window->editor().modified());

  drag(start, start + QPoint(50, 0));
  EXPECT_EQ(lab().allrq[flask].x, start.x() + 50);
  EXPECT_EQ(lab().allrq[flask].y, start.y());
  EXPECT_EQ(lab().alldg[tube].x1, end1.x() + 50);
  EXPECT_TRUE(window->editor().modified());
  ASSERT_TRUE(window->editor().save());
  const auto after = saved_position(document, lab::kConicalFlask);
  // Stored: 50 / zoom further right, read back at the zoom.
  EXPECT_NEAR(after.first - before.first, 50, 1);
  EXPECT_EQ(after.second, before.second);

  // Undo goes back to the snapshot before the drag (taken at zoom 1).
  undo();
  const lab::RONGQI& restored = lab().allrq[find(lab::kConicalFlask)];
  EXPECT_NEAR(restored.x / lab().zoom, start.x() / zoom, 0.5);
}

TEST_F(BenchWindow, ABandSelectionMovesTogetherAndUndoRestoresEachStep) {
  open("hydrogen.cvn");
  const int tube = find(lab::kTestTube);
  const int match = find(lab::kMatch);
  ASSERT_GE(tube, 0);
  ASSERT_GE(match, 0);
  const lab::RONGQI& t = lab().allrq[tube];
  const lab::RONGQI& m = lab().allrq[match];
  const QPoint tube_at(t.x, t.y), match_at(m.x, m.y);
  const QPoint corner1(std::min(t.x, m.x) - 60, std::min(t.y, m.y) - 70);
  const QPoint corner2(std::max(t.x, m.x) + 60, std::max(t.y, m.y) + 70);
  drag(corner1, corner2);
  EXPECT_EQ(lab().allrq[tube].selected, 1);
  EXPECT_EQ(lab().allrq[match].selected, 1);
  EXPECT_EQ(lab().select_band, (std::array<int, 4>{corner1.x(), corner1.y(), corner2.x(), corner2.y()}));

  drag(tube_at, tube_at + QPoint(-40, 20));
  EXPECT_EQ(QPoint(lab().allrq[tube].x, lab().allrq[tube].y), tube_at + QPoint(-40, 20));
  EXPECT_EQ(QPoint(lab().allrq[match].x, lab().allrq[match].y), match_at + QPoint(-40, 20));
  drag(tube_at + QPoint(-40, 20), tube_at + QPoint(-80, 20));
  EXPECT_EQ(lab().allrq[match].x, match_at.x() - 80);

  undo();
  EXPECT_EQ(lab().allrq[find(lab::kMatch)].x, match_at.x() - 40);
  undo();
  EXPECT_EQ(lab().allrq[find(lab::kMatch)].x, match_at.x());
  EXPECT_EQ(lab().allrq[find(lab::kTestTube)].y, tube_at.y());
}

TEST_F(BenchWindow, TheRightClickMenuOverABeakerTiltsItAndUndoStandsItUp) {
  open("copper_sulfate.cvn");
  const int beaker = find(lab::kBeaker);
  ASSERT_GE(beaker, 0);
  ASSERT_EQ(lab().allrq[beaker].state, lab::kUpright);
  const QPoint at(lab().allrq[beaker].x, lab().allrq[beaker].y + 10);
  QTest::mouseClick(view(), Qt::RightButton, {}, at);
  auto* menu = window->findChild<QMenu*>("PopupMenu1");
  ASSERT_TRUE(menu);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
  auto* tilt = menu->findChild<QAction*>("N18");
  ASSERT_TRUE(tilt);
  EXPECT_TRUE(tilt->isVisible());
  EXPECT_EQ(tilt->text(), QString::fromUtf8("倾倒"));
  EXPECT_FALSE(tilt->isChecked());
  EXPECT_TRUE(menu->findChild<QAction*>("N45")->isVisible());
  EXPECT_FALSE(menu->findChild<QAction*>("N2")->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tilt).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000));
  EXPECT_EQ(lab().allrq[beaker].state, lab::kTilted);
  EXPECT_TRUE(window->editor().modified());
  undo();
  EXPECT_EQ(lab().allrq[find(lab::kBeaker)].state, lab::kUpright);
}

}  // namespace
