/*
 * Tests the path helpers, the folder lookups that follow environment variables, the random-number
 * helpers and the recording service seams. to_slash_path drops a leading backslash and turns the
 * rest into slashes, and data_path joins the result to a root folder. windows_folder follows
 * WINDIR, or XDG_DATA_HOME when WINDIR is unset, and after the lookups the subfolders are found
 * created. rnd reduces a draw from a Random source by C remainder; ScriptedRandom replays pushed
 * values and LcgRandom repeats its sequence for a given seed. TestServices hands out a Services
 * whose parts record what they were asked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>

#include "platform/folders.h"
#include "platform/random.h"
#include "platform/services.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(Folders, DataPathsUseSlashes) {
  EXPECT_EQ(to_slash_path("\\res\\allyp.txt"), "res/allyp.txt");
  EXPECT_EQ(to_slash_path("res\\white"), "res/white");
  // A lone backslash reduces to an empty path, and an empty relative path leaves data_path at the
  // root itself.
  EXPECT_EQ(to_slash_path("\\"), "");
  EXPECT_EQ(data_path("/opt/lab", "\\sound\\bubble.wav"), fs::path("/opt/lab/sound/bubble.wav"));
  EXPECT_EQ(data_path("/opt/lab", ""), fs::path("/opt/lab"));
}

TEST(Folders, ProgramFolderHoldsTheTestExecutable) {
  fs::path dir = program_folder();
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::exists(dir / "platform_core_tests"));
}

TEST(Folders, WindowsFolderFollowsWindirAndIsCreated) {
  fs::path root = fs::temp_directory_path() / ("corvane-win-" + std::to_string(::getpid()));
  const char* old = std::getenv("WINDIR");
  // The old WINDIR is copied into a string before setenv, because the getenv pointer need not stay
  // valid once the environment changes. The copy is put back at the end of the test.
  std::string saved = old ? old : "";
  ::setenv("WINDIR", root.c_str(), 1);
  EXPECT_EQ(windows_folder(), root);
  EXPECT_EQ(system_folder(), root / "system");
  EXPECT_EQ(temp_folder(), root / "temp");
  EXPECT_TRUE(fs::is_directory(root / "system"));
  EXPECT_TRUE(fs::is_directory(root / "temp"));
  ::unsetenv("WINDIR");
  // With WINDIR unset, windows_folder falls back to XDG_DATA_HOME/corvane/windows.
  fs::path home = fs::temp_directory_path() / ("corvane-xdg-" + std::to_string(::getpid()));
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  EXPECT_EQ(windows_folder(), home / "corvane" / "windows");
  EXPECT_TRUE(fs::is_directory(home / "corvane" / "windows"));
  ::unsetenv("XDG_DATA_HOME");
  if (old) ::setenv("WINDIR", saved.c_str(), 1);
  fs::remove_all(root);
  fs::remove_all(home);
}

TEST(Random, RndFollowsTheCRemainderRules) {
  ScriptedRandom r;
  for (int v : {7, 7, 32767, 5}) r.push(v);
  // rnd(r, n) takes the next draw modulo n. 7 % 3 = 1. n = 0 returns 0 without drawing, so the
  // second 7 is still queued and 7 % -3 = 1. Then 32767 % 100 = 67 and 5 % 1 = 0.
  EXPECT_EQ(rnd(r, 3), 1);
  EXPECT_EQ(rnd(r, 0), 0);   // draws nothing
  EXPECT_EQ(rnd(r, -3), 1);  // 7 % -3 keeps the dividend's sign
  EXPECT_EQ(rnd(r, 100), 67);
  EXPECT_EQ(rnd(r, 1), 0);
}

TEST(Random, SeededGeneratorRepeatsAndStaysInRange) {
  LcgRandom a(12345), b(12345);
  int lo = std::numeric_limits<int>::max(), hi = -1;
  // Over 200000 draws, two generators with equal seeds must match one for one, reach 0, and come
  // within 10 of max_value.
  for (int i = 0; i < 200000; ++i) {
    int x = a.next();
    ASSERT_EQ(x, b.next());
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_LE(hi, Random::max_value());
  EXPECT_GT(hi, Random::max_value() - 10);
  a.seed(1);
  int first = a.next();
  a.seed(1);
  EXPECT_EQ(a.next(), first);
  for (int i = 0; i < 1000; ++i) {
    int v = rnd(a, 6);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
  }
}

TEST(Seams, RecordWhatWasAsked) {
  TestServices t;
  Services s = t.services();
  t.messages.script(Answer::No);
  EXPECT_EQ(s.messages->ask("保存吗?", Buttons::YesNoCancel), Answer::No);
  // The second ask answers Ok, not the scripted No.
  EXPECT_EQ(s.messages->ask("again", Buttons::OkCancel), Answer::Ok);
  s.messages->notice("您已经用完了实验室中的函数对象。");
  ASSERT_EQ(t.messages.shown.size(), 3u);
  // The ask records the caption 提示, while the notice records no caption.
  EXPECT_EQ(t.messages.shown[0].caption, "提示");
  EXPECT_EQ(t.messages.shown[2].caption, "");
  s.sound->play_async("/x/sound/pop.wav");
  s.sound->stop_all();
  // The sound seam logs only the file name of the played path.
  EXPECT_EQ(t.sound.calls, (std::vector<std::string>{"play pop.wav", "stop"}));
  s.shell->start_program("calc", {});
  EXPECT_EQ(t.shell.calls.back(), "start calc");
  t.clock.advance(6);
  EXPECT_EQ(s.clock->now_ms(), 6);
}

}  // namespace
}  // namespace platform
