// The player's window on compiled examples: its components, the run
// controls, the pop-up menu, closing, and a program without an experiment.

#include <gtest/gtest.h>

#include "tests/support/window_app.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "lab/model/rongqi_slots.h"
#include "lab/package/compiled_experiment.h"
#include "platform/folders.h"
#include "platform/line_list.h"
#include "platform/services.h"
#include "lab/ui/bench_widget.h"
#include "player/player_window.h"

namespace {

namespace fs = std::filesystem;
// Data root of the build; the archive and example documents are read from under it.
const fs::path kData = CORVANE_DATA_DIR;

using test_support::application;

// Reads a whole file that the test expects to exist.
std::string bytes_of(const fs::path& p) { return *platform::read_file_bytes(p); }

// A stand-in player with the shaded archive and an example appended.
fs::path compiled_example(const fs::path& folder, const std::string& name) {
  using lab::package::little_endian32;
  // The file is laid out as 2000 player bytes, the archive length as little-endian 32 bits, the
  // archive, the document length, the document, and last the player length; with an archive of A
  // bytes and a document of D bytes the file is 2000+4+A+4+D+4 bytes and its last four bytes read
  // 2000.
  const std::string player(2000, 'P');
  const std::string archive = bytes_of(kData / "res/res001.obj");
  const std::string document = bytes_of(kData / "examples" / (name + ".cvn"));
  const fs::path exe = folder / (name + ".exe");
  (void)platform::write_file_atomic(
      exe, player + little_endian32(static_cast<std::int32_t>(archive.size())) + archive +
               little_endian32(static_cast<std::int32_t>(document.size())) + document +
               little_endian32(static_cast<std::int32_t>(player.size())));
  // The path is returned whether or not the atomic write succeeded.
  return exe;
}

using test_support::WindowSeams;

class PlayerWindowTest : public ::testing::Test {
 protected:
  // Each test gets a fresh folder named after it, which also holds the player's Windows folder.
  void SetUp() override {
    application();
    root = fs::path(CORVANE_TEST_OUTPUT_DIR) / "player_window" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void open(const fs::path& exe) {
    // The player window gets the recording services, the program to read its experiment from, and
    // a Windows folder under the test's root.
    window = std::make_unique<player::PlayerWindow>(seams.services(), exe, root / "windows");
    window->setGeometry(0, 0, 760, 520);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->started(); }, 10000));
    // A short extra wait lets pending events settle before the test inspects the window.
    QTest::qWait(50);
  }
  void TearDown() override {
    // The bench is stopped before the window is destroyed, since a test may leave it running.
    if (window) window->bench().stop();
    window.reset();
  }
  template <class T>
  T* child(const char* name) {
    return window->findChild<T*>(name);
  }
  // A toolbar button, or a PopupMenu1 item as the menu would show it now.
  bool enabled(const char* name) {
    if (auto* b = child<QToolButton>(name)) return b->isEnabled();
    const lab::PopupModel model = window->bench().popup_model();
    const lab::PopupItem* item = model.find(name);
    return item && item->visible && item->enabled;
  }
  // Right-clicks the bench at a canvas point; the captions of the visible
  // items of the menu that opens (the checked ones marked with "✓").
  QStringList right_click(QPoint at) {
    QTest::mouseClick(window->bench_image(), Qt::RightButton, Qt::KeyboardModifiers(), at);
    QStringList captions;
    // Returns an empty list when no menu opens within 5 s.
    if (!QTest::qWaitFor([&] { return window->popup_menu()->isVisible(); }, 5000)) return captions;
    // Separators and hidden items are skipped; a checked enabled 橡皮塞 gives "✓橡皮塞" and a disabled
    // 属性 gives "属性 (disabled)".
    for (QAction* a : window->popup_menu()->actions())
      if (a->isVisible() && !a->isSeparator())
        captions << (a->isChecked() ? "✓" : "") + a->text() + (a->isEnabled() ? "" : " (disabled)");
    // The menu is closed so the next right click opens it afresh.
    window->popup_menu()->close();
    return captions;
  }
  // A grab of the bench image, compared before and after running to see that the drawing changed.
  QImage bench_picture() { return window->bench_image()->grab().toImage(); }

  fs::path root;
  WindowSeams seams;
  std::unique_ptr<player::PlayerWindow> window;
};

TEST_F(PlayerWindowTest, ComponentsAndTheBenchOfTheCompiledExample) {
  open(compiled_example(root, "hydrogen"));
  // A compiled example starts ready, with no message box shown.
  EXPECT_EQ(window->start_outcome(), lab::PlayerStart::ready);
  EXPECT_TRUE(seams.messages.shown.empty());
  EXPECT_EQ(window->objectName(), "Form1");
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("TovaskQuenvarolistex V3.0"));
  EXPECT_TRUE(window->autoFillBackground());
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xE3, 0xE3, 0xE3));
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  for (const char* name : {"Panel1", "ScrollBox1", "Image1", "Bevel2", "Bevel3", "Label1", "Label2", "Label3",
                           "Label6", "PopupMenu1"})
    EXPECT_TRUE(window->findChild<QObject*>(name)) << name;
  // The top panel holding the buttons must be exactly 33 pixels high.
  EXPECT_EQ(child<QWidget>("Panel1")->height(), 33);

  struct Button {
    const char* name;
    const char* hint;
    QRect geometry;
  };
  // The three run buttons are 21 wide and sit 24 pixels apart at x 8, 32 and 56; the zoom buttons
  // are 25 wide and adjacent at 94 and 119; SpeedButton1 has no tooltip.
  const Button buttons[] = {
      {"SpeedButton19", "运行", {8, 4, 21, 25}},  {"SpeedButton20", "停止", {32, 4, 21, 25}},
      {"SpeedButton21", "暂停", {56, 4, 21, 25}}, {"SpeedButton28", "放大", {94, 4, 25, 25}},
      {"SpeedButton29", "缩小", {119, 4, 25, 25}}, {"SpeedButton1", "", {160, 4, 25, 25}},
  };
  for (const Button& b : buttons) {
    auto* button = child<QToolButton>(b.name);
    ASSERT_TRUE(button) << b.name;
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.name;
    EXPECT_EQ(button->geometry(), b.geometry) << b.name;
  }
  // The loaded experiment must put at least one vessel on the bench.
  EXPECT_GT(window->bench().lab().rq_count(), 0);
  // The bench is as wide as the scroll box's viewport.
  EXPECT_EQ(window->bench().bench().width(), window->scroll_box()->viewport()->width());
  EXPECT_TRUE(window->bench_image()->isEnabled());
}

TEST_F(PlayerWindowTest, RunControlsByRunStateAndTheBenchReacts) {
  open(compiled_example(root, "hydrogen"));
  // Expected enabled state of the run, stop and pause controls, each as toolbar button and as menu
  // item.
  struct Row {
    const char* state;
    bool b19, n6, b20, n8, b21, n13;
  };
  auto check = [&](const Row& r) {
    EXPECT_EQ(enabled("SpeedButton19"), r.b19) << r.state;
    EXPECT_EQ(enabled("N6"), r.n6) << r.state;
    EXPECT_EQ(enabled("SpeedButton20"), r.b20) << r.state;
    EXPECT_EQ(enabled("N8"), r.n8) << r.state;
    EXPECT_EQ(enabled("SpeedButton21"), r.b21) << r.state;
    EXPECT_EQ(enabled("N13"), r.n13) << r.state;
  };
  // At start the stop and pause buttons are off, yet their menu items N8 and N13 are already
  // enabled.
  check({"at start", true, true, false, true, false, true});
  const QImage before = bench_picture();
  QTest::mouseClick(child<QToolButton>("SpeedButton19"), Qt::LeftButton);
  check({"running", false, false, true, true, true, true});
  // The zinc reacts: bubbles rise and the gas goes through the tubes.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bench_picture() != before && window->bench().lab().lab_time > 1; }, 20000));
  // Pausing goes through the popup command N13 rather than a button, so the menu path is exercised
  // too.
  window->bench().popup_commands().run("N13");
  check({"paused", true, true, true, true, false, false});
  // The run button on a paused bench resumes running.
  QTest::mouseClick(child<QToolButton>("SpeedButton19"), Qt::LeftButton);
  EXPECT_EQ(window->bench().lab().run_state, lab::kRunning);
  // N8 stops the bench; afterwards only the run controls remain enabled.
  window->bench().popup_commands().run("N8");
  check({"stopped", true, true, false, false, false, false});
  EXPECT_EQ(window->bench().lab().run_state, lab::kStopped);
  EXPECT_TRUE(seams.messages.shown.empty());
}

TEST_F(PlayerWindowTest, RightClicksOpenThePopupForWhatLiesThere) {
  open(compiled_example(root, "hydrogen"));
  const QStringList run_items = {QString::fromUtf8("运行"), QString::fromUtf8("停止"),
                                 QString::fromUtf8("暂停/继续"), QString::fromUtf8("关于Drunelvast"),
                                 QString::fromUtf8("退出")};
  // Empty bench: the always-shown items, 属性 disabled.
  const QStringList empty_bench = QStringList{QString::fromUtf8("属性 (disabled)")} + run_items;
  // A point 5 pixels in from the left and bottom edges lies on empty bench, so the selection type
  // stays 0.
  EXPECT_EQ(right_click(QPoint(5, window->bench().bench().height() - 5)), empty_bench);
  EXPECT_EQ(window->bench().lab().sel_type, 0);

  // The stoppered conical flask: its rubber stopper, ticked; no tilt.
  const lab::Lab& lab = window->bench().lab();
  // The loop overwrites flask each time, so it ends on the last conical flask; -1 means none was
  // found.
  int flask = -1;
  for (int i = 0; i < lab.rq_count(); ++i)
    if (lab.allrq[static_cast<std::size_t>(i)].kind == lab::kConicalFlask) flask = i;
  ASSERT_GE(flask, 0);
  // rq is a reference into the lab, so later reads see the stopper change made by N2.
  const lab::RONGQI& rq = lab.allrq[static_cast<std::size_t>(flask)];
  ASSERT_EQ(rq[lab::VesselSlots::stopper], 1);
  const QStringList stoppered =
      QStringList{QString::fromUtf8("✓橡皮塞"), QString::fromUtf8("属性 (disabled)")} + run_items;
  // Clicking 10 pixels below the flask's position selects it.
  EXPECT_EQ(right_click(QPoint(rq.x, rq.y + 10)), stoppered);
  EXPECT_EQ(lab.sel_type, lab::kConicalFlask);
  EXPECT_EQ(lab.sel_index, flask);

  // 橡皮塞 takes the stopper out; the flask may then be tilted.
  window->bench().popup_commands().run("N2");
  EXPECT_EQ(rq[lab::VesselSlots::stopper], 0);
  // With the stopper out, 倾倒 is offered and neither stopper is ticked.
  const QStringList open_flask = QStringList({QString::fromUtf8("倾倒"), QString::fromUtf8("橡皮塞"),
                                             QString::fromUtf8("玻璃塞"), QString::fromUtf8("属性 (disabled)")}) +
                                run_items;
  EXPECT_EQ(right_click(QPoint(rq.x, rq.y + 10)), open_flask);
}

TEST_F(PlayerWindowTest, ClosingWhileRunningNeverAsks) {
  open(compiled_example(root, "hydrogen"));
  QTest::mouseClick(child<QToolButton>("SpeedButton19"), Qt::LeftButton);
  QTest::qWait(200);
  // close() succeeds with no question asked; the run is stopped and the bench emptied of vessels.
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(seams.messages.shown.empty());
  EXPECT_EQ(window->bench().lab().run_state, lab::kStopped);
  EXPECT_EQ(window->bench().lab().rq_count(), 0);
}

TEST_F(PlayerWindowTest, TheDataFolderIsThisWindowsOwnAndGoesWithIt) {
  open(compiled_example(root, "hydrogen"));
  const fs::path data = window->data_folder();
  // The data folder sits directly under the player data root of this window's Windows folder.
  ASSERT_EQ(data.parent_path(), lab::player_data_root(root / "windows"));
  EXPECT_TRUE(fs::exists(data / "chem_data.tmp"));
  EXPECT_EQ(window->bench().lab().app_path, data);
  // Destroying the window must remove its data folder.
  window.reset();
  EXPECT_FALSE(fs::exists(data));
}

TEST_F(PlayerWindowTest, AProgramWithoutAnExperimentSaysSoAndCloses) {
  // This test program stands for the bare player.
  open(platform::program_folder() / "player_window_tests");
  // The test binary carries no experiment payload, so the start ends in quit after exactly one
  // kNoExperiment message, with the window hidden.
  EXPECT_EQ(window->start_outcome(), lab::PlayerStart::quit);
  ASSERT_EQ(seams.messages.shown.size(), 1u);
  EXPECT_EQ(seams.messages.shown[0].text, lab::kNoExperiment);
  EXPECT_FALSE(window->isVisible());
  // No chem_data.tmp may exist anywhere under the data root, so nothing was unpacked.
  for (const auto& entry : fs::recursive_directory_iterator(lab::player_data_root(root / "windows")))
    EXPECT_NE(entry.path().filename(), "chem_data.tmp");
}

}  // namespace
