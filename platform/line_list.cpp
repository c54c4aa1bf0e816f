#include "platform/line_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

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
    if (!text) return Error{"line " + std::to_string(i + 1) + ": " + text.error()};
    lines[i] = std::move(*text);
  }
  return lines;
}

Result<std::string> encode_gbk_lines(const LineList& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto bytes = utf8_to_gbk(lines[i]);
    if (!bytes) return Error{"line " + std::to_string(i + 1) + ": " + bytes.error()};
    out += *bytes;
    out += "\r\n";
  }
  return out;
}

Result<std::string> read_file_bytes(const std::filesystem::path& path) {
  // A folder opens like a file on Linux and then reads as nothing at all.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return Error{"cannot read " + path.string() + ": it is a folder"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{"cannot open " + path.string()};
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return Error{"cannot read " + path.string()};
  return buffer.str();
}

Status write_file_atomic(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) return Error{"cannot write " + path.string() + ": " + std::strerror(errno)};
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  bool written = done == bytes.size() && ::fsync(fd) == 0;
  int saved_errno = errno;
  written = (::close(fd) == 0) && written;
  if (!written) {
    std::remove(pattern.c_str());
    return Error{"cannot write " + path.string() + ": " + std::strerror(saved_errno)};
  }
  ::chmod(pattern.c_str(), 0644);
  if (std::rename(pattern.c_str(), path.c_str()) != 0) {
    saved_errno = errno;
    std::remove(pattern.c_str());
    return Error{"cannot replace " + path.string() + ": " + std::strerror(saved_errno)};
  }
  return Status::success();
}

Result<LineList> load_lines(const std::filesystem::path& path) {
  auto bytes = read_file_bytes(path);
  if (!bytes) return Error{bytes.error()};
  auto lines = decode_gbk_lines(*bytes);
  if (!lines) return Error{path.string() + ", " + lines.error()};
  return lines;
}

Status save_lines(const std::filesystem::path& path, const LineList& lines) {
  auto bytes = encode_gbk_lines(lines);
  if (!bytes) return Error{path.string() + ", " + bytes.error()};
  return write_file_atomic(path, *bytes);
}

}  // namespace platform
