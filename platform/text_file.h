#pragma once
// Reading a text file of a format that has a largest possible size: a
// file beyond it is refused before it fills the memory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "platform/line_list.h"
#include "platform/result.h"

namespace platform {

// The most a text format can hold, with a margin: a file beyond it is
// refused from its size before it is read, or as soon as it has more
// lines. `first_line` (given the first line's raw bytes, at most
// kFirstLineBytes of them; empty for an empty file) may refuse a file that
// is not of the format from its first bytes, with its own text.
struct TextLimits {
  static constexpr std::size_t kFirstLineBytes = 4096;
  std::uintmax_t max_bytes = std::numeric_limits<std::uintmax_t>::max();
  std::size_t max_lines = std::numeric_limits<std::size_t>::max();
  std::function<std::string(std::string_view first_line)> first_line;
};

// The file's GBK lines as load_lines gives them, read a piece at a time
// and decoded line by line within the limits.
Result<LineList> load_text_lines(const std::filesystem::path& path, const TextLimits& limits);

}  // namespace platform
