// The files of the picture tree: every name the lab loads is there in the
// folders it is loaded from, with its mask, as a plain 24-bit Windows bitmap
// of the sheet's size.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "generated_pictures.h"
#include "tools/pictures/catalogue.h"
#include "tools/pictures/generator.h"
#include "tools/pictures/picture_sheet.h"

#ifdef CORVANE_HAVE_CANVAS
#include "platform/canvas/picture_file.h"
#endif

namespace pictures_test {
namespace {

// What the lab loads from the picture folder of either set, per kind, size
// and state: the picture and the mask it is masked with ("" for none).
struct Loaded {
  const char* picture;
  const char* mask;
};
const std::vector<Loaded> kLoadedFromEitherSet = {
    // test tube, beakers, flasks, hard-glass tube, gas jar, drying tube, dish
    {"sg0", "_sg0"},
    {"sg45", "_sg45"},
    {"sg97", "_sg97"},
    {"sg180", "_sg180"},
    {"dsg", "_dsg"},
    {"sb100", "_sb100"},
    {"sb200", "_sb200"},
    {"sb500", "_sb500"},
    {"dsb100", "_dsb100"},
    {"dsb200", "_dsb200"},
    {"dsb500", "_dsb500"},
    {"dzsb100", "_dzsb100"},
    {"dzsb200", "_dzsb200"},
    {"dzsb500", "_dzsb500"},
    {"zxp100", "_zxp100"},
    {"zxp250", "_zxp250"},
    {"dzxp100", "_dzxp100"},
    {"dzxp250", "_dzxp250"},
    {"ydsp100", "_ydsp100"},
    {"dydsp100", "_dydsp100"},
    {"dzydsp100", "_dzydsp100"},
    {"pdsp100", "_pdsp100"},
    {"dpdsp100", "_dpdsp100"},
    {"blg", "_blg"},
    {"dblg", "_dblg"},
    {"jqp", "_jqp"},
    {"djqp", "_djqp"},
    {"dzjqp", "_dzjqp"},
    {"uxg", "_uxg"},
    {"zfm_50", "_zfm_50"},
    {"dzfm_50", "_dzfm_50"},
    // bottles: the brown 1000 ml ones with the 100 ml masks
    {"gkp", "_gkp"},
    {"dgkp", "_dgkp"},
    {"gkp_z", "_gkp"},
    {"dgkp_z", "_dgkp"},
    {"xkp", "_xkp"},
    {"dxkp", "_dxkp"},
    {"xkp_z", "_xkp"},
    {"dxkp_z", "_dxkp"},
    // condenser and Kipp valve are their own masks
    {"lng", "lng"},
    {"qpfsq_3", "qpfsq_3"},
    {"qpfsq_1", "_qpfsq_1"},
    {"qpfsq_2", "_qpfsq_2"},
    {"jtdg_2", "_jtdg_2"},
    {"dzjtdg_2", "_dzjtdg_2"},
    {"ssddg", "_ssddg"},
    {"jsddg", "_jsddg"},
    // funnels: with filter paper the plain funnel's mask
    {"ld", "_ld"},
    {"ld_lz", "_ld"},
    {"cjld", "_cjld"},
    {"fyld", "_fyld"},
    {"shuic", "_shuic"},
    {"lt50", "_lt50"},
    {"lt100", "_lt100"},
    {"lt250", "_lt250"},
    {"dlt50", "_dlt50"},
    {"dlt100", "_dlt100"},
    {"dlt250", "_dlt250"},
    // volumetric flasks: stoppered with the open flask's mask
    {"rlp_50", "_rlp_50"},
    {"rlp_100", "_rlp_100"},
    {"rlp_250", "_rlp_250"},
    {"grlp_50", "_rlp_50"},
    {"grlp_100", "_rlp_100"},
    {"grlp_250", "_rlp_250"},
    {"drlp_50", "_drlp_50"},
    {"drlp_100", "_drlp_100"},
    {"drlp_250", "_drlp_250"},
    {"dzrlp_50", "_dzrlp_50"},
    {"dzrlp_100", "_dzrlp_100"},
    {"dzrlp_250", "_dzrlp_250"},
    // filter paper as the tilt command reloads it from the set's folder
    {"filter_paper", "_filter_paper"},
    {"dfilter_paper", "_dfilter_paper"},
    // single pictures and the parts of stands and lamps
    {"rshch", ""},
    {"ph_jc_h", ""},
    {"ph_sz", ""},
    {"wendj", ""},
    {"bolb", ""},
    {"bolb_x", ""},
    {"bos", ""},
    {"hcb", ""},
    {"blp", ""},
    {"ysbt", ""},
    {"tiejt0", ""},
    {"tieq0", ""},
    {"tiej0", ""},
    {"shimm", ""},
    {"tiejt1", ""},
    {"tieq1", ""},
    {"tiej1", ""},
    {"shimm1", ""},
    {"jjd", ""},
    {"jjd_g", ""},
    {"jjpd", ""},
};

// What the lab loads from res (and res/balance) whatever the picture set.
const std::vector<std::string> kLoadedFromFixedFolders = {
    "res/filter_paper.bmp",
    "res/_filter_paper.bmp",
    "res/rshch.bmp",
    "res/ph_jc_h.bmp",
    "res/ph_sz.bmp",
    "res/bolb.bmp",
    "res/bolb_x.bmp",
    "res/bos.bmp",
    "res/hcb.bmp",
    "res/blp.bmp",
    "res/ysbt.bmp",
    "res/tiej1_97.bmp",
    "res/guti.bmp",
    "res/muwen.jpg",
    "res/balance/b_base.bmp",
    "res/balance/b_horizontal.bmp",
    "res/balance/b_tray.bmp",
    "res/balance/b_vernier.bmp",
    "res/balance/b_weight_box.bmp",
    "res/balance/b_weight_box_5.bmp",
    "res/balance/b_weight_box_10.bmp",
    "res/balance/b_weight_box_20.bmp",
    "res/balance/b_weight_box_50.bmp",
    "res/balance/b_weight_box_100.bmp",
    "res/balance/b_weight_5.bmp",
    "res/balance/b_weight_10.bmp",
    "res/balance/b_weight_20.bmp",
    "res/balance/b_weight_50.bmp",
    "res/balance/b_weight_100.bmp",
};

bool exists(const std::string& relative) { return std::filesystem::is_regular_file(data_folder() / relative); }

// The bitmaps of the picture tree under res/ (other generators put their
// own pictures, such as the splash, elsewhere in the data folder).
std::vector<std::string> written_bitmaps() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data_folder() / "res"))
    if (entry.is_regular_file() && entry.path().extension() == ".bmp")
      paths.push_back(std::filesystem::relative(entry.path(), data_folder()).generic_string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

const pictures::SheetRow& row_of(const std::string& path) {
  std::string name = std::filesystem::path(path).stem().string();
  if (!pictures::find_sheet_row(name) && name.front() == '_') name.erase(0, 1);
  return pictures::sheet_row(name);
}

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t u32(const std::string& b, size_t at) {
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
         static_cast<std::uint8_t>(b[at + 2]) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::uint16_t u16(const std::string& b, size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

TEST(PictureFiles, EveryPictureTheLabLoadsIsInBothSetsWithItsMask) {
  for (const bool shaded : {true, false}) {
    for (const Loaded& l : kLoadedFromEitherSet) {
      const std::string folder = set_folder(shaded);
      EXPECT_TRUE(exists(folder + l.picture + ".bmp")) << folder << l.picture;
      if (*l.mask) EXPECT_TRUE(exists(folder + l.mask + ".bmp")) << folder << l.mask;
    }
  }
  for (const std::string& path : kLoadedFromFixedFolders) EXPECT_TRUE(exists(path)) << path;
}

TEST(PictureFiles, EveryBitmapIsA24BitWindowsBitmapOfItsSheetSize) {
  const std::vector<std::string> paths = written_bitmaps();
  ASSERT_GT(paths.size(), 300u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const std::string b = read_bytes(data_folder() / path);
    ASSERT_GT(b.size(), 54u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(u32(b, 2), b.size());
    EXPECT_EQ(u32(b, 14), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(u16(b, 28), 24);   // bits per pixel
    EXPECT_EQ(u32(b, 30), 0u);   // uncompressed
    const pictures::SheetRow& row = row_of(path);
    EXPECT_EQ(static_cast<int>(u32(b, 18)), row.width);
    EXPECT_EQ(static_cast<int>(u32(b, 22)), row.height);  // positive: bottom-up rows
    if (row.name != "guti") EXPECT_LE(row.height, 300);
  }
}

TEST(PictureFiles, TexturesAreLargeEnough) {
  const QImage wood = read_picture("res/muwen.jpg");
  ASSERT_FALSE(wood.isNull());
  EXPECT_GE(wood.width(), 800);
  EXPECT_GE(wood.height(), 600);
  EXPECT_EQ(read_bytes(data_folder() / "res/muwen.jpg").substr(0, 3), "\xFF\xD8\xFF");
  // The solid texture covers every vessel picture, so heaps are textured
  // all over, and it is light but never white (white would stay untinted).
  const QImage solid = read_picture("res/guti.bmp");
  int widest = 0, tallest = 0;
  for (const pictures::SheetRow& row : pictures::picture_sheet())
    if (row.mask != pictures::MaskRule::None)
      widest = std::max(widest, row.width), tallest = std::max(tallest, row.height);
  EXPECT_GE(solid.width(), widest);
  EXPECT_GE(solid.height(), tallest);
  int lightest = 0, darkest = 255;
  for (int y = 0; y < solid.height(); ++y)
    for (int x = 0; x < solid.width(); ++x) {
      lightest = std::max(lightest, qGray(solid.pixel(x, y)));
      darkest = std::min(darkest, qGray(solid.pixel(x, y)));
    }
  EXPECT_LT(lightest, 248);
  EXPECT_GT(darkest, 100);
}

TEST(PictureFiles, WhiteIsTheOnlyTransparentColour) {
  // Pure white lets the bench through; near-white pixels would show as
  // light specks and halos on a coloured bench.
  for (const std::string& path : written_bitmaps()) {
    if (path == "res/guti.bmp" || path.find("/_") != std::string::npos) continue;
    SCOPED_TRACE(path);
    const QImage image = read_picture(path);
    int near_white = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (!is_white(p) && qRed(p) >= 248 && qGreen(p) >= 248 && qBlue(p) >= 248) ++near_white;
      }
    EXPECT_EQ(near_white, 0);
  }
}

TEST(PictureFiles, TheLabsOwnReaderReadsEveryBitmap) {
#ifdef CORVANE_HAVE_CANVAS
  for (const std::string& path : written_bitmaps()) {
    const auto picture = platform::load_picture(data_folder() / path);
    ASSERT_TRUE(picture.ok()) << path << ": " << picture.error();
    EXPECT_EQ(picture->width(), row_of(path).width) << path;
    EXPECT_EQ(picture->height(), row_of(path).height) << path;
  }
#else
  GTEST_SKIP() << "the platform canvas is not part of this build";
#endif
}

TEST(PictureFiles, AFolderThatCannotBeMadeIsReportedByName) {
  ensure_application();
  const std::filesystem::path blocked =
      std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / ("pictures-blocked-" + std::to_string(::getpid()));
  std::filesystem::remove_all(blocked);
  std::filesystem::create_directories(blocked);
  std::ofstream(blocked / "res") << "a file where the folder should be";
  const pictures::SheetRow& row = pictures::sheet_row("sg0");
  const std::vector<pictures::DrawnFile> files{{"res/sg0.bmp", &row, pictures::Style::Shaded, false,
                                                pictures::draw_picture(row, pictures::Style::Shaded).image}};
  try {
    pictures::write_pictures(files, blocked);
    ADD_FAILURE() << "writing below a file succeeded";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("res"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(blocked / "res"));  // left as it was
  std::filesystem::remove_all(blocked);
}

TEST(PictureFiles, TheSheetHasADrawingForEveryRowAndNoDuplicates) {
  std::set<std::string_view> names;
  for (const pictures::SheetRow& row : pictures::picture_sheet()) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_TRUE(pictures::has_drawing(row.name)) << row.name;
    if (row.mask == pictures::MaskRule::Borrowed)
      EXPECT_NE(pictures::find_sheet_row(row.mask_of), nullptr) << row.name;
  }
  EXPECT_THROW(pictures::sheet_row("no such picture"), std::out_of_range);
}

}  // namespace
}  // namespace pictures_test
