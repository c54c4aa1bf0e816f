#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <utility>

#include "platform/error_text.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;
constexpr std::size_t kMaxTempStem = 100;  // bytes of the target's name kept in the temporary name
constexpr std::string_view kTempMark = "~XXXXXX";

std::string failure_text(const std::string& what, const fs::path& path, int err) {
  return what + "“" + path.string() + "”：" + reason_of(err);
}

// The file a save must replace: the final target of a chain of symbolic
// links (relative links count from their own folder), or the path itself.
Result<fs::path> final_target(const fs::path& path) {
  fs::path p = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) return Error{failure_text("不能打开符号链接", path, ec.value())};
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return Error{failure_text("不能打开符号链接", path, ELOOP)};
}

// The first bytes of a name, cut before a UTF-8 continuation byte.
std::string short_stem(const std::string& name) {
  if (name.size() <= kMaxTempStem) return name;
  std::size_t n = kMaxTempStem;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.substr(0, n);
}

mode_t new_file_mode(bool executable) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return (executable ? 0777 : 0666) & ~mask;
}

// Execute permission for each class of user that may read.
mode_t with_execute(mode_t mode) {
  mode_t added = S_IXUSR;
  if (mode & S_IRGRP) added |= S_IXGRP;
  if (mode & S_IROTH) added |= S_IXOTH;
  return mode | added;
}

bool read_only(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// A write beyond the process's file-size limit fails with EFBIG instead of
// ending the program with SIGXFSZ and the user's unsaved work with it. Set
// at every save: nothing in this program wants the signal's default.
void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

void sync_folder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool old_enough(const fs::path& file) {
  std::error_code ec;
  const auto written = fs::last_write_time(file, ec);
  return !ec && fs::file_time_type::clock::now() - written >= AtomicFile::kLeftoverAge;
}

bool leftover_name(const std::string& name, const std::string& stem) {
  return name.size() == stem.size() + kTempMark.size() && name.starts_with(stem) && name[stem.size()] == '~';
}

// Removes the temporary files of earlier saves of the same target that a
// killed program left; a save still writing holds its file's lock.
void remove_leftovers(const fs::path& dir, const std::string& stem) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (!leftover_name(p.filename().string(), stem) || !fs::is_regular_file(fs::symlink_status(p, ec))) continue;
    if (!old_enough(p)) continue;
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(p.c_str());
    ::close(fd);
  }
}

}  // namespace

Result<AtomicFile> AtomicFile::begin(const fs::path& path, Options options) {
  ignore_file_size_signal();
  auto resolved = final_target(path);
  if (!resolved) return Error{resolved.error()};
  AtomicFile file;
  file.shown_ = path;
  file.target_ = *resolved;
  fs::path dir = file.target_.parent_path();
  if (dir.empty()) dir = ".";

  struct stat old {};
  file.existed_ = ::stat(file.target_.c_str(), &old) == 0;
  if (file.existed_ && S_ISDIR(old.st_mode)) return Error{failure_text("不能替换文件", path, EISDIR)};
  if (file.existed_ && read_only(old)) return Error{"不能写入文件“" + path.string() + "”：文件是只读的"};
  if (file.existed_) {
    file.mode_ = options.executable ? with_execute(old.st_mode & 07777) : (old.st_mode & 07777);
    file.uid_ = old.st_uid;
    file.gid_ = old.st_gid;
    file.links_ = old.st_nlink;
  } else {
    file.mode_ = new_file_mode(options.executable);
  }

  const std::string stem = short_stem(file.target_.filename().string());
  remove_leftovers(dir, stem);
  std::string temp = (dir / (stem + std::string(kTempMark))).string();
  file.fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
  if (file.fd_ < 0) return Error{failure_text("不能写入文件", path, errno)};
  file.temp_ = temp;
  // Held until the file is renamed or removed: a save running in another
  // program is never taken for a leftover.
  ::flock(file.fd_, LOCK_EX | LOCK_NB);
  return file;
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : shown_(std::move(other.shown_)),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(std::exchange(other.fd_, -1)),
      existed_(other.existed_),
      mode_(other.mode_),
      uid_(other.uid_),
      gid_(other.gid_),
      links_(other.links_),
      size_(other.size_),
      error_(std::move(other.error_)) {}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
  if (this != &other) {
    discard();
    shown_ = std::move(other.shown_);
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    fd_ = std::exchange(other.fd_, -1);
    existed_ = other.existed_;
    mode_ = other.mode_;
    uid_ = other.uid_;
    gid_ = other.gid_;
    links_ = other.links_;
    size_ = other.size_;
    error_ = std::move(other.error_);
  }
  return *this;
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
  if (fd_ < 0) return;
  ::unlink(temp_.c_str());
  ::close(fd_);
  fd_ = -1;
}

Status AtomicFile::fail(const std::string& what, int error_number) {
  if (error_.empty()) error_ = failure_text(what, shown_, error_number);
  return Error{error_};
}

Status AtomicFile::write(std::string_view bytes) {
  if (!error_.empty() || fd_ < 0) return Error{error_};
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("不能写入文件", errno);
    }
    done += static_cast<std::size_t>(n);
  }
  size_ += done;
  return Status::success();
}

Status AtomicFile::append_file(const fs::path& source) {
  if (!error_.empty()) return Error{error_};
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Error{cannot_open(source, errno)};
  char buffer[1 << 16];
  Status status;
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      status = Error{cannot_read(source, errno)};
      break;
    }
    if (n == 0) break;
    status = write(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (!status) break;
  }
  ::close(in);
  return status;
}

Status AtomicFile::commit() {
  if (!error_.empty() || fd_ < 0) return Error{error_};
  if (existed_ && ::fchown(fd_, uid_, gid_) != 0) {
    // Another owner cannot be given away: the file becomes the saver's.
  }
  if (::fchmod(fd_, mode_) != 0) return fail("不能写入文件", errno);
  if (::fsync(fd_) != 0) return fail("不能写入文件", errno);
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp_.c_str());
    return fail("不能写入文件", err);
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp_.c_str());
    return fail("不能替换文件", err);
  }
  fs::path dir = target_.parent_path();
  sync_folder(dir.empty() ? fs::path(".") : dir);
  if (existed_ && links_ > 1) {
    return Status::success_with_note("“" + target_.string() + "”还有" + std::to_string(links_ - 1) +
                                     "个硬链接：新内容只保存在这个名字下，其他名字仍是原来的内容。");
  }
  return Status::success();
}

}  // namespace platform
