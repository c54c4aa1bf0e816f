#pragma once
// Draws every picture of the sheet in every folder it belongs to and writes
// them below a data folder.

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/pictures/picture_sheet.h"
#include "tools/pictures/style.h"

namespace pictures {

struct DrawnFile {
  std::string path;  // relative to the data folder, "/" separated, e.g. "res/white/_sb100.bmp"
  const SheetRow* row = nullptr;
  Style style = Style::Shaded;
  bool is_mask = false;
  QImage image;
};

// Every file of the data folder's picture tree: res (picture set 1),
// res/white (picture set 0), res/balance and the fixed pictures of res.
// Throws std::runtime_error when a drawing does not have its sheet size.
std::vector<DrawnFile> draw_all_pictures();

// Writes the files below `data_dir` (BMP as 24-bit Windows bitmaps, the
// wood as JPEG), each one complete or not at all. Throws std::runtime_error
// naming the file that could not be written.
void write_pictures(const std::vector<DrawnFile>& files, const std::filesystem::path& data_dir);

}  // namespace pictures
