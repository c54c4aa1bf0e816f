#pragma once
// Why something failed, worded in Chinese once for every program: the
// reasons the system gives for a file operation, and the messages built
// from them. No message of the programs carries the system's English text.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The reason behind a system error number (errno), e.g. "磁盘空间不足".
std::string reason_of(int error_number);

// "不能打开文件“…”：reason", and the same for reading, writing, replacing
// and creating a folder.
std::string cannot_open(const std::filesystem::path& path, int error_number);
std::string cannot_read(const std::filesystem::path& path, int error_number);
std::string cannot_write(const std::filesystem::path& path, int error_number);
std::string cannot_replace(const std::filesystem::path& path, int error_number);
std::string cannot_create_folder(const std::filesystem::path& path, int error_number);

// "第N行：" (N counted from 1) before a line's own problem.
std::string at_line(std::size_t line_index, std::string_view what);

// Text from a file shown inside a message: control characters, a NUL byte
// among them, are named ("\0", "\x1F") instead of dropped.
std::string printable(std::string_view text);

}  // namespace platform
