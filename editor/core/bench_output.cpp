/*
 * Turns the bench bitmap and the user's dialog answers into output: the picture dialog's filters,
 * a path and format taken from the typed name, the saved file, the copied inside of a rubber band,
 * and a print area scaled from the page width. kPictureFilters is the one list behind both the
 * dialog's filter order and the fallback format, so a filter index means the same entry in both
 * places.
 */
#include "editor/core/bench_output.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <utility>

#include "editor/core/editor_texts.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/color.h"
#include "platform/canvas/picture_file.h"
#include "platform/canvas/qt_bridge.h"

namespace editor {
namespace {

struct PictureFilter {
  std::string_view caption;
  std::string_view extension;
  PictureFormat format;
};

constexpr std::array<PictureFilter, 2> kPictureFilters{{
    {text::kBmpFilter, "bmp", PictureFormat::bmp},
    {text::kJpgFilter, "jpg", PictureFormat::jpeg},
}};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

platform::FileDialogRequest picture_request() {
  platform::FileDialogRequest request;
  request.title = std::string(text::kSavePictureTitle);
  request.folder = ".";
  for (const auto& f : kPictureFilters) request.filters.push_back({std::string(f.caption), {std::string(f.extension)}});
  return request;
}

// Examples: "a.JPEG" lowers to ".jpeg" and stays "a.JPEG" as JPEG. "shot.png" with filter 1
// becomes "shot.png.jpg" as JPEG. Any index other than 1, such as -1 or 5, falls back to BMP.
PictureChoice choose_picture_format(const std::string& path, int filter_index) {
  const std::string ext = lower(std::filesystem::path(path).extension().string());
  if (ext == ".bmp") return {path, PictureFormat::bmp};
  if (ext == ".jpg" || ext == ".jpeg") return {path, PictureFormat::jpeg};
  const auto& filter = kPictureFilters[filter_index == 1 ? 1 : 0];
  return {path + "." + std::string(filter.extension), filter.format};
}

platform::Status save_picture_file(const platform::Bitmap& picture, const PictureChoice& choice) {
  return choice.format == PictureFormat::jpeg ? platform::save_jpeg(picture, choice.path)
                                              : platform::save_bmp(picture, choice.path);
}

// The band is changed in place and stays in order for the caller.
std::optional<platform::Bitmap> band_inside(const platform::Bitmap& canvas, std::array<int, 4>& band) {
  if (band[2] < band[0]) std::swap(band[0], band[2]);
  if (band[3] < band[1]) std::swap(band[1], band[3]);
  // Subtracting in long long keeps wide opposite-sign coordinates from overflowing int.
  const long long width = static_cast<long long>(band[2]) - band[0];
  const long long height = static_cast<long long>(band[3]) - band[1];
  // Example: band {10,20,4,8} is ordered to {4,8,10,20}, so width is 6 and height is 12. That
  // gives a 4 by 10 picture copied from (5,9), inside the one-pixel border.
  if (width < 2 || height < 2) return std::nullopt;
  if (width - 2 > platform::Bitmap::kMaxSide || height - 2 > platform::Bitmap::kMaxSide) return std::nullopt;
  platform::Bitmap inside(static_cast<int>(width - 2), static_cast<int>(height - 2));
  inside.fill(platform::kWhite);
  // A band exactly 2 wide or high gives a zero-sided picture, so the copy is skipped.
  if (!inside.empty()) {
    inside.canvas().bit_blt(0, 0, inside.width(), inside.height(), canvas, band[0] + 1, band[1] + 1,
                            platform::SRCCOPY);
  }
  return inside;
}

std::optional<PrintArea> print_area(int page_width, int bench_width, int bench_height) {
  if (page_width <= 0 || bench_width <= 0 || bench_height <= 0) return std::nullopt;
  // Example: a page 2400 wide and an 800 by 600 bench give 2400*600/800 = 1800. The product is
  // taken in long long, and the cap of 1<<30 keeps the result inside int.
  const long long height = static_cast<long long>(page_width) * bench_height / bench_width;
  return PrintArea{page_width, static_cast<int>(std::min<long long>(height, 1LL << 30))};
}

std::optional<PrintArea> paint_bench_page(QPainter& painter, int page_width, const platform::Bitmap& bench) {
  auto area = print_area(page_width, bench.width(), bench.height());
  if (!area) return std::nullopt;
  const QImage image = platform::to_qimage(bench);
  painter.drawImage(QRect(0, 0, area->width, area->height), image);
  return area;
}

}  // namespace editor
