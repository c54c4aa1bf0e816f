/*
 * Resolves the folders the programs use, creating them on demand with errors ignored, and joins
 * backslash data paths onto a base folder. The system and temp folders hang off windows_folder().
 * The user's own temporary folder falls back to that temp folder when it cannot be used.
 */
#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace platform {
namespace {

std::filesystem::path ensure(std::filesystem::path dir) {
  std::error_code ec;
  // A failure is ignored; the caller gets the path either way.
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::filesystem::path user_data_home() {
  // An empty variable counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share";
  return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path program_folder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc/self/exe, the current working directory stands in.
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

std::filesystem::path windows_folder() {
  if (const char* windir = std::getenv("WINDIR"); windir && *windir) return ensure(windir);
  return ensure(user_data_home() / "corvane" / "windows");
}

std::filesystem::path system_folder() { return ensure(windows_folder() / "system"); }

std::filesystem::path user_temp_folder() {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return temp_folder();
  std::filesystem::path own = base / ("corvane-" + std::to_string(::getuid()));
  ::mkdir(own.c_str(), 0700);
  // lstat does not follow links, so a symbolic link fails S_ISDIR.
  struct stat info {};
  // Someone else's folder or a link in a shared /tmp is never used.
  if (::lstat(own.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return temp_folder();
  return own;
}

std::filesystem::path temp_folder() { return ensure(windows_folder() / "temp"); }

std::string to_slash_path(std::string_view relative) {
  std::string out(relative);
  for (char& c : out)
    if (c == '\\') c = '/';
  // "\res\allyp.txt" becomes "/res/allyp.txt", then "res/allyp.txt"; a path of only separators
  // gives an empty string.
  std::size_t start = out.find_first_not_of('/');
  return start == std::string::npos ? std::string() : out.substr(start);
}

std::filesystem::path data_path(const std::filesystem::path& base, std::string_view relative) {
  std::string rel = to_slash_path(relative);
  // A leading separator would make base / rel drop base, and an empty rel would add a trailing
  // separator, so neither reaches the join.
  return rel.empty() ? base : base / rel;
}

}  // namespace platform
