#include "molecule/export/export_file.h"

#include <unistd.h>

#include <system_error>

#include "platform/error_text.h"
#include "platform/line_list.h"

namespace molecule {

namespace fs = std::filesystem;

bool is_read_only_file(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return false;
  constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((status.permissions() & kAnyWrite) == fs::perms::none) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

platform::Status write_export_file(const fs::path& path, std::string_view bytes, bool executable) {
  if (is_read_only_file(path)) return platform::Error{"不能写入文件“" + path.string() + "”：文件是只读的"};
  platform::Status written = platform::write_file_atomic(path, bytes);
  if (!written || !executable) return written;
  std::error_code ec;
  constexpr fs::perms kExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const fs::perms now = fs::status(path, ec).permissions();
  fs::perms add = fs::perms::owner_exec;
  if ((now & fs::perms::group_read) != fs::perms::none) add |= fs::perms::group_exec;
  if ((now & fs::perms::others_read) != fs::perms::none) add |= fs::perms::others_exec;
  if (!ec) fs::permissions(path, add & kExecute, fs::perm_options::add, ec);
  if (ec) {
    fs::remove(path, ec);
    return platform::Error{"不能把文件“" + path.string() + "”设为可执行文件：" + platform::reason_of(ec.value())};
  }
  return written;
}

}  // namespace molecule
