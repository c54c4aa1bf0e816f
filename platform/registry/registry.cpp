#include "platform/registry/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

#include "platform/folders.h"
#include "platform/line_list.h"
#include "platform/registry/registry_file.h"

namespace platform::registry {

namespace {

// An exclusive lock on a file beside the registry, held while it lives.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

std::filesystem::path lock_file(const std::filesystem::path& file) {
  auto lock = file;
  lock += ".lock";
  return lock;
}

}  // namespace

std::filesystem::path Registry::default_file() { return windows_folder() / "registry.reg"; }

Registry::Registry(std::filesystem::path file) : file_(std::move(file)) {}

Result<RegistryTree> Registry::load_unlocked() const {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return RegistryTree{};
  auto bytes = read_file_bytes(file_);
  if (!bytes) return Error{"无法读取注册表文件：" + file_.string()};
  return read_registry_text(*bytes, file_.string());
}

Result<RegistryTree> Registry::load() const {
  // Readers take the lock too, so they never see a half-finished change.
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  FileLock lock(lock_file(file_));
  return load_unlocked();
}

Status Registry::edit(const std::function<bool(RegistryTree&)>& change) {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  FileLock lock(lock_file(file_));
  if (!lock.held()) return Error{"无法锁定注册表文件：" + file_.string()};
  auto tree = load_unlocked();
  if (!tree) return Error{tree.error()};
  if (!change(*tree)) return Status::success();
  return write_file_atomic(file_, write_registry_text(*tree));
}

}  // namespace platform::registry
