// Pictures of the bench (BMP or JPEG by extension, the band's inside) and
// the printed page.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <fstream>

#include "editor/core/bench_output.h"
#include "editor_fixture.h"
#include "platform/canvas/color.h"
#include "platform/canvas/picture_file.h"

namespace editor_test {
namespace {

using editor::PictureFormat;

// Reads at most n bytes from the start of the file; resizing to gcount() trims the string when the
// file is shorter, or to empty when it cannot be opened, so a missing file never matches an
// expected signature.
std::string head(const std::filesystem::path& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// A typed .bmp, .jpg or .jpeg, in any letter case, wins over the filter. With no extension, filter
// 0 gives BMP and filter 1 gives JPEG. Any other extension is kept and the filter's extension is
// appended, so "a.png" with filter 1 is written as "a.png.jpg".
TEST(Pictures, FormatFollowsTheTypedExtensionElseTheSelectedFilter) {
  struct Case {
    const char* path;
    int filter;
    const char* written;
    PictureFormat format;
  };
  const Case cases[] = {
      {"a.bmp", 1, "a.bmp", PictureFormat::bmp},     {"a.BMP", 1, "a.BMP", PictureFormat::bmp},
      {"a.jpg", 0, "a.jpg", PictureFormat::jpeg},    {"a.JPEG", 0, "a.JPEG", PictureFormat::jpeg},
      {"a", 0, "a.bmp", PictureFormat::bmp},         {"a", 1, "a.jpg", PictureFormat::jpeg},
      {"a.png", 1, "a.png.jpg", PictureFormat::jpeg}, {"a.gif", 0, "a.gif.bmp", PictureFormat::bmp},
  };
  for (const auto& c : cases) {
    const auto choice = editor::choose_picture_format(c.path, c.filter);
    EXPECT_EQ(choice.path, c.written) << c.path;
    EXPECT_EQ(choice.format, c.format) << c.path;
  }
}

TEST(Pictures, SavePictureWritesTheCanvasInTheChosenFormat) {
  const auto dir = fresh_folder("save_picture");
  EditorFixture f;
  f.start();
  f.lab().ground_color = 0x336699;  // what the redraw paints
  f.editor->redraw();
  // Only two answers are scripted, so the third save_picture call gets none and is treated as
  // cancelled.
  f.ts.files.script(platform::FileDialogAnswer{(dir / "bench.jpg").string(), 0});
  // Filter 0 adds ".bmp" to an extensionless name, so this answer produces bench.bmp, while the
  // typed ".jpg" above wins over its filter 0.
  f.ts.files.script(platform::FileDialogAnswer{(dir / "bench").string(), 0});
  f.editor->save_picture();
  f.editor->save_picture();
  f.editor->save_picture();  // cancelled: nothing

  // These are the standard signatures: a JPEG starts with FF D8 FF and a BMP with "BM".
  EXPECT_EQ(head(dir / "bench.jpg", 3), "\xFF\xD8\xFF");
  EXPECT_EQ(head(dir / "bench.bmp", 2), "BM");
  auto bmp = platform::load_picture(dir / "bench.bmp");
  ASSERT_TRUE(bmp);
  EXPECT_TRUE(platform::same_pixels(*bmp, f.editor->bench()));  // the bench, without marks
  EXPECT_EQ(f.ts.files.requests[0].second.title, "保存为图片");
  // Exactly two files: the cancelled call wrote nothing, and neither save left a second copy.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
}

TEST(Pictures, BandInsideLeavesOutTheBorderAndTooSmallBandsGiveNothing) {
  platform::Bitmap canvas(50, 40);
  canvas.fill(platform::kWhite);
  // The inside starts one pixel in from the band's corner, so this pixel becomes (0, 0) of the
  // result.
  canvas.set_pixel(11, 21, 0x123456);  // first pixel inside the band (10, 20)-(30, 35)
  canvas.set_pixel(10, 20, 0x654321);  // on the border

  std::array<int, 4> band{30, 35, 10, 20};  // drawn from the lower right
  // band_inside takes the band by reference and sorts its corners in place.
  auto inside = editor::band_inside(canvas, band);
  ASSERT_TRUE(inside);
  EXPECT_EQ(band, (std::array<int, 4>{10, 20, 30, 35}));  // kept in order
  // One border pixel is dropped on each side: 30 - 10 - 2 = 18 wide and 35 - 20 - 2 = 13 high.
  EXPECT_EQ(inside->width(), 18);
  EXPECT_EQ(inside->height(), 13);
  EXPECT_EQ(inside->pixel(0, 0), 0x123456);

  // A span of exactly 2 leaves 7 - 5 - 2 = 0 pixels inside, which gives an empty picture rather
  // than no picture.
  std::array<int, 4> two{5, 5, 7, 7};
  auto empty = editor::band_inside(canvas, two);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  // A span of 1 or 0 in either direction gives no picture at all.
  for (std::array<int, 4> small : {std::array<int, 4>{5, 5, 6, 20}, std::array<int, 4>{5, 5, 20, 6},
                                   std::array<int, 4>{0, 0, 0, 0}}) {
    EXPECT_FALSE(editor::band_inside(canvas, small));
  }
}

TEST(Pictures, SavingTheBandAsksForTheFileFirst) {
  const auto dir = fresh_folder("band_picture");
  EditorFixture f;
  f.start();
  // This band is 1 pixel wide, so its inside would have negative width.
  f.lab().select_band = {10, 10, 11, 50};  // too narrow
  f.ts.files.script(platform::FileDialogAnswer{(dir / "band.bmp").string(), 0});
  f.editor->save_band_picture();
  // The file dialog is still shown even though the band turns out too small, and no file is
  // written.
  EXPECT_EQ(f.ts.files.requests.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "band.bmp"));

  f.lab().select_band = {10, 10, 60, 50};
  f.ts.files.script(platform::FileDialogAnswer{(dir / "band.bmp").string(), 0});
  f.editor->save_band_picture();
  auto saved = platform::load_picture(dir / "band.bmp");
  ASSERT_TRUE(saved);
  // 60 - 10 - 2 = 48 and 50 - 10 - 2 = 38.
  EXPECT_EQ(saved->width(), 48);
  EXPECT_EQ(saved->height(), 38);
}

// Counts pixels equal to 0x0000FF after masking off the top byte. In this Bitmap, 0x0000FF is red,
// as the printing test shows when it reads that value back as qRgb(255, 0, 0).
int red_pixels(const platform::Bitmap& picture) {
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((picture.pixel(x, y) & 0xFFFFFF) == 0x0000FF) ++n;
  return n;
}

// The bench as a picture (file, band, clipboard, printer) shows the
// experiment without the red frames of the selection and the band.
TEST(Pictures, PicturesAreTakenWithoutSelectionMarks) {
  EditorFixture f(true);
  // A bench where nothing flickers, so two redraws give the same pixels.
  f.start(std::string(CORVANE_DATA_DIR) + "/examples/displacement.cvn", {}, 650, 420);
  ASSERT_GE(f.lab().rq_count(), 2);
  const platform::Bitmap unmarked = f.editor->bench_picture();
  ASSERT_EQ(red_pixels(unmarked), 0);
  // Selecting object 0, marking object 1 and setting a band make redraw paint red frames. The
  // check at 136 proves the marks exist, so the later zero counts mean they were left out.
  f.lab().sel_type = f.lab().allrq[0].kind;
  f.lab().sel_index = 0;
  f.lab().allrq[1].selected = 1;
  f.lab().select_band = {5, 5, 600, 400};
  f.editor->redraw();
  ASSERT_GT(red_pixels(f.editor->bench()), 20);  // the marks are on the bench

  EXPECT_TRUE(platform::same_pixels(f.editor->bench_picture(), unmarked));
  const auto band = f.editor->band_picture();
  ASSERT_TRUE(band);
  EXPECT_EQ(red_pixels(*band), 0);
  const auto dir = fresh_folder("unmarked_picture");
  f.ts.files.script(platform::FileDialogAnswer{(dir / "bench.bmp").string(), 0});
  f.editor->save_picture();
  auto saved = platform::load_picture(dir / "bench.bmp");
  ASSERT_TRUE(saved);
  EXPECT_EQ(red_pixels(*saved), 0);
  // The selection itself is kept.
  EXPECT_EQ(f.lab().sel_index, 0);
  EXPECT_EQ(f.lab().allrq[1].selected, 1);
  EXPECT_EQ(f.lab().select_band, (std::array<int, 4>{5, 5, 600, 400}));
  EXPECT_GT(red_pixels(f.editor->bench()), 20);
}

TEST(Printing, ThePrintAreaKeepsTheBenchAspect) {
  struct Case {
    int page, w, h;
    int height;
  };
  // The width is always the page width, and height = page * h / w. For example, 4960 * 600 / 800 =
  // 3720 and 999 * 1 / 3 = 333. A bench taller than wide gives an area taller than the page width
  // (3000).
  const Case cases[] = {{1000, 200, 100, 500}, {4960, 800, 600, 3720}, {999, 3, 1, 333}, {1000, 100, 300, 3000}};
  for (const auto& c : cases) {
    auto area = editor::print_area(c.page, c.w, c.h);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->width, c.page);
    EXPECT_EQ(area->height, c.height);
  }
  // A zero bench width or a zero page width gives no area.
  EXPECT_FALSE(editor::print_area(1000, 0, 100));
  EXPECT_FALSE(editor::print_area(0, 100, 100));
}

TEST(Printing, ABenchTwiceAsWideAsHighFillsThePageWidthAndHalfAsMuchHeight) {
  platform::Bitmap bench(200, 100);
  bench.fill(0x0000FF);  // red
  QImage page(1000, 1400, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    auto area = editor::paint_bench_page(painter, page.width(), bench);
    ASSERT_TRUE(area);
  }
  EXPECT_EQ(page.pixel(0, 0), qRgb(255, 0, 0));
  // The area is 1000 by 500, so row 499 is the last red row, and everything below it stays white.
  EXPECT_EQ(page.pixel(999, 499), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(999, 500), qRgb(255, 255, 255));
  EXPECT_EQ(page.pixel(500, 1399), qRgb(255, 255, 255));
}

TEST(Printing, APdfPageHoldsTheBench) {
  const auto dir = fresh_folder("print_pdf");
  const QString file = QString::fromStdString((dir / "bench.pdf").string());
  platform::Bitmap bench(300, 150);
  bench.fill(0x00FF00);
  {
    QPdfWriter pdf(file);
    pdf.setResolution(300);
    QPainter painter(&pdf);
    const int page_width = pdf.width();
    auto area = editor::paint_bench_page(painter, page_width, bench);
    ASSERT_TRUE(area);
    // The bench is 300 by 150, so the area's height is half the page width.
    EXPECT_EQ(area->height, page_width / 2);
  }
  EXPECT_EQ(head(dir / "bench.pdf", 5), "%PDF-");
}

}  // namespace
}  // namespace editor_test
