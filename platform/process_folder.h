#pragma once
// A folder that belongs to one running process: made fresh under a shared
// parent, held by a lock for as long as its owner lives and removed with
// everything in it when the owner is destroyed. Folders left behind by a
// process that was killed are removed by the next one that starts there,
// so two copies of a program never read each other's files.

#include <chrono>
#include <filesystem>

#include "platform/result.h"

namespace platform {

class ProcessFolder {
 public:
  // A folder younger than this is never taken for a leftover, so one that
  // another process has just made and not yet locked survives a clean-up.
  static constexpr std::chrono::seconds kLeftoverAge{5};

  // Makes `parent` (with its parents) and a new folder in it named after
  // this process ("<pid>.XXXXXX"), after removing the folders of processes
  // that are gone. Fails with a Chinese message naming the folder.
  static Result<ProcessFolder> make(const std::filesystem::path& parent);

  ProcessFolder(ProcessFolder&& other) noexcept;
  ProcessFolder& operator=(ProcessFolder&& other) noexcept;
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;
  ~ProcessFolder();

  const std::filesystem::path& path() const { return path_; }

  // Removes the folders under `parent` that no living process holds and
  // that are older than kLeftoverAge.
  static void remove_leftovers(const std::filesystem::path& parent);

 private:
  ProcessFolder(std::filesystem::path path, int lock_fd) : path_(std::move(path)), lock_fd_(lock_fd) {}
  void release();

  std::filesystem::path path_;
  int lock_fd_ = -1;  // the folder itself, opened and locked
};

}  // namespace platform
