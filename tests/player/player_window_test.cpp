// The player's window on compiled examples: its components, the run
// controls, the pop-up menu, closing, and a program without an experiment.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "lab/package/compiled_experiment.h"
#include "platform/folders.h"
#include "platform/line_list.h"
#include "platform/services.h"
#include "player/player_window.h"

namespace {

namespace fs = std::filesystem;
const fs::path kData = CORVANE_DATA_DIR;

QApplication& application() {
  static int argc = 1;
  static char name[] = "player_window_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

std::string bytes_of(const fs::path& p) { return *platform::read_file_bytes(p); }

// A stand-in player with the shaded archive and an example appended.
fs::path compiled_example(const fs::path& folder, const std::string& name) {
  using lab::package::little_endian32;
  const std::string player(2000, 'P');
  const std::string archive = bytes_of(kData / "res/res001.obj");
  const std::string document = bytes_of(kData / "examples" / (name + ".cvn"));
  const fs::path exe = folder / (name + ".exe");
  (void)platform::write_file_atomic(
      exe, player + little_endian32(static_cast<std::int32_t>(archive.size())) + archive +
               little_endian32(static_cast<std::int32_t>(document.size())) + document +
               little_endian32(static_cast<std::int32_t>(player.size())));
  return exe;
}

struct WindowSeams {
  platform::SteadyClock clock;
  platform::LcgRandom random;
  platform::RecordingMessageBoxes messages;
  platform::RecordingSound sound;
  platform::RecordingShell shell;
  platform::ScriptedFileDialogs files;
  platform::Services services() { return {&clock, &random, &messages, &sound, &shell, &files}; }
};

class PlayerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    root = fs::path(CORVANE_TEST_OUTPUT_DIR) / "player_window" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void open(const fs::path& exe) {
    window = std::make_unique<player::PlayerWindow>(seams.services(), exe, root / "windows");
    window->setGeometry(0, 0, 760, 520);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->started(); }, 10000));
    QTest::qWait(50);
  }
  void TearDown() override {
    if (window) window->bench().stop();
    window.reset();
  }
  template <class T>
  T* child(const char* name) {
    return window->findChild<T*>(name);
  }
  bool enabled(const char* name) {
    if (auto* b = child<QToolButton>(name)) return b->isEnabled();
    return window->item(name)->isEnabled();
  }
  QImage bench_picture() { return window->bench_image()->grab().toImage(); }

  fs::path root;
  WindowSeams seams;
  std::unique_ptr<player::PlayerWindow> window;
};

TEST_F(PlayerWindowTest, ComponentsAndTheBenchOfTheCompiledExample) {
  open(compiled_example(root, "hydrogen"));
  EXPECT_EQ(window->start_outcome(), lab::PlayerStart::ready);
  EXPECT_TRUE(seams.messages.shown.empty());
  EXPECT_EQ(window->objectName(), "Form1");
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("TovaskQuenvarolistex V3.0"));
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  for (const char* name : {"Panel1", "ScrollBox1", "Image1", "Bevel2", "Bevel3", "Label1", "Label2", "Label3",
                           "Label6", "PopupMenu1"})
    EXPECT_TRUE(window->findChild<QObject*>(name)) << name;
  EXPECT_EQ(child<QWidget>("Panel1")->height(), 33);

  struct Button {
    const char* name;
    const char* hint;
    QRect geometry;
  };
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
  EXPECT_GT(window->bench().lab().rq_count(), 0);
  EXPECT_EQ(window->bench().bench().width(), window->scroll_box()->viewport()->width());
  EXPECT_TRUE(window->bench_image()->isEnabled());
}

TEST_F(PlayerWindowTest, RunControlsByRunStateAndTheBenchReacts) {
  open(compiled_example(root, "hydrogen"));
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
  check({"at start", true, true, false, true, false, true});
  const QImage before = bench_picture();
  QTest::mouseClick(child<QToolButton>("SpeedButton19"), Qt::LeftButton);
  check({"running", false, false, true, true, true, true});
  // The zinc reacts: bubbles rise and the gas goes through the tubes.
  EXPECT_TRUE(QTest::qWaitFor([&] { return bench_picture() != before && window->bench().lab().lab_time > 1; }, 20000));
  window->item("N13")->trigger();
  check({"paused", true, true, true, true, false, false});
  QTest::mouseClick(child<QToolButton>("SpeedButton19"), Qt::LeftButton);
  EXPECT_EQ(window->bench().lab().run_state, lab::kRunning);
  window->item("N8")->trigger();
  check({"stopped", true, true, false, false, false, false});
  EXPECT_EQ(window->bench().lab().run_state, lab::kStopped);
  EXPECT_TRUE(seams.messages.shown.empty());
}

TEST_F(PlayerWindowTest, PopupOnAnEmptyBenchHoldsTheRunItemsAboutAndExit) {
  open(compiled_example(root, "hydrogen"));
  window->bench().lab().sel_type = 0;
  window->prepare_popup();
  QStringList visible;
  for (QAction* a : window->popup_menu()->actions())
    if (a->isVisible() && !a->isSeparator()) visible << a->text();
  EXPECT_EQ(visible, QStringList({QString::fromUtf8("属性"), QString::fromUtf8("运行"), QString::fromUtf8("停止"),
                                  QString::fromUtf8("暂停/继续"), QString::fromUtf8("关于Drunelvast"),
                                  QString::fromUtf8("退出")}));
  EXPECT_FALSE(window->item("PopupMenu_property")->isEnabled());
}

TEST_F(PlayerWindowTest, ClosingWhileRunningNeverAsks) {
  open(compiled_example(root, "hydrogen"));
  QTest::mouseClick(child<QToolButton>("SpeedButton19"), Qt::LeftButton);
  QTest::qWait(200);
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(seams.messages.shown.empty());
  EXPECT_EQ(window->bench().lab().run_state, lab::kStopped);
  EXPECT_EQ(window->bench().lab().rq_count(), 0);
}

TEST_F(PlayerWindowTest, AProgramWithoutAnExperimentSaysSoAndCloses) {
  // This test program stands for the bare player.
  open(platform::program_folder() / "player_window_tests");
  EXPECT_EQ(window->start_outcome(), lab::PlayerStart::quit);
  ASSERT_EQ(seams.messages.shown.size(), 1u);
  EXPECT_EQ(seams.messages.shown[0].text, lab::kNoExperiment);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(fs::exists(lab::player_data_folder(root / "windows") / "chem_data.tmp"));
}

}  // namespace
