// The editor's 编译成可执行文件 and 生成网络课件 from its real menu on the
// shipped examples, and each compiled file started as a program of its own.

#include <gtest/gtest.h>

#include "tests/support/window_app.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "editor/app/main_window.h"
#include "lab/package/compiled_experiment.h"
#include "lab/package/courseware.h"
#include "lab/play/player_start.h"
#include "platform/line_list.h"
#include "platform/services.h"
#include "tests/support/dialog_answer.h"

namespace {

namespace fs = std::filesystem;
const fs::path kData = CORVANE_DATA_DIR;

using test_support::application;

std::string bytes_of(const fs::path& p) {
  auto b = platform::read_file_bytes(p);
  return b ? *b : std::string();
}

using test_support::WindowSeams;

// The data folder a running player made for itself under a Windows folder.
fs::path own_data_folder(const fs::path& windows, qint64 pid) {
  // The error code keeps iteration from throwing: while the player has not yet made its data root,
  // the loop simply ends and the empty path is returned, which the callers keep polling on.
  std::error_code ec;
  // The trailing dot keeps one process id from matching another that merely starts with the same
  // digits: for pid 12 the prefix "12." matches "12.x" but not "123.x".
  const std::string prefix = std::to_string(pid) + ".";
  for (fs::directory_iterator it(lab::player_data_root(windows), ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with(prefix)) return it->path();
  return {};
}

// Starts from this process's environment, so everything else is inherited, and points WINDIR at
// the given folder so the player's data root lands under the test output; the offscreen platform
// lets it run without a display.
QProcessEnvironment player_environment(const fs::path& windows) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("WINDIR", QString::fromStdString(windows.string()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  return env;
}

// The editor on an example, with the Windows folder under the test output.
class EditorExport : public ::testing::Test {
 protected:
  // Each test gets a fresh folder named after the test, and this process's WINDIR is pointed at
  // editor-windows under it, because the checks below read the editor's temp documents from
  // editor-windows/temp.
  void SetUp() override {
    application();
    root = fs::path(CORVANE_TEST_OUTPUT_DIR) / "compile_and_play" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Leftovers of an earlier run are removed so that the existence checks later in the tests say
    // something about this run.
    fs::remove_all(root);
    fs::create_directories(root);
    // The old value is kept before being overwritten so TearDown can put it back; a WINDIR that
    // was set but empty ends up unset.
    if (const char* w = std::getenv("WINDIR")) saved_windir = w;
    ::setenv("WINDIR", (root / "editor-windows").c_str(), 1);
  }
  void TearDown() override {
    // The window is destroyed while WINDIR still points at the test folder, and only then is the
    // environment restored.
    window.reset();
    if (saved_windir.empty()) {
      ::unsetenv("WINDIR");
    } else {
      ::setenv("WINDIR", saved_windir.c_str(), 1);
    }
  }
  // Builds the editor with the recording seams, the data root and the example's .cvn path, then
  // polls for up to 10 s until the window reports it has started.
  void open(const std::string& example) {
    window = std::make_unique<editor::MainWindow>(seams.services(), nullptr, kData,
                                                  (kData / "examples" / (example + ".cvn")).string());
    window->setGeometry(0, 0, 760, 520);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->started(); }, 10000));
  }
  void trigger(const char* item) {
    // The menu item is found by its object name; the test fails, naming the item, when it is
    // missing or disabled instead of triggering a disabled action.
    QAction* action = window->findChild<QAction*>(item);
    ASSERT_TRUE(action) << item;
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
  }
  // Text of the most recent recorded message box, or empty when none has been shown.
  std::string last_message() const { return seams.messages.shown.empty() ? "" : seams.messages.last().text; }

  // Per-test output folder; the compiled files, data folders and web pages all go under it.
  fs::path root;
  std::string saved_windir;
  // Records message boxes and answers file dialogs from a script, so no real dialog waits for
  // input.
  WindowSeams seams;
  std::unique_ptr<editor::MainWindow> window;
};

TEST_F(EditorExport, EachShippedExampleCompilesAndPlaysAsAProgramOfItsOwn) {
  // The window is reset at the end of each pass, so every example opens in a fresh editor.
  for (const std::string example : {"hydrogen", "neutralisation", "copper_sulfate"}) {
    SCOPED_TRACE(example);
    open(example);
    // The save dialog answers with the bare example name under root; the file is then expected at
    // that name with .exe added.
    seams.files.script(platform::FileDialogAnswer{(root / example).string(), 0});
    trigger("N27");
    EXPECT_EQ(last_message(), "编译成功");
    const fs::path exe = root / (example + ".exe");
    // The compiled file must begin with the exact bytes of res/chemexe.tm and be longer, the rest
    // being the payload.
    const std::string compiled = bytes_of(exe);
    const std::string player = bytes_of(kData / "res/chemexe.tm");
    ASSERT_GT(compiled.size(), player.size());
    EXPECT_EQ(compiled.compare(0, player.size(), player), 0);
    // The offsets and lengths are parsed from the compiled bytes themselves; the archive slice
    // must equal res/res001.obj byte for byte.
    auto layout = lab::package::read_payload_layout(compiled);
    ASSERT_TRUE(layout) << layout.error();
    EXPECT_EQ(compiled.substr(static_cast<std::size_t>(layout->archive_offset),
                              static_cast<std::size_t>(layout->archive_length)),
              bytes_of(kData / "res/res001.obj"));
    // The embedded document must equal the temp document the editor wrote under
    // editor-windows/temp.
    const std::string document = compiled.substr(static_cast<std::size_t>(layout->document_offset),
                                                 static_cast<std::size_t>(layout->document_length));
    EXPECT_EQ(document, bytes_of(root / "editor-windows/temp/tovask_chem.tmp"));

    // The compiled file runs by itself: it unpacks into its data folder and
    // stays up with the experiment on its bench.
    const fs::path windows = root / ("player-windows-" + example);
    QProcess program;
    program.setProcessEnvironment(player_environment(windows));
    program.start(QString::fromStdString(exe.string()), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    fs::path data;
    // data is assigned inside the predicate, so after the wait it holds the folder found for this
    // process id.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(data = own_data_folder(windows, program.processId())).empty(); }, 20000));
    // chem_data.tmp must match the embedded document byte for byte, and res/allyp.txt appearing
    // shows the archive was unpacked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bytes_of(data / "chem_data.tmp") == document; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(data / "res/allyp.txt"); }, 20000));
    // After a further 500 ms the process must still be running; its standard error is attached to
    // the failure to show why it exited.
    QTest::qWait(500);
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    // Killed and waited on, so no player is left running when the next example starts.
    program.kill();
    program.waitForFinished(5000);
    window.reset();
  }
}

TEST_F(EditorExport, CoursewareFromTheMenuWritesTheNemFileAndThePage) {
  open("hydrogen");
  fs::create_directories(root / "web");
  seams.files.script(platform::FileDialogAnswer{(root / "web/lab1.nem").string(), 0});
  {
    // Any dialog other than Tnetbuilder_set is rejected; the settings dialog is accepted by
    // clicking its Button1, which keeps its defaults.
    test_support::DialogAnswer settings([](QDialog& dialog) {
      if (dialog.objectName() != "Tnetbuilder_set") return dialog.reject();
      if (auto* ok = dialog.findChild<QPushButton*>("Button1")) ok->click();
    });
    trigger("N29");
    // seen() reports the class and title of the dialog that was answered; the braces end the
    // answer's lifetime right after this trigger.
    EXPECT_EQ(settings.seen().toStdString(), "editor::CoursewareSettingsDialog:网络课件设置");
  }
  EXPECT_EQ(last_message(), "生成网络课件已完成。");
  // The .nem file must equal courseware_bytes applied to the editor's temp document tovaskcvn.tmp
  // with 1 as its second argument.
  const std::string document = bytes_of(root / "editor-windows/temp/tovaskcvn.tmp");
  EXPECT_EQ(bytes_of(root / "web/lab1.nem"), lab::package::courseware_bytes(document, 1));
  // The page is written next to the .nem with the same base name; its lines must equal
  // courseware_page for default settings except the introduction, referring to lab1.nem.
  auto page = platform::load_lines(root / "web/lab1.htm");
  ASSERT_TRUE(page);
  EXPECT_EQ(*page, lab::package::courseware_page(lab::package::CoursewareSettings{.introduction = "课件简介:"},
                                                 "lab1.nem"));

  // Cancelled settings write nothing.
  seams.files.script(platform::FileDialogAnswer{(root / "web/lab2.nem").string(), 0});
  {
    test_support::DialogAnswer cancel([](QDialog& dialog) { dialog.reject(); });
    trigger("N29");
    // Exactly one dialog was answered, the rejected settings, and neither lab2.nem nor lab2.htm
    // may appear afterwards.
    EXPECT_EQ(cancel.answers(), 1);
  }
  EXPECT_FALSE(fs::exists(root / "web/lab2.nem"));
  EXPECT_FALSE(fs::exists(root / "web/lab2.htm"));
}

// Two compiled experiments started together on one Windows folder each
// unpack into a folder of their own and open their own document; the
// folders of killed players are cleared by the next player that starts.
TEST(TwoPlayers, StartedTogetherEachPlayTheirOwnExperiment) {
  // The shared QApplication must exist before any QProcess event loop work or widget.
  application();
  const fs::path root = fs::path(CORVANE_TEST_OUTPUT_DIR) / "compile_and_play" / "two_players";
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path windows = root / "windows";
  // Each player's compiled file and the document bytes it is expected to unpack.
  struct Player {
    fs::path exe;
    std::string document;
  };
  std::vector<Player> players;
  for (const std::string example : {"hydrogen", "copper_sulfate"}) {
    const fs::path document = kData / "examples" / (example + ".cvn");
    const fs::path exe = root / (example + ".exe");
    // The compiled file is built directly from player, archive and document, without going through
    // the editor.
    ASSERT_TRUE(lab::package::write_compiled_experiment(kData / "res/chemexe.tm", kData / "res/res001.obj", document,
                                                        exe)
                    .ok());
    players.push_back({exe, bytes_of(document)});
  }
  // Twenty rounds repeat the simultaneous start, since a mix-up between the two players would show
  // only in some orderings.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    QProcess programs[2];
    // Both processes are started before either is waited on, so their start-ups overlap on the
    // same Windows folder.
    for (int k = 0; k < 2; ++k) {
      programs[k].setProcessEnvironment(player_environment(windows));
      programs[k].start(QString::fromStdString(players[k].exe.string()), {});
    }
    for (int k = 0; k < 2; ++k) {
      ASSERT_TRUE(programs[k].waitForStarted(10000));
      fs::path data;
      // Each player must have its own pid folder holding its own document and the unpacked
      // archive; a mix-up would show the other example's document here.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            data = own_data_folder(windows, programs[k].processId());
            return !data.empty() && bytes_of(data / "chem_data.tmp") == players[k].document &&
                   fs::exists(data / "res/allyp.txt");
          },
          20000))
          << k;
    }
    QTest::qWait(300);
    // Killing leaves the players' data folders behind, which the last part of the test depends on.
    for (QProcess& program : programs) {
      EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
      program.kill();
      program.waitForFinished(5000);
    }
  }
  // The next player clears what the killed ones left once it is old enough.
  for (const auto& entry : fs::directory_iterator(lab::player_data_root(windows)))
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::minutes(1));
  // Every leftover folder was back-dated by one minute just above; a newly started player is
  // expected to remove them.
  QProcess last;
  last.setProcessEnvironment(player_environment(windows));
  last.start(QString::fromStdString(players[0].exe.string()), {});
  ASSERT_TRUE(last.waitForStarted(10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !own_data_folder(windows, last.processId()).empty(); }, 20000));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Exactly one entry must remain under the data root: the new player's own folder.
        return std::distance(fs::directory_iterator(lab::player_data_root(windows)), fs::directory_iterator()) == 1;
      },
      20000));
  last.kill();
  last.waitForFinished(5000);
}

}  // namespace
