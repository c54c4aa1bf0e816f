#include "platform/shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {

namespace {

// A middle process starts the program and ends at once; it is reaped here
// straight away, and the program, left without a parent, is reaped by the
// system when it ends: nothing stays behind as a zombie while the starter
// runs on. The middle process reports through a pipe whether the program
// started.
bool start_detached(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t middle = ::fork();
  if (middle == 0) {
    ::setsid();
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    [[maybe_unused]] const ssize_t written = ::write(report[1], &rc, sizeof rc);
    ::_exit(0);
  }
  ::close(report[1]);
  int rc = -1;
  ssize_t got = -1;
  if (middle > 0) {
    do {
      got = ::read(report[0], &rc, sizeof rc);
    } while (got < 0 && errno == EINTR);
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(report[0]);
  return got == static_cast<ssize_t>(sizeof rc) && rc == 0;
}

}  // namespace

bool ProcessShell::open(const std::string& file_or_url) { return start_detached("xdg-open", {file_or_url}); }

bool ProcessShell::start_program(const std::string& program, const std::vector<std::string>& args) {
  return start_detached(program, args);
}

}  // namespace platform
