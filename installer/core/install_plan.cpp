#include "installer/core/install_plan.h"

#include <algorithm>
#include <system_error>

#include "plugin/core/control_ids.h"

namespace installer {

namespace fs = std::filesystem;
using platform::registry::RegistryTree;
using platform::registry::Root;

namespace {

constexpr const char* kControlInUse = "删除旧版本插件失败，请检查是否正在使用中";
constexpr const char* kControlMissing = "找不到插件文件 ACorvaneProj1.ocx，安装没有完成。";
constexpr const char* kCopyFailed = "下列文件没有复制成功：";
constexpr const char* kRegistryFailed = "error";

// Copies the files of one data folder; the names that failed are added.
void copy_folder(const fs::path& from, const fs::path& to, std::vector<std::string>& failed) {
  std::error_code ec;
  fs::create_directories(to, ec);
  for (const fs::path& file : files_to_copy(from)) {
    fs::copy_file(file, to / file.filename(), fs::copy_options::overwrite_existing, ec);
    if (ec) failed.push_back(file.string());
  }
}

// Puts the new control in place: a copy under a temporary name in the
// system folder, renamed over the old one, so the old control stays until
// the new one is complete.
bool replace_control(const fs::path& from, const fs::path& system) {
  std::error_code ec;
  fs::create_directories(system, ec);
  const fs::path target = system / std::string(plugin::kControlFileName);
  const fs::path staging = system / ("." + std::string(plugin::kControlFileName) + ".new");
  fs::remove(staging, ec);
  fs::copy_file(from, staging, fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  fs::permissions(staging, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec, ec);
  fs::rename(staging, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(staging, ignored);
    return false;
  }
  return true;
}

bool write_categories(RegistryTree& tree) {
  const std::string base = "\\SOFTWARE\\Classes\\CLSID\\" + std::string(plugin::kClsidText) + "\\Implemented Categories";
  if (!tree.create_key(Root::local_machine, base)) return false;
  for (const std::string& category : component_categories())
    tree.set_value(Root::local_machine, base + "\\" + category, "", "");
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

const std::vector<std::string>& data_folders() {
  static const std::vector<std::string> folders = {"res", "res/white", "res/balance", "sound"};
  return folders;
}

std::vector<fs::path> files_to_copy(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.filename().string().starts_with(".")) continue;
    if (it->is_regular_file(ec)) files.push_back(path);
  }
  std::sort(files.begin(), files.end());
  return files;
}

InstallEnd install(const InstallFolders& folders, const InstallSeams& seams) {
  const fs::path data = folders.windows / "tovasksoft" / "corvane";
  std::vector<std::string> failed;
  for (const std::string& folder : data_folders()) copy_folder(folders.source / folder, data / folder, failed);
  if (!failed.empty() && seams.messages) {
    std::string text = kCopyFailed;
    for (const std::string& f : failed) text += "\n" + f;
    seams.messages->notice(text);
  }

  const fs::path control = folders.source / std::string(plugin::kControlFileName);
  std::error_code ec;
  if (!fs::is_regular_file(control, ec)) {
    if (seams.messages) seams.messages->notice(kControlMissing);
    return InstallEnd::control_missing;
  }
  if (!replace_control(control, folders.system)) {
    if (seams.messages) seams.messages->notice(kControlInUse);
    return InstallEnd::control_in_use;
  }
  const fs::path installed = folders.system / std::string(plugin::kControlFileName);
  if (seams.shell) seams.shell->start_program(folders.regsvr.string(), {installed.string()});

  if (seams.registry) {
    bool created = true;
    const platform::Status written = seams.registry->edit([&](RegistryTree& tree) {
      created = write_categories(tree);
      return created;
    });
    if ((!written || !created) && seams.messages) seams.messages->notice(kRegistryFailed);
  }
  if (seams.shell) seams.shell->start_program(folders.page_host.string(), {(folders.source / "1.htm").string()});
  return InstallEnd::complete;
}

}  // namespace installer
