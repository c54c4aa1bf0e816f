#pragma once
// The two picture archives of compiled experiments: each unpacks to a
// folder "res" with both libraries, the fixed pictures, the balance
// pictures and the apparatus pictures of one picture set, read from the
// editor's data folder. The player takes every picture from that one
// "res" folder, so set 0 stores the line drawings of "res/white" under
// "res" itself.

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/zip/zip_writer.h"

namespace tools {

// The archive file names under the data folder's "res": set 0 and set 1.
inline constexpr std::string_view kLineDrawingArchive = "res002.obj";
inline constexpr std::string_view kShadedArchive = "res001.obj";

// Files that the lab code reads from the data folder's "res" whatever
// the picture set (the libraries, textures, the 97-degree clamp, the
// upright filter paper); the "balance" folder goes along whole.
const std::vector<std::string_view>& data_folder_files();

// The archive entries of picture set 0 or 1 from `data_folder`, names
// sorted; an error when a file cannot be read.
platform::Result<std::vector<platform::zip::ZipInput>> picture_archive_files(const std::filesystem::path& data_folder,
                                                                              int picture_set);

// Writes both archives into `data_folder`/res.
platform::Status write_picture_archives(const std::filesystem::path& data_folder);

}  // namespace tools
