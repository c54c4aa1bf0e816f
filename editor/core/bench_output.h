#pragma once
// The bench as output: picture files (BMP or JPEG), the inside of the
// rubber band, and the printed page.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/canvas/bitmap.h"
#include "platform/file_dialogs.h"
#include "platform/result.h"

class QPainter;

namespace editor {

enum class PictureFormat { bmp, jpeg };

struct PictureChoice {
  std::filesystem::path path;
  PictureFormat format = PictureFormat::bmp;
};

// The picture dialog's filters: BMP first, then JPEG.
platform::FileDialogRequest picture_request();

// The format by the extension the user typed (".bmp"; ".jpg" or ".jpeg",
// any case); any other name gets the selected filter's format and its
// extension appended.
PictureChoice choose_picture_format(const std::string& path, int filter_index);

// Writes the picture (atomically).
platform::Status save_picture_file(const platform::Bitmap& picture, const PictureChoice& choice);

// The band's inside without its dotted border: the band is first put in
// order (x1 <= x2, y1 <= y2, kept so). Nothing when it is narrower or lower
// than 2 pixels; a band of exactly 2 gives an empty picture.
std::optional<platform::Bitmap> band_inside(const platform::Bitmap& canvas, std::array<int, 4>& band);

// The printed bench: the page width, and the height that keeps the bench's
// aspect ratio (page width x height / width, truncated). Nothing for an
// empty bench or a page without width.
struct PrintArea {
  int width = 0;
  int height = 0;
};
std::optional<PrintArea> print_area(int page_width, int bench_width, int bench_height);

// Paints the bench at the top left of a page `page_width` device pixels
// wide, stretched to the print area. The area painted, if any.
std::optional<PrintArea> paint_bench_page(QPainter& painter, int page_width, const platform::Bitmap& bench);

}  // namespace editor
