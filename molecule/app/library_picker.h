#pragma once
// The logic of the model library picker "模型": the files of the library
// folder, the choice of up to four of them and their loading. The picker
// closes only when every chosen file has loaded; a refused file shows
// "文件的格式不正确，无法打开" and keeps the picker open with nothing chosen.

#include <filesystem>
#include <string>
#include <vector>

#include "molecule/model/show_struct.h"

namespace platform {
class MessageBoxes;
}

namespace molecule {

inline constexpr int kMaxChosenFiles = 4;

class LibraryPicker {
 public:
  LibraryPicker(std::filesystem::path folder, platform::MessageBoxes& messages);

  // Each showing: nothing chosen, OK flag 0.
  void form_show();
  // The regular files of the library folder in list order (by name).
  std::vector<std::string> file_names() const;

  // OK or a double click with these selected names (in list order): the
  // first four are read. True when all loaded (the picker closes); false
  // after the message, with the choice reset.
  bool ok(const std::vector<std::string>& selected);
  // Cancel: OK flag 0.
  void cancel();

  bool ok_flag() const { return ok_flag_; }
  const std::filesystem::path& folder() const { return folder_; }
  // The paths of the chosen files (after an accepted OK).
  const std::vector<std::filesystem::path>& chosen_paths() const { return chosen_; }
  // The structures read (scene units), handed over once.
  std::vector<ShowStruct> take_structures();
  // Atoms plus bonds of the last structure read.
  int element_count() const { return element_count_; }
  // "Quenvarolistex--三维分子模型-[", "-" and the path of each chosen file, "-]".
  std::string caption() const;

 private:
  std::filesystem::path folder_;
  platform::MessageBoxes& messages_;
  bool ok_flag_ = false;
  std::vector<std::filesystem::path> chosen_;
  std::vector<ShowStruct> structures_;
  int element_count_ = 0;
};

}  // namespace molecule
