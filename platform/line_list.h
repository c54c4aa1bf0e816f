#pragma once
// Text files as lists of lines: GBK with CR LF on disk, UTF-8 in memory.

#include <cstdint>
#include <filesystem>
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

// Writes to a temporary file beside the target, flushes it and renames it
// over the target, then flushes the folder, so a failed save leaves the old
// file as it was and a finished one survives a crash. A symbolic link is
// written through: its final target gets the new bytes and the link stays.
// The file keeps its permissions (a new file gets the usual ones); a file
// too big for the process's size limit fails with a message instead of
// ending the program. The temporary file is named after the target, cut
// short enough for any name that fits the folder, and visible, so a save
// cut off by a crash leaves a file the user can find. Replacing a file that
// has other hard links makes them part ways: the success carries a note
// saying so.
Status write_file_atomic(const std::filesystem::path& path, std::string_view bytes);

Result<LineList> load_lines(const std::filesystem::path& path);
Status save_lines(const std::filesystem::path& path, const LineList& lines);

}  // namespace platform
