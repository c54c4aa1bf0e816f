#pragma once
// File dialogs as a seam: the programs show real ones, tests script them.

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FileFilter {
  std::string caption;                  // "实验文件(*.cvn)"
  std::vector<std::string> extensions;  // {"cvn"}; empty means every file
};

struct FileDialogRequest {
  std::string title;
  std::string folder;
  std::string file_name;
  std::vector<FileFilter> filters;
  int filter_index = 0;  // the filter shown first
};

struct FileDialogAnswer {
  std::string path;
  int filter_index = 0;  // the filter the user left selected
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Empty when the user cancels.
  virtual std::optional<FileDialogAnswer> open_file(const FileDialogRequest& request) = 0;
  virtual std::optional<FileDialogAnswer> save_file(const FileDialogRequest& request) = 0;
};

// Answers from a script (cancel when it runs dry) and records each request.
class ScriptedFileDialogs final : public FileDialogs {
 public:
  std::optional<FileDialogAnswer> open_file(const FileDialogRequest& request) override {
    return answer("open", request);
  }
  std::optional<FileDialogAnswer> save_file(const FileDialogRequest& request) override {
    return answer("save", request);
  }
  void script(std::optional<FileDialogAnswer> a) { answers_.push_back(std::move(a)); }

  std::vector<std::pair<std::string, FileDialogRequest>> requests;

 private:
  std::optional<FileDialogAnswer> answer(const char* kind, const FileDialogRequest& request) {
    requests.emplace_back(kind, request);
    if (answers_.empty()) return std::nullopt;
    auto a = answers_.front();
    answers_.pop_front();
    return a;
  }
  std::deque<std::optional<FileDialogAnswer>> answers_;
};

}  // namespace platform
