#pragma once
// An exclusive lock on a file, held while the object lives. Another
// process or thread asking for the same lock waits until this one lets it
// go, also when this process ends without letting go (the system releases
// it). The thread that holds it may take it again (a load that runs inside
// another load's message box must not wait for itself).

#include <filesystem>
#include <string>

namespace platform {

class FileLock {
 public:
  // Creates the lock file when missing and waits for the lock.
  explicit FileLock(const std::filesystem::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return fd_ >= 0 || nested_; }
  // Why the lock is not held, in Chinese; empty while it is.
  const std::string& failure() const { return failure_; }

 private:
  std::string key_;
  int fd_ = -1;
  bool nested_ = false;  // taken again by the thread that holds it
  std::string failure_;
};

}  // namespace platform
