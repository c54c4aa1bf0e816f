#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/program_run.h"
#include "platform/shell.h"

using namespace std::chrono_literals;

namespace {

// True while this process has a child that ended and was never reaped.
bool has_unreaped_child() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) > 0;
}

}  // namespace

// Programs started to run on their own never stay behind as zombies, also
// when they end while the starter still runs.
TEST(ProcessShell, StartedProgramsLeaveNoZombies) {
  platform::ProcessShell shell;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(shell.start_program("/bin/sh", {"-c", "exit 0"}));
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(has_unreaped_child());
  EXPECT_FALSE(shell.start_program("/no/such/program", {}));
  EXPECT_FALSE(has_unreaped_child());
}

TEST(ProcessRunner, RunWaitsAndTellsHowTheProgramEnded) {
  platform::ProcessRunner shell;
  struct Case {
    const char* what;
    std::string script;
    bool succeeded;
    std::string reason;
  } const cases[] = {
      {"success", "exit 0", true, ""},
      {"own words", "echo '注册表文件已损坏' >&2; exit 4", false, "注册表文件已损坏"},
      {"exit code only", "exit 3", false, "sh 返回代码 3"},
      {"signal", "kill -BUS $$", false, "sh 异常结束（信号 7）"},
  };
  for (const Case& c : cases) {
    const platform::ProgramRun run = shell.run("/bin/sh", {"-c", c.script});
    EXPECT_TRUE(run.started) << c.what;
    EXPECT_EQ(run.succeeded(), c.succeeded) << c.what;
    if (!c.succeeded) EXPECT_EQ(run.failure_reason("/bin/sh"), c.reason) << c.what;
  }
  EXPECT_FALSE(has_unreaped_child());

  const platform::ProgramRun missing = shell.run("/no/such/program", {});
  EXPECT_FALSE(missing.started);
  EXPECT_EQ(missing.failure_reason("/no/such/program"), "不能启动 /no/such/program：文件或文件夹不存在");

  // One that closes its standard error and goes on is still held to the
  // time limit, and ended.
  const auto started = std::chrono::steady_clock::now();
  const platform::ProgramRun hung = shell.run("/bin/sh", {"-c", "exec 2>&-; sleep 30"}, 500ms);
  EXPECT_TRUE(hung.timed_out);
  EXPECT_FALSE(hung.succeeded());
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_FALSE(has_unreaped_child());
}
