#pragma once
// Pictures of the view: the save dialog's filters and the choice of the
// picture format by the chosen file name.
//
// The format follows the name's extension, in any letter case: ".bmp" a
// Windows bitmap, ".jpg" or ".jpeg" a JPEG picture. A name with another
// extension or none takes the format of the filter the user left selected
// and gets that filter's extension added, so the name always tells what
// the file holds.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/canvas/bitmap.h"
#include "platform/file_dialogs.h"
#include "platform/result.h"

namespace molecule {

inline constexpr std::string_view kPictureDialogTitle = "保存为图片";
inline constexpr std::string_view kMessageCannotSavePicture = "不能保存图片：";
// Follows the file name.
inline constexpr std::string_view kQuestionReplacePicture = " 已经存在。要替换它吗？";
// A name with an extension that is no picture format's ("mol.png"): the
// question says the format and the name the picture gets:
// "“mol.png”不是 BMP 或 JPG 图片的名字，图片将按 BMP 格式保存为“mol.png.bmp”。要保存吗？"
inline constexpr std::string_view kNotAPictureName = "不是 BMP 或 JPG 图片的名字，图片将按 ";
inline constexpr std::string_view kFormatSavedAs = " 格式保存为";
inline constexpr std::string_view kQuestionSavePicture = "要保存吗？";
// The status bar after a picture was written: "图片已按 BMP 格式保存为 <file>".
inline constexpr std::string_view kPictureSaved = "图片已按 ";

enum class ViewPictureFormat { bmp, jpeg };

struct ViewPictureTarget {
  std::filesystem::path path;
  ViewPictureFormat format = ViewPictureFormat::bmp;
};

// The dialog's filters: "Bitmaps (*.bmp)" (index 0) and "JPG(*.jpg)" (index 1).
std::vector<platform::FileFilter> view_picture_filters();

// Where and how a picture chosen as `path` with filter `filter_index` is written.
ViewPictureTarget view_picture_target(const std::filesystem::path& path, int filter_index);
// "BMP" or "JPG".
std::string_view view_picture_format_name(ViewPictureFormat format);

// Writes the picture (a JPEG at the usual quality); an existing file is
// replaced only once the whole picture was written.
platform::Status save_view_picture(const platform::Bitmap& picture, const ViewPictureTarget& target);

}  // namespace molecule
