/*
 * Decides where and in which format a picture of the view is saved, and writes it.
 * view_picture_target compares the lower-cased extension with the table of known extensions and
 * falls back to the filter the dialog reports. save_view_picture encodes the bitmap in the chosen
 * format and hands the bytes to write_export_file.
 */
#include "molecule/export/view_picture.h"

#include <algorithm>
#include <cctype>

#include "molecule/export/export_file.h"
#include "platform/canvas/picture_file.h"

namespace molecule {
namespace {

std::string lower(std::string text) {
  // Each byte is cast to unsigned char before std::tolower, because a negative char value, such as
  // a byte of a UTF-8 Chinese name, is not a valid argument for it.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

struct ExtensionFormat {
  std::string_view extension;
  ViewPictureFormat format;
};

// Matching is exact after lower-casing: "Mol.JPEG" becomes ".jpeg" and gives jpeg, and the path
// keeps its original spelling.
constexpr ExtensionFormat kExtensions[] = {
    {".bmp", ViewPictureFormat::bmp}, {".jpg", ViewPictureFormat::jpeg}, {".jpeg", ViewPictureFormat::jpeg}};

// The quality JPEG pictures of the view are written at.
constexpr int kJpegQuality = 75;

}  // namespace

std::vector<platform::FileFilter> view_picture_filters() {
  return {{"Bitmaps (*.bmp)", {"bmp"}}, {"JPG(*.jpg)", {"jpg"}}};
}

ViewPictureTarget view_picture_target(const std::filesystem::path& path, int filter_index) {
  const std::string extension = lower(path.extension().string());
  for (const ExtensionFormat& known : kExtensions)
    if (extension == known.extension) return {path, known.format};
  // Only index 1 picks JPEG, so 0, -1 or any other index gives a bitmap: "mol.png" with filter 0
  // becomes "mol.png.bmp".
  if (filter_index == 1) return {path.string() + ".jpg", ViewPictureFormat::jpeg};
  return {path.string() + ".bmp", ViewPictureFormat::bmp};
}

std::string_view view_picture_format_name(ViewPictureFormat format) {
  return format == ViewPictureFormat::jpeg ? "JPG" : "BMP";
}

platform::Status save_view_picture(const platform::Bitmap& picture, const ViewPictureTarget& target) {
  std::string bytes;
  if (target.format == ViewPictureFormat::jpeg) {
    platform::Result<std::string> jpeg = platform::encode_jpeg(picture, kJpegQuality);
    // A failed encoding returns its error before anything is written.
    if (!jpeg) return platform::Error{jpeg.error()};
    bytes = std::move(*jpeg);
  } else {
    bytes = platform::encode_bmp(picture);
  }
  return write_export_file(target.path, bytes);
}

}  // namespace molecule
