/*
 * Gives each test its own temporary folder, removed when the test ends, plus helpers that read,
 * write and list files there. ScratchFolder names the folder after a tag and the process id and
 * clears it on construction. On destruction it adds owner permissions before deleting, so a test
 * that locked part of the folder cannot leave it behind.
 */
#pragma once
// Scratch folders and small files for the compiled-experiment and
// courseware tests.

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/line_list.h"

namespace lab::package::testing {

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag)
      : path_(fs::temp_directory_path() / ("corvane-package-" + tag + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string slurp(const fs::path& p) {
  auto bytes = platform::read_file_bytes(p);
  // Returns a fixed marker instead of failing, so a missing file shows up as a plain mismatch in
  // EXPECT_EQ.
  return bytes ? *bytes : std::string("<unreadable>");
}

inline void put(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  (void)platform::write_file_atomic(p, bytes);
}

// Every file under a folder with its bytes ("name/" for folders).
inline std::map<std::string, std::string> snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(e.path(), folder).generic_string();
    files[e.is_directory() ? name + "/" : name] = e.is_directory() ? "" : slurp(e.path());
  }
  return files;
}

}  // namespace lab::package::testing
