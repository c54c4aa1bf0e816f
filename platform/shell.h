#pragma once
// Shell seam: open a document or URL with the desktop's handler, start a
// program by name.

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Shell {
 public:
  virtual ~Shell() = default;
  virtual bool open(const std::string& file_or_url) = 0;
  virtual bool start_program(const std::string& program, const std::vector<std::string>& args) = 0;
};

// Starts detached processes: xdg-open for open(), the program itself else.
class ProcessShell final : public Shell {
 public:
  bool open(const std::string& file_or_url) override;
  bool start_program(const std::string& program, const std::vector<std::string>& args) override;
};

class RecordingShell final : public Shell {
 public:
  bool open(const std::string& file_or_url) override {
    calls.push_back("open " + file_or_url);
    return result;
  }
  bool start_program(const std::string& program, const std::vector<std::string>& args) override {
    std::string call = "start " + program;
    for (const auto& a : args) call += " " + a;
    calls.push_back(call);
    return result;
  }

  std::vector<std::string> calls;
  bool result = true;
};

}  // namespace platform
