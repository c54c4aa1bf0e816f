#pragma once
// The picture tree the build drew into the data folder (the test target
// depends on drawing it), and small readers for it.

#include <QImage>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/pictures/picture_sheet.h"

namespace pictures_test {

// A Qt application for fonts and image readers, made once.
void ensure_application();

// The data folder holding res, res/white and res/balance as the build drew
// them.
const std::filesystem::path& data_folder();

// A written picture, read back; a null image when the file is missing.
QImage read_picture(const std::string& relative_path);

inline const char* set_folder(bool shaded) { return shaded ? "res/" : "res/white/"; }

bool is_white(QRgb p);
bool is_black(QRgb p);

}  // namespace pictures_test
