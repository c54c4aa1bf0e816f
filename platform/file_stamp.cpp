/*
 * Takes a file's stat record and compares it with one taken earlier.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> FileStamp::of(const std::filesystem::path& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.size = static_cast<std::int64_t>(st.st_size);
  // Nanoseconds since the epoch: 2 seconds and 5 nanoseconds give 2000000005.
  stamp.changed_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

bool changed_since(const std::filesystem::path& path, const std::optional<FileStamp>& read) {
  // No earlier stamp answers false, and so does a file that stat can no longer examine.
  if (!read) return false;
  const std::optional<FileStamp> now = FileStamp::of(path);
  return now && *now != *read;
}

}  // namespace platform
