#pragma once
// The plug-in's installation: the picture, library and sound folders copied
// into tovasksoft/corvane under the Windows folder, the control copied into
// the system folder (to a temporary name, then renamed over an older copy),
// registered by the registration tool, marked with seven component
// categories, and the demonstration page 1.htm opened with the page host.
// Every click of 安装 runs the whole sequence again.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/registry/registry.h"
#include "platform/shell.h"

namespace installer {

struct InstallFolders {
  std::filesystem::path source;   // the installer's own folder
  std::filesystem::path windows;  // W
  std::filesystem::path system;   // S
  std::filesystem::path regsvr;     // the registration tool
  std::filesystem::path page_host;  // opens 1.htm
};

struct InstallSeams {
  platform::MessageBoxes* messages = nullptr;
  platform::Shell* shell = nullptr;
  platform::registry::Registry* registry = nullptr;
};

// The seven component categories written under the control's class.
const std::vector<std::string>& component_categories();

// The data folders copied, source and target relative to the source
// folder and to W/tovasksoft/corvane.
const std::vector<std::string>& data_folders();

enum class InstallEnd {
  complete,          // every step ran (failures of data copies were reported)
  control_missing,   // no control file in the source folder: nothing after the data
  control_in_use,    // the old control could not be replaced: nothing after the data
};

InstallEnd install(const InstallFolders& folders, const InstallSeams& seams);

// The files directly inside a folder, by name, without hidden files.
std::vector<std::filesystem::path> files_to_copy(const std::filesystem::path& folder);

}  // namespace installer
