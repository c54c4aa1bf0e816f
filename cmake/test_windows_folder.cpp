// Compiled into every test program: each test process gets a Windows folder
// of its own (a fresh folder under the temp directory, removed at exit), so
// tests running side by side never share the program's fixed temp files
// (staging files, player data) and programs they start inherit the same one.
// A test that needs another folder still sets WINDIR itself.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class OwnWindowsFolder {
 public:
  OwnWindowsFolder() {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : temp) / "corvane-test-windows-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    ::setenv("WINDIR", pattern.c_str(), 1);
  }
  ~OwnWindowsFolder() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  OwnWindowsFolder(const OwnWindowsFolder&) = delete;
  OwnWindowsFolder& operator=(const OwnWindowsFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

const OwnWindowsFolder own_windows_folder;

}  // namespace
