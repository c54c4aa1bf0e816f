/*
 * Copies the data folders, checks the control files, then under the install lock replaces,
 * registers and marks the control, and opens the demonstration page only after a complete run.
 * Failed data copies are listed and reported but do not stop the install; every later failure ends
 * it with its InstallEnd. Each null seam skips its step, and all warnings pass through warn.
 */
#include "installer/core/install_plan.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/file_lock.h"
#include "plugin/core/control_ids.h"

namespace installer {

namespace fs = std::filesystem;
using platform::registry::RegistryTree;
using platform::registry::Root;

namespace {

constexpr const char* kControlInUse = "删除旧版本插件失败，请检查是否正在使用中";
constexpr const char* kCopyFailed = "下列文件没有复制成功：";
constexpr const char* kRegistryFailed = "error";
constexpr const char* kRegistrationFailed = "控件注册失败：";

std::string control_missing_text(const std::string& name) { return "找不到插件文件 " + name + "，安装没有完成。"; }

// Copies the files of one data folder; the names that failed are added.
void copy_folder(const fs::path& from, const fs::path& to, std::vector<std::string>& failed) {
  std::error_code ec;
  fs::create_directories(to, ec);
  for (const fs::path& file : files_to_copy(from)) {
    // Each copy overwrites ec, so one failed file does not mark the files after it.
    fs::copy_file(file, to / file.filename(), fs::copy_options::overwrite_existing, ec);
    if (ec) failed.push_back(file.string());
  }
}

// A new, empty file with a name nobody else uses beside `target`, so two
// installers never write into one staging copy.
std::optional<fs::path> unique_staging(const fs::path& target) {
  // The staging name sits in the target's own folder behind a dot, so files_to_copy skips it and
  // the rename stays on one file system: for S/name it is S/.name. followed by six random
  // characters.
  std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkostemp fills in the X characters and creates the file exclusively; O_CLOEXEC keeps the
  // descriptor from the registration tool run later.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  ::close(fd);
  return fs::path(name);
}

// Puts a new file in place: a complete copy under a staging name of its
// own in the system folder, renamed over the old one, so the old file stays
// until the new one is whole and no reader ever sees a part of it.
bool replace_file(const fs::path& from, const fs::path& target) {
  const auto staging = unique_staging(target);
  if (!staging) return false;
  std::error_code ec;
  // overwrite_existing is needed because mkostemp already created the staging file, empty.
  fs::copy_file(from, *staging, fs::copy_options::overwrite_existing, ec);
  // mkostemp makes the file owner-only, so group and others get read and execute before it goes in
  // place.
  if (!ec)
    fs::permissions(*staging, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec, ec);
  if (!ec) fs::rename(*staging, target, ec);
  // On any failed step the staging copy goes and the target stays as it was.
  if (ec) {
    std::error_code ignored;
    fs::remove(*staging, ignored);
    return false;
  }
  return true;
}

void warn(const InstallSeams& seams, const std::string& text) {
  if (seams.messages) seams.messages->warn(text);
}

bool write_categories(RegistryTree& tree) {
  const std::string base = "\\SOFTWARE\\Classes\\CLSID\\" + std::string(plugin::kClsidText) + "\\Implemented Categories";
  // Only a failure to create the key makes this false; the results of the category values are not
  // checked.
  if (!tree.create_key(Root::local_machine, base)) return false;
  const std::string prefix = base + "\\";
  for (const std::string& category : component_categories()) tree.set_value(Root::local_machine, prefix + category, "", "");
  return true;
}

}  // namespace

const std::vector<std::string>& component_categories() {
  static const std::vector<std::string> categories = {
      "{0DE86A52-2BAA-11CF-A229-00AA003D7352}", "{0DE86A53-2BAA-11CF-A229-00AA003D7352}",
      "{0DE86A57-2BAA-11CF-A229-00AA003D7352}", "{40FC6ED4-2438-11CF-A3DB-080036F12502}",
      "{40FC6ED5-2438-11CF-A3DB-080036F12502}", "{7DD95801-9882-11CF-9FA9-00AA006C42C4}",
      "{7DD95802-9882-11CF-9FA9-00AA006C42C4}",
  };
  return categories;
}

const std::vector<std::string>& control_files() {
  static const std::vector<std::string> files = {std::string(plugin::kControlRuntimeLibrary),
                                                 std::string(plugin::kControlFileName)};
  return files;
}

const std::vector<std::string>& data_folders() {
  static const std::vector<std::string> folders = {"res", "res/white", "res/balance", "sound"};
  return folders;
}

std::vector<fs::path> files_to_copy(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list; an error on any entry ends the walk there.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    // This also leaves out the staging and lock files.
    if (path.filename().string().starts_with(".")) continue;
    if (it->is_regular_file(ec)) files.push_back(path);
  }
  std::sort(files.begin(), files.end());
  return files;
}

fs::path install_lock_file(const fs::path& system) {
  return system / ("." + std::string(plugin::kControlFileName) + ".lock");
}

namespace {

// Replaces the control and its library, registers the control and marks it,
// all under the install lock.
InstallEnd install_control(const InstallFolders& folders, const InstallSeams& seams) {
  std::error_code ec;
  fs::create_directories(folders.system, ec);
  platform::FileLock lock(install_lock_file(folders.system));
  // Without the lock nothing in the system folder changes; the warning is the same one a failed
  // replacement gives.
  if (!lock.held()) {
    warn(seams, kControlInUse);
    return InstallEnd::control_in_use;
  }
  // A failure stops at once; files earlier in the list may already be replaced.
  for (const std::string& name : control_files()) {
    if (!replace_file(folders.source / name, folders.system / name)) {
      warn(seams, kControlInUse);
      return InstallEnd::control_in_use;
    }
  }
  const fs::path installed = folders.system / std::string(plugin::kControlFileName);
  if (seams.runner) {
    const platform::ProgramRun run = seams.runner->run(folders.regsvr.string(), {installed.string()});
    if (!run.succeeded()) {
      warn(seams, kRegistrationFailed + run.failure_reason(folders.regsvr.string()));
      return InstallEnd::registration_failed;
    }
  }
  if (seams.registry) {
    bool created = true;
    // created carries out of the edit whether the key was made; either failure only warns, and the
    // install still ends complete.
    const platform::Status written = seams.registry->edit([&](RegistryTree& tree) {
      created = write_categories(tree);
      return created;
    });
    if (!written || !created) warn(seams, kRegistryFailed);
  }
  return InstallEnd::complete;
}

}  // namespace

InstallEnd install(const InstallFolders& folders, const InstallSeams& seams) {
  const fs::path data = folders.windows / "tovasksoft" / "corvane";
  std::vector<std::string> failed;
  for (const std::string& folder : data_folders()) copy_folder(folders.source / folder, data / folder, failed);
  if (!failed.empty()) {
    std::string text = kCopyFailed;
    for (const std::string& f : failed) text += "\n" + f;
    warn(seams, text);
  }

  std::error_code ec;
  // Checked before install_control, so a missing file leaves the system folder and the
  // registration untouched.
  for (const std::string& name : control_files()) {
    if (!fs::is_regular_file(folders.source / name, ec)) {
      warn(seams, control_missing_text(name));
      return InstallEnd::control_missing;
    }
  }
  const InstallEnd end = install_control(folders, seams);
  if (end != InstallEnd::complete) return end;
  if (seams.shell) seams.shell->start_program(folders.page_host.string(), {(folders.source / "1.htm").string()});
  return InstallEnd::complete;
}

}  // namespace installer
