#pragma once
// Text files as lists of lines: GBK with CR LF on disk, UTF-8 in memory.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace platform {

using LineList = std::vector<std::string>;

// Splits raw bytes into lines at CR LF or LF. A final line without an end
// counts; a file ending in a line end has no empty last line.
LineList split_lines(std::string_view bytes);

// Decodes GBK lines; fails naming the first line that is not valid GBK.
Result<LineList> decode_gbk_lines(std::string_view bytes);

// Encodes the lines as GBK, each followed by CR LF.
Result<std::string> encode_gbk_lines(const LineList& lines);

// The whole content of a regular file. Anything else (a folder, a pipe, a
// device) is refused without waiting on it, and so is a file larger than
// `max_bytes`, before anything is read.
Result<std::string> read_file_bytes(const std::filesystem::path& path,
                                    std::uintmax_t max_bytes = std::numeric_limits<std::uintmax_t>::max());

// Replaces the file whole or not at all, as AtomicFile does: links are
// written through, permissions kept, a read-only file refused, a left-over
// temporary file of an earlier save removed.
Status write_file_atomic(const std::filesystem::path& path, std::string_view bytes);

// The most a text format can hold, with a margin: a file beyond it is
// refused from its size before it is read, or as soon as it has more
// lines, so a huge file never fills the memory. `first_line` (given the
// first line's raw bytes, at most kFirstLineBytes of them) may refuse a
// file that is not of the format from its first bytes, with its own text.
struct TextLimits {
  static constexpr std::size_t kFirstLineBytes = 4096;
  std::uintmax_t max_bytes = std::numeric_limits<std::uintmax_t>::max();
  std::size_t max_lines = std::numeric_limits<std::size_t>::max();
  std::function<std::string(std::string_view first_line)> first_line;
};

Result<LineList> load_lines(const std::filesystem::path& path);
// Read a piece at a time and decoded line by line within the limits.
Result<LineList> load_lines(const std::filesystem::path& path, const TextLimits& limits);
Status save_lines(const std::filesystem::path& path, const LineList& lines);

}  // namespace platform
