/*
 * Turns each row of the picture sheet into drawn files and writes them out. draw_all_pictures
 * walks picture_sheet() and asks folders_of which folder prefixes and styles a row belongs in. It
 * draws each one with draw_picture, converts it to RGB32, and checks it against the sheet's size.
 * When the row owns its mask, the mask file is added right after its picture. write_pictures then
 * saves every file below the data folder through QSaveFile.
 */
#include "tools/pictures/generator.h"

#include <QSaveFile>
#include <stdexcept>

#include "tools/pictures/catalogue.h"

namespace pictures {
namespace {

// Sets rows give two files: shaded in res/ and line style in res/white/. Fixed and Balance rows
// give one shaded file each. The return after the switch covers a folder value outside the listed
// cases.
std::vector<std::pair<std::string, Style>> folders_of(const SheetRow& row) {
  switch (row.folder) {
    case Folder::Sets:
      return {{"res/", Style::Shaded}, {"res/white/", Style::Line}};
    case Folder::Fixed:
      return {{"res/", Style::Shaded}};
    case Folder::Balance:
      return {{"res/balance/", Style::Shaded}};
  }
  return {};
}

// A drawing whose size differs from the row's width and height stops the whole run here, before
// anything is written.
void check_size(const DrawnFile& file) {
  if (file.image.width() != file.row->width || file.image.height() != file.row->height)
    throw std::runtime_error(file.path + " was drawn " + std::to_string(file.image.width()) + " x " +
                             std::to_string(file.image.height()) + ", the sheet says " +
                             std::to_string(file.row->width) + " x " + std::to_string(file.row->height));
}

}  // namespace

std::vector<DrawnFile> draw_all_pictures() {
  std::vector<DrawnFile> files;
  for (const SheetRow& row : picture_sheet()) {
    for (const auto& [folder, style] : folders_of(row)) {
      Picture picture = draw_picture(row, style);
      // Images become RGB32 so the contact-sheet code can read every scan line directly as QRgb
      // values.
      DrawnFile file{folder + row.file_name(), &row, style, false,
                     picture.image.convertToFormat(QImage::Format_RGB32)};
      check_size(file);
      files.push_back(std::move(file));
      // Rows with a borrowed mask get no mask file of their own; an owned mask follows its picture
      // with the same folder prefix and style.
      if (row.mask == MaskRule::Own) {
        DrawnFile mask{folder + row.mask_file_name(), &row, style, true,
                       picture.mask.convertToFormat(QImage::Format_RGB32)};
        check_size(mask);
        files.push_back(std::move(mask));
      }
    }
  }
  return files;
}

void write_pictures(const std::vector<DrawnFile>& files, const std::filesystem::path& data_dir) {
  for (const DrawnFile& file : files) {
    const std::filesystem::path target = data_dir / file.path;
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) throw std::runtime_error("cannot create the folder " + target.parent_path().string());
    // Only a .jpg target is saved as JPEG at quality 92; any other extension is saved as BMP with
    // Qt's default quality of -1.
    const bool jpeg = target.extension() == ".jpg";
    QSaveFile out(QString::fromStdString(target.string()));
    // The target is only replaced by commit(), so a failure in open, save or commit leaves the old
    // file and throws with the target's path.
    if (!out.open(QIODevice::WriteOnly) || !file.image.save(&out, jpeg ? "JPG" : "BMP", jpeg ? 92 : -1) ||
        !out.commit())
      throw std::runtime_error("cannot write " + target.string());
  }
}

}  // namespace pictures
