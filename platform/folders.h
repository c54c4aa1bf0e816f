#pragma once
// Where the programs find their data and put temporary files.

#include <filesystem>
#include <string_view>

namespace platform {

// Folder of the running executable.
std::filesystem::path program_folder();

// The Windows folder: $WINDIR when set, else "windows" under the user's data
// directory ($XDG_DATA_HOME or ~/.local/share, then "corvane"). Created on demand.
std::filesystem::path windows_folder();
std::filesystem::path system_folder();  // windows_folder()/system
std::filesystem::path temp_folder();    // windows_folder()/temp

// The user's own folder for temporary files: "corvane-<user id>" in the
// system's temporary folder ($TMPDIR, else /tmp), made with mode 0700 when
// missing. When that name is taken by something that is not the user's own
// folder, temp_folder() instead.
std::filesystem::path user_temp_folder();

// Joins a relative data path written with backslashes ("\res\allyp.txt",
// "res\white") onto a base folder.
std::filesystem::path data_path(const std::filesystem::path& base, std::string_view relative);

// The relative path with "/" for every "\" and no leading separator.
std::string to_slash_path(std::string_view relative);

}  // namespace platform
