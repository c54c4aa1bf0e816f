#pragma once
// The plug-in's installation: the picture, library and sound folders copied
// into tovasksoft/corvane under the Windows folder, the control and the
// shared library it loads copied into the system folder (each to a
// temporary name of its own, then renamed over an older copy), registered
// by the registration tool (waited for), marked with seven component
// categories, and the demonstration page 1.htm opened with the page host.
// Replacing, registering and marking happen under one lock, so a second
// installer running at the same time waits instead of reading a control
// that is still being written. Every click of 安装 runs the whole sequence
// again.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/program_run.h"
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
  platform::Shell* shell = nullptr;            // opens the page
  platform::ProgramRunner* runner = nullptr;   // runs the registration tool
  platform::registry::Registry* registry = nullptr;
};

// The seven component categories written under the control's class.
const std::vector<std::string>& component_categories();

// The data folders copied, source and target relative to the source
// folder and to W/tovasksoft/corvane.
const std::vector<std::string>& data_folders();

// The files that go into the system folder, in the order they are put
// there: the shared library before the control that needs it.
const std::vector<std::string>& control_files();

// The lock two installers share while one replaces and registers the
// control.
std::filesystem::path install_lock_file(const std::filesystem::path& system);

enum class InstallEnd {
  complete,          // every step ran (failures of data copies were reported)
  control_missing,   // no control file in the source folder: nothing after the data
  control_in_use,    // the old control could not be replaced: nothing after the data
  registration_failed,  // the registration tool failed: no categories, no page
};

InstallEnd install(const InstallFolders& folders, const InstallSeams& seams);

// The files directly inside a folder, by name, without hidden files.
std::vector<std::filesystem::path> files_to_copy(const std::filesystem::path& folder);

}  // namespace installer
