#pragma once
// Text files as lists of lines: GBK with CR LF on disk, UTF-8 in memory.

#include <filesystem>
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

Result<std::string> read_file_bytes(const std::filesystem::path& path);

// Writes to a temporary file beside the target and renames it over the
// target, so a failed save leaves the old file as it was.
Status write_file_atomic(const std::filesystem::path& path, std::string_view bytes);

Result<LineList> load_lines(const std::filesystem::path& path);
Status save_lines(const std::filesystem::path& path, const LineList& lines);

}  // namespace platform
