#include "platform/line_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <algorithm>

#include "platform/error_text.h"
#include "platform/text_codec.h"

namespace platform {

LineList split_lines(std::string_view bytes) {
  LineList lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    std::size_t len = end - start;
    if (len > 0 && bytes[end - 1] == '\r') --len;
    lines.emplace_back(bytes.substr(start, len));
    start = end + 1;
  }
  return lines;
}

Result<LineList> decode_gbk_lines(std::string_view bytes) {
  LineList lines = split_lines(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto text = gbk_to_utf8(lines[i]);
    if (!text) return Error{at_line(i, text.error())};
    lines[i] = std::move(*text);
  }
  return lines;
}

Result<std::string> encode_gbk_lines(const LineList& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto bytes = utf8_to_gbk(lines[i]);
    if (!bytes) return Error{at_line(i, bytes.error())};
    out += *bytes;
    out += "\r\n";
  }
  return out;
}

Result<std::string> read_file_bytes(const std::filesystem::path& path, std::uintmax_t max_bytes) {
  // Opened without blocking, so a pipe with no writer cannot hold the
  // program; checked on the open file, so the name cannot change meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Error{cannot_open(path, errno)};
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Error{cannot_read(path, errno)};
  // A folder opens like a file on Linux and then reads as nothing at all.
  if (S_ISDIR(st.st_mode)) return Error{cannot_read(path, EISDIR)};
  if (!S_ISREG(st.st_mode)) return Error{"不能读取文件“" + path.string() + "”：这不是一个普通文件"};
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > max_bytes) {
    return Error{"不能读取文件“" + path.string() + "”：文件太大（" + std::to_string(size) + "字节，最多" +
                 std::to_string(max_bytes) + "字节）"};
  }
  // One byte more than allowed may be read: it shows a file that grew past
  // the limit after it was measured.
  const std::uintmax_t cap = max_bytes == std::numeric_limits<std::uintmax_t>::max() ? max_bytes : max_bytes + 1;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() >= cap) break;
      bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(cap, bytes.size() + 65536)));
    }
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Error{cannot_read(path, errno)};
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > max_bytes) return Error{cannot_read(path, EFBIG)};
  bytes.resize(done);
  return bytes;
}

namespace {

constexpr int kMaxLinkHops = 40;
constexpr std::size_t kMaxTempStem = 100;  // bytes of the target's name kept in the temporary name

std::string failure_text(const std::string& what, const std::filesystem::path& path, int err) {
  return what + "“" + path.string() + "”：" + reason_of(err);
}

// The file a save must replace: the final target of a chain of symbolic
// links (relative links count from their own folder), or the path itself.
Result<std::filesystem::path> final_target(const std::filesystem::path& path) {
  std::filesystem::path p = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec))) return p;
    const std::filesystem::path target = std::filesystem::read_symlink(p, ec);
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

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool write_all(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A write beyond the process's file-size limit fails with EFBIG instead of
// ending the program with SIGXFSZ and the user's unsaved work with it. Set
// at every save: nothing in this program wants the signal's default.
void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

void sync_folder(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

Status write_file_atomic(const std::filesystem::path& path, std::string_view bytes) {
  ignore_file_size_signal();
  auto resolved = final_target(path);
  if (!resolved) return Error{resolved.error()};
  const std::filesystem::path target = *resolved;
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";

  struct stat old {};
  const bool existed = ::stat(target.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) return Error{failure_text("不能替换文件", path, EISDIR)};

  std::string temp = (dir / (short_stem(target.filename().string()) + "~XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Error{failure_text("不能写入文件", path, errno)};
  bool written = write_all(fd, bytes);
  if (written && existed) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Another owner cannot be given away: the file becomes the saver's.
    }
  }
  written = written && ::fchmod(fd, existed ? (old.st_mode & 07777) : new_file_mode()) == 0;
  written = written && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (!written) {
    ::unlink(temp.c_str());
    return Error{failure_text("不能写入文件", path, err)};
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    err = errno;
    ::unlink(temp.c_str());
    return Error{failure_text("不能替换文件", path, err)};
  }
  sync_folder(dir);
  if (existed && old.st_nlink > 1) {
    return Status::success_with_note("“" + target.string() + "”还有" + std::to_string(old.st_nlink - 1) +
                                     "个硬链接：新内容只保存在这个名字下，其他名字仍是原来的内容。");
  }
  return Status::success();
}

Result<LineList> load_lines(const std::filesystem::path& path) {
  auto bytes = read_file_bytes(path);
  if (!bytes) return Error{bytes.error()};
  auto lines = decode_gbk_lines(*bytes);
  if (!lines) return Error{"“" + path.string() + "”" + lines.error()};
  return lines;
}

Status save_lines(const std::filesystem::path& path, const LineList& lines) {
  auto bytes = encode_gbk_lines(lines);
  if (!bytes) return Error{"“" + path.string() + "”" + bytes.error()};
  return write_file_atomic(path, *bytes);
}

}  // namespace platform
