#pragma once
// Starts tests/support/loopback_server.py on 127.0.0.1 for one test and
// stops it when the object goes. Requests are logged, one line each
// ("GET /path"), so a test can count them.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

class LoopbackServer {
 public:
  explicit LoopbackServer(const std::filesystem::path& folder)
      : log_(folder.parent_path() / (folder.filename().string() + ".requests.log")) {
    std::filesystem::remove(log_);
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipe_fds[1], 1);
      ::close(pipe_fds[0]);
      ::close(pipe_fds[1]);
      const std::string script = std::string(CORVANE_SOURCE_DIR) + "/tests/support/loopback_server.py";
      ::execlp("python3", "python3", script.c_str(), folder.c_str(), log_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipe_fds[1]);
    std::FILE* out = ::fdopen(pipe_fds[0], "r");
    if (out) {
      char line[32] = {};
      if (std::fgets(line, sizeof line, out)) port_ = std::atoi(line);
      std::fclose(out);
    }
  }
  ~LoopbackServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::string> requests() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path log_;
  pid_t pid_ = -1;
  int port_ = 0;
};


}  // namespace test_support
