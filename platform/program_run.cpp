#include "platform/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/error_text.h"

extern char** environ;

namespace platform {

namespace {

struct Argv {
  explicit Argv(const std::string& program, const std::vector<std::string>& args) : words{program} {
    words.insert(words.end(), args.begin(), args.end());
    for (auto& w : words) pointers.push_back(w.data());
    pointers.push_back(nullptr);
  }
  std::vector<std::string> words;
  std::vector<char*> pointers;
};

// Both ends closed when the object goes.
struct Pipe {
  int fds[2] = {-1, -1};
  bool open() { return ::pipe2(fds, O_CLOEXEC) == 0; }
  void close_end(int i) {
    if (fds[i] >= 0) ::close(fds[i]);
    fds[i] = -1;
  }
  ~Pipe() {
    close_end(0);
    close_end(1);
  }
};

pid_t wait_for(pid_t pid, int& status) {
  pid_t done = 0;
  do {
    done = ::waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  return done;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::string ProgramRun::failure_reason(const std::string& program) const {
  if (!started) return start_failure;
  const std::string name = std::filesystem::path(program).filename().string();
  if (timed_out) return name + " 没有在限定时间内结束";
  std::string own = trimmed(error_output);
  if (!own.empty()) return own;
  if (!finished) return name + " 异常结束（信号 " + std::to_string(signal) + "）";
  return name + " 返回代码 " + std::to_string(exit_code);
}

ProgramRun ProcessRunner::run(const std::string& program, const std::vector<std::string>& args,
                              std::chrono::milliseconds limit) {
  ProgramRun run;
  Argv argv(program, args);
  Pipe errors;
  if (!errors.open()) {
    run.start_failure = "不能启动 " + program + "：" + reason_of(errno);
    return run;
  }
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, errors.fds[1], 2);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.pointers.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  errors.close_end(1);
  if (rc != 0) {
    run.start_failure = "不能启动 " + program + "：" + reason_of(rc);
    return run;
  }
  run.started = true;
  // Its standard error is read while it runs, so a chatty program never
  // blocks on a full pipe; the time limit ends one that hangs.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timed_out = true;
      ::kill(pid, SIGKILL);
      break;
    }
    pollfd p{errors.fds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    char block[4096];
    const ssize_t n = ::read(errors.fds[0], block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the program closed its end: it has ended (or is ending)
    if (run.error_output.size() < std::size_t{64} * 1024) run.error_output.append(block, static_cast<std::size_t>(n));
  }
  // A program that closed its standard error may still run: it gets the
  // rest of the time.
  int status = 0;
  pid_t ended = 0;
  while (!run.timed_out && (ended = ::waitpid(pid, &status, WNOHANG)) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      run.timed_out = true;
      ::kill(pid, SIGKILL);
      break;
    }
    ::usleep(10000);
  }
  if (ended == 0 || (ended < 0 && errno == EINTR)) ended = wait_for(pid, status);
  if (ended == pid) {
    if (WIFEXITED(status)) {
      run.finished = !run.timed_out;
      run.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      run.signal = WTERMSIG(status);
    }
  }
  return run;
}

}  // namespace platform
