#pragma once
// Running a program to its end: the seam through which the installer runs
// the registration tool and waits for its verdict.

#include <chrono>
#include <string>
#include <vector>

namespace platform {

// How a program run to its end went.
struct ProgramRun {
  bool started = false;
  bool finished = false;  // ended by itself (not by a signal or the time limit)
  int exit_code = -1;     // when finished
  int signal = 0;         // the signal that ended it, if any
  bool timed_out = false;
  std::string error_output;   // what it wrote to its standard error
  std::string start_failure;  // why it did not start, in Chinese

  bool succeeded() const { return started && finished && exit_code == 0; }
  // Why the run failed, in Chinese: the program's own words when it wrote any.
  std::string failure_reason(const std::string& program) const;
};

class ProgramRunner {
 public:
  static constexpr std::chrono::seconds kRunLimit{120};

  virtual ~ProgramRunner() = default;
  // Runs a program to its end; one still running after `limit` is ended by
  // force.
  virtual ProgramRun run(const std::string& program, const std::vector<std::string>& args,
                         std::chrono::milliseconds limit = kRunLimit) = 0;
};

// Real processes.
class ProcessRunner final : public ProgramRunner {
 public:
  ProgramRun run(const std::string& program, const std::vector<std::string>& args,
                 std::chrono::milliseconds limit = kRunLimit) override;
};

}  // namespace platform
