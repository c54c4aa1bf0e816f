/*
 * Gives one thread at a time an exclusive flock on a file for the life of a FileLock. A
 * process-wide map, keyed by the normalized absolute path and guarded by one mutex, records which
 * thread holds each file and how deeply. The holding thread re-enters by raising that depth
 * instead of opening the file again.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>

#include "platform/error_text.h"

namespace platform {

namespace {

// The locks this process holds, by file, with the thread holding each.
struct Holder {
  std::thread::id thread;
  int depth = 0;
};

std::mutex& holders_mutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, Holder>& holders() {
  static std::map<std::string, Holder> map;
  return map;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& path) {
  std::error_code ec;
  key_ = std::filesystem::absolute(path, ec).lexically_normal().string();
  {
    std::lock_guard<std::mutex> guard(holders_mutex());
    auto it = holders().find(key_);
    // Only the holding thread skips flock. A second open gets its own open file description, and
    // flock on it would wait for the lock this very thread already holds.
    if (it != holders().end() && it->second.thread == std::this_thread::get_id()) {
      ++it->second.depth;
      nested_ = true;
      return;
    }
  }
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    failure_ = cannot_open(path, errno);
    return;
  }
  int locked = 0;
  // Retries when a signal interrupts the wait (EINTR); any other error gives up with its reason.
  do {
    locked = ::flock(fd_, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    failure_ = cannot_open(path, errno);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  std::lock_guard<std::mutex> guard(holders_mutex());
  holders()[key_] = Holder{std::this_thread::get_id(), 1};
}

FileLock::~FileLock() {
  if (!held()) return;
  {
    std::lock_guard<std::mutex> guard(holders_mutex());
    auto it = holders().find(key_);
    // A nested lock only lowers the depth, and the entry goes when the outermost ends: depth 2
    // becomes 1 and stays, 1 becomes 0 and is erased.
    if (it != holders().end() && --it->second.depth == 0) holders().erase(it);
  }
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform
