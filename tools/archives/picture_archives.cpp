/*
 * Packs the pictures of one data folder into two zip archives, one for each picture set.
 * write_picture_archives does set 0 and then set 1. For each set, archive_plan builds a std::map
 * from stored name to source file, so the entries come out sorted by name and a later entry with
 * the same name replaces an earlier one. picture_archive_files then reads every planned file. The
 * first unreadable file or failed zip write ends the whole run, so set 1's archive is not
 * attempted after a failure in set 0.
 */
#include "tools/archives/picture_archives.h"

#include <algorithm>
#include <map>

#include "platform/line_list.h"

namespace tools {
namespace fs = std::filesystem;

namespace {

// The extension must match exactly, so ".BMP" or ".Jpg" is left out.
bool archived_extension(const fs::path& file) {
  static constexpr std::string_view kExtensions[] = {".bmp", ".jpg", ".txt"};
  const std::string ext = file.extension().string();
  return std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](std::string_view e) { return ext == e; });
}

// Stored name -> source file.
using Plan = std::map<std::string, fs::path>;

// A missing folder, or a path that is not a folder, adds nothing. Without `recursive`, subfolders
// are skipped whole. Stored names are built from filenames joined by "/", giving one naming on
// every platform.
void add_folder(Plan& plan, const fs::path& folder, const std::string& prefix, bool recursive) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().generic_string();
    if (entry.is_directory()) {
      if (recursive) add_folder(plan, entry.path(), prefix + name + "/", true);
      continue;
    }
    // A later file with the same stored name replaces the earlier one in the plan.
    if (entry.is_regular_file() && archived_extension(entry.path())) plan[prefix + name] = entry.path();
  }
}

Plan archive_plan(const fs::path& data_folder, int picture_set) {
  const fs::path res = data_folder / "res";
  Plan plan;
  // Set 1 takes the top of "res" itself and any other value takes "res/white"; both are stored
  // under "res/" so the player finds them in one place.
  if (picture_set == 1) {
    add_folder(plan, res, "res/", false);
  } else {
    add_folder(plan, res / "white", "res/", false);
  }
  // What is read from the data folder itself wins over a picture of the
  // set with the same name, as it does in the editor.
  for (std::string_view file : data_folder_files()) plan["res/" + std::string(file)] = res / file;
  // The balance folder comes last, with its subfolders, under its own prefix.
  add_folder(plan, res / "balance", "res/balance/", true);
  return plan;
}

}  // namespace

const std::vector<std::string_view>& data_folder_files() {
  static const std::vector<std::string_view> kFiles = {"allyp.txt",    "allfcs.txt",       "guti.bmp",
                                                       "muwen.jpg",    "tiej1_97.bmp",     "filter_paper.bmp",
                                                       "_filter_paper.bmp"};
  return kFiles;
}

platform::Result<std::vector<platform::zip::ZipInput>> picture_archive_files(const fs::path& data_folder,
                                                                              int picture_set) {
  std::vector<platform::zip::ZipInput> files;
  // Iterating the map yields the entries sorted by stored name.
  for (const auto& [name, source] : archive_plan(data_folder, picture_set)) {
    auto bytes = platform::read_file_bytes(source);
    // The first file that cannot be read stops the build, and the message names its path.
    if (!bytes) return platform::Error{"cannot read " + source.string() + ": " + bytes.error()};
    files.push_back({name, std::move(*bytes)});
  }
  return files;
}

platform::Status write_picture_archives(const fs::path& data_folder) {
  // Set 0 goes to the line-drawing archive and set 1 to the shaded one.
  const std::pair<int, std::string_view> archives[] = {{0, kLineDrawingArchive}, {1, kShadedArchive}};
  for (const auto& [set, file] : archives) {
    auto files = picture_archive_files(data_folder, set);
    if (!files) return platform::Error{files.error()};
    if (auto written = platform::zip::write_zip(data_folder / "res" / file, *files); !written) return written;
  }
  return platform::Status::success();
}

}  // namespace tools
