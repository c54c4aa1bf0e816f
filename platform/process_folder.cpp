#include "platform/process_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "platform/error_text.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// The folder opened for its lock; -1 when it cannot be opened.
int open_folder(const fs::path& folder) { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

bool old_enough(const fs::path& folder) {
  std::error_code ec;
  const auto written = fs::last_write_time(folder, ec);
  if (ec) return false;
  return fs::file_time_type::clock::now() - written >= ProcessFolder::kLeftoverAge;
}

// Removes a folder no process holds the lock of. The lock is kept while
// the folder is removed, so no new owner can take it meanwhile.
void remove_when_unheld(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec)) || !old_enough(folder)) return;
  const int fd = open_folder(folder);
  if (fd < 0) return;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) fs::remove_all(folder, ec);
  ::close(fd);
}

}  // namespace

void ProcessFolder::remove_leftovers(const fs::path& parent) {
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) remove_when_unheld(it->path());
}

Result<ProcessFolder> ProcessFolder::make(const fs::path& parent) {
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (!fs::is_directory(parent, ec)) return Error{cannot_create_folder(parent, ec ? ec.value() : ENOTDIR)};
  remove_leftovers(parent);
  std::string name = (parent / (std::to_string(::getpid()) + ".XXXXXX")).string();
  if (!::mkdtemp(name.data())) return Error{cannot_create_folder(parent, errno)};
  const fs::path folder = name;
  const int fd = open_folder(folder);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    fs::remove_all(folder, ec);
    return Error{cannot_create_folder(folder, err)};
  }
  return ProcessFolder(folder, fd);
}

ProcessFolder::ProcessFolder(ProcessFolder&& other) noexcept
    : path_(std::move(other.path_)), lock_fd_(std::exchange(other.lock_fd_, -1)) {}

ProcessFolder& ProcessFolder::operator=(ProcessFolder&& other) noexcept {
  if (this != &other) {
    release();
    path_ = std::move(other.path_);
    lock_fd_ = std::exchange(other.lock_fd_, -1);
  }
  return *this;
}

ProcessFolder::~ProcessFolder() { release(); }

void ProcessFolder::release() {
  if (lock_fd_ < 0) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
  ::close(lock_fd_);
  lock_fd_ = -1;
}

}  // namespace platform
