#pragma once
// What a file was when a program read or wrote it: which file (device and
// inode: every save by any program replaces the file, so a new inode means
// someone saved), its size and its time of change to the nanosecond. Two
// programs that both have a file open can tell from it whether the other
// saved since.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t changed_ns = 0;

  // The stamp of the file a path names now (links followed); none when it
  // does not exist or cannot be examined.
  static std::optional<FileStamp> of(const std::filesystem::path& path);

  bool operator==(const FileStamp&) const = default;
};

// True when the file `path` names is no longer the one `read` describes:
// saved over, changed or replaced. A file that is gone, or a stamp never
// taken, counts as unchanged: writing it loses nothing.
bool changed_since(const std::filesystem::path& path, const std::optional<FileStamp>& read);

}  // namespace platform
