/*
 * Writes export files through platform::AtomicFile, after first refusing any existing file that is
 * marked read-only.
 */
#include "molecule/export/export_file.h"

#include <unistd.h>

#include <system_error>

#include "platform/atomic_file.h"

namespace molecule {

namespace fs = std::filesystem;

bool is_read_only_file(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A missing path, or one whose status cannot be read, is not treated as read-only, so a new file
  // can still be created there.
  if (ec || !fs::exists(status)) return false;
  constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((status.permissions() & kAnyWrite) == fs::perms::none) return true;
  // When some write bit is set, access() decides for the current user, and a nonzero result means
  // the file is not writable.
  return ::access(path.c_str(), W_OK) != 0;
}

platform::Status write_export_file(const fs::path& path, std::string_view bytes, bool executable) {
  if (is_read_only_file(path)) return platform::Error{"不能写入文件“" + path.string() + "”：文件是只读的"};
  auto file = platform::AtomicFile::begin(path, {.executable = executable});
  if (!file) return platform::Error{file.error()};
  // commit is reached only after write succeeds, and an earlier return skips it.
  if (platform::Status written = file->write(bytes); !written) return written;
  return file->commit();
}

}  // namespace molecule
