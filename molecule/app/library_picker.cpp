/*
 * Holds the state of one library choice: form_show resets it, file_names lists the folder, and ok
 * loads the selected files and keeps either all of them or none. The window then reads ok_flag,
 * caption and element_count and takes the structures once.
 */
#include "molecule/app/library_picker.h"

#include <algorithm>
#include <system_error>

#include "molecule/app/app_texts.h"
#include "molecule/model/library_file.h"
#include "platform/message_box.h"

namespace molecule {

LibraryPicker::LibraryPicker(std::filesystem::path folder, platform::MessageBoxes& messages)
    : folder_(std::move(folder)), messages_(messages) {}

// ok calls this again first, so a refused choice keeps no paths or structures from an earlier one.
void LibraryPicker::form_show() {
  ok_flag_ = false;
  chosen_.clear();
  structures_.clear();
}

std::vector<std::string> LibraryPicker::file_names() const {
  std::vector<std::string> names;
  std::error_code ec;
  // Errors go into ec instead of throwing: a missing or unreadable folder ends the loop with the
  // names found so far, possibly none.
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  // Plain string order; the names handed to ok are in this list order.
  std::sort(names.begin(), names.end());
  return names;
}

bool LibraryPicker::ok(const std::vector<std::string>& selected) {
  form_show();
  std::vector<ShowStruct> loaded;
  int element_count = 0;
  // Only the first kMaxChosenFiles names are read, and the rest are ignored.
  for (std::size_t i = 0; i < selected.size() && i < static_cast<std::size_t>(kMaxChosenFiles); ++i) {
    const std::filesystem::path path = folder_ / selected[i];
    platform::Result<ShowStruct> structure = read_library_file(path);
    if (!structure) {
      // The reason and the file: the picker may have had several chosen.
      messages_.warn(structure.error() + "\n" + path.string());
      chosen_.clear();
      return false;
    }
    // Overwritten for each file, so it ends as the count of the last structure read.
    element_count = structure->atom_count() + structure->bond_count();
    loaded.push_back(std::move(structure).value());
    chosen_.push_back(path);
  }
  // The results are stored only after every file has loaded, so the structures and the OK flag
  // change together.
  structures_ = std::move(loaded);
  element_count_ = element_count;
  ok_flag_ = true;
  return true;
}

void LibraryPicker::cancel() { ok_flag_ = false; }

// structures_ is left empty, so a second call returns nothing.
std::vector<ShowStruct> LibraryPicker::take_structures() { return std::exchange(structures_, {}); }

// With chosen paths a and b the caption ends in "[-a-b-]"; with none it ends in "[-]".
std::string LibraryPicker::caption() const {
  std::string text = std::string(kCaptionOpened) + "[";
  for (const auto& path : chosen_) text += "-" + path.string();
  return text + "-]";
}

}  // namespace molecule
