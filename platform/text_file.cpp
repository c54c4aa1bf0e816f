#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/error_text.h"
#include "platform/text_codec.h"

namespace platform {

namespace {

// A file descriptor closed when it goes.
struct OpenFile {
  int fd = -1;
  std::uintmax_t size = 0;
  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

std::string too_big(const std::filesystem::path& path, std::uintmax_t size, std::uintmax_t max_bytes) {
  return "不能读取文件“" + path.string() + "”：文件太大（" + std::to_string(size) + "字节，最多" +
         std::to_string(max_bytes) + "字节）";
}

// Opens a regular file of at most `max_bytes` for reading. Anything else (a
// folder, a pipe, a device) is refused without waiting on it. Opened
// without blocking, so a pipe with no writer cannot hold the program;
// checked on the open file, so the name cannot change meanwhile.
Status open_regular(const std::filesystem::path& path, std::uintmax_t max_bytes, OpenFile& file) {
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file.fd < 0) return Error{cannot_open(path, errno)};
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return Error{cannot_read(path, errno)};
  // A folder opens like a file on Linux and then reads as nothing at all.
  if (S_ISDIR(st.st_mode)) return Error{cannot_read(path, EISDIR)};
  if (!S_ISREG(st.st_mode)) return Error{"不能读取文件“" + path.string() + "”：这不是一个普通文件"};
  file.size = static_cast<std::uintmax_t>(st.st_size);
  if (file.size > max_bytes) return Error{too_big(path, file.size, max_bytes)};
  return Status::success();
}

// Reads up to `want` bytes (fewer only at the end of the file); -1 with
// errno set on an error.
ssize_t read_some(int fd, char* into, std::size_t want) {
  std::size_t done = 0;
  while (done < want) {
    const ssize_t n = ::read(fd, into + done, want - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

Result<std::string> read_file_bytes(const std::filesystem::path& path, std::uintmax_t max_bytes) {
  OpenFile file;
  if (Status opened = open_regular(path, max_bytes, file); !opened) return Error{opened.error()};
  // One byte more than allowed may be read: it shows a file that grew past
  // the limit after it was measured.
  const std::uintmax_t cap = max_bytes == std::numeric_limits<std::uintmax_t>::max() ? max_bytes : max_bytes + 1;
  std::string bytes(static_cast<std::size_t>(file.size), '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() >= cap) break;
      bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(cap, bytes.size() + 65536)));
    }
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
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

// Collects the lines of a file read a piece at a time: each line decoded
// as soon as it is whole, the count held to the limit.
class LineCollector {
 public:
  LineCollector(const std::filesystem::path& path, std::size_t max_lines) : path_(path), max_lines_(max_lines) {}

  Status add(std::string_view piece) {
    std::size_t start = 0;
    for (std::size_t end; (end = piece.find('\n', start)) != std::string_view::npos; start = end + 1) {
      partial_.append(piece.substr(start, end - start));
      if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
      if (Status line = finish_line(); !line) return line;
    }
    partial_.append(piece.substr(start));
    return Status::success();
  }
  Result<LineList> finish() {
    if (!partial_.empty())
      if (Status line = finish_line(); !line) return Error{line.error()};
    return std::move(lines_);
  }

 private:
  Status finish_line() {
    if (lines_.size() >= max_lines_)
      return Error{"不能读取文件“" + path_.string() + "”：行数太多（最多" + std::to_string(max_lines_) + "行）"};
    auto text = gbk_to_utf8(partial_);
    if (!text) return Error{"“" + path_.string() + "”" + at_line(lines_.size(), text.error())};
    lines_.push_back(std::move(*text));
    partial_.clear();
    return Status::success();
  }

  const std::filesystem::path& path_;
  std::size_t max_lines_;
  std::string partial_;
  LineList lines_;
};

}  // namespace

Result<LineList> load_text_lines(const std::filesystem::path& path, const TextLimits& limits) {
  OpenFile file;
  const std::uintmax_t unlimited = std::numeric_limits<std::uintmax_t>::max();
  if (Status opened = open_regular(path, limits.first_line ? unlimited : limits.max_bytes, file); !opened)
    return Error{opened.error()};
  LineCollector lines(path, limits.max_lines);
  std::string buffer(std::max<std::size_t>(TextLimits::kFirstLineBytes, 1 << 16), '\0');
  std::uintmax_t total = 0;
  for (bool first = true;; first = false) {
    const ssize_t n = read_some(file.fd, buffer.data(), first ? TextLimits::kFirstLineBytes : buffer.size());
    if (n < 0) return Error{cannot_read(path, errno)};
    const std::string_view piece(buffer.data(), static_cast<std::size_t>(n));
    if (first && limits.first_line) {
      // Another kind of file is told as such, however large it is; an
      // empty file is asked about too, with an empty first line.
      std::string_view line = piece.substr(0, piece.find('\n'));
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (std::string refusal = limits.first_line(line); !refusal.empty()) return Error{refusal};
      if (file.size > limits.max_bytes) return Error{too_big(path, file.size, limits.max_bytes)};
    }
    if (n == 0) break;
    total += static_cast<std::uintmax_t>(n);
    // The file may have grown since it was measured.
    if (total > limits.max_bytes) return Error{too_big(path, total, limits.max_bytes)};
    if (Status added = lines.add(piece); !added) return Error{added.error()};
  }
  return lines.finish();
}

}  // namespace platform
