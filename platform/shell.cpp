#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

bool ProcessShell::open(const std::string& file_or_url) { return start_program("xdg-open", {file_or_url}); }

bool ProcessShell::start_program(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) return false;
  // Reap without blocking the caller for long; the child runs on its own.
  waitpid(pid, nullptr, WNOHANG);
  return true;
}

}  // namespace platform
