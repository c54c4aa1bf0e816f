/*
 * Converts between GBK text files with CR LF and lists of UTF-8 lines, and writes files through
 * AtomicFile. Loading reads the bytes, splits them and decodes line by line. Saving encodes every
 * line before anything is written, so a line that cannot be encoded leaves the file on disk
 * untouched. Errors name the file and the line counted from 1.
 */
#include "platform/line_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>

#include "platform/atomic_file.h"
#include "platform/error_text.h"
#include "platform/text_codec.h"

namespace platform {

LineList split_lines(std::string_view bytes) {
  LineList lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // Only a CR right before LF is removed: "a\r\nb\n" gives {"a","b"}, "a\n\nb" gives
    // {"a","","b"}, and a lone CR stays in its line.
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
    // i counts from 0 and at_line adds 1, so the third line reads 第3行.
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
    // Every line, the last included, ends with CR LF, so a file loaded without a final line end
    // gains one when saved.
    out += "\r\n";
  }
  return out;
}

Status write_file_atomic(const std::filesystem::path& path, std::string_view bytes) {
  auto file = AtomicFile::begin(path);
  if (!file) return Error{file.error()};
  // commit runs only after the whole content was written.
  if (Status written = file->write(bytes); !written) return written;
  return file->commit();
}

Result<LineList> load_lines(const std::filesystem::path& path) {
  auto bytes = read_file_bytes(path);
  if (!bytes) return Error{bytes.error()};
  auto lines = decode_gbk_lines(*bytes);
  // The quoted path goes before the line's message, as in “a.txt”第2行：…; errors from reading pass
  // through unchanged.
  if (!lines) return Error{"“" + path.string() + "”" + lines.error()};
  return lines;
}

Status save_lines(const std::filesystem::path& path, const LineList& lines) {
  auto bytes = encode_gbk_lines(lines);
  if (!bytes) return Error{"“" + path.string() + "”" + bytes.error()};
  return write_file_atomic(path, *bytes);
}

}  // namespace platform
