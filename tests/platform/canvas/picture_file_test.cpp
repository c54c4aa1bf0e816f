/*
 * Exercises reading and writing BMP and JPEG pictures. The fixture gives each test a private
 * temporary directory. Pictures are saved with save_bmp or save_jpeg, loaded back with
 * load_picture or decoded from bytes, and compared pixel by pixel. Hand-built bytes and Qt-written
 * files stand for foreign input, and damaged bytes must give an error and no picture. Further
 * checks cover detection by content rather than file name, refusal of oversized files from their
 * size alone, and an unchanged file after a failed save.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <fstream>

#include "canvas_test_support.h"
#include "platform/canvas/picture_file.h"
#include "platform/line_list.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::gradient;

class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at once from sharing a directory; TearDown
    // deletes it with everything inside.
    dir_ = fs::temp_directory_path() / ("corvane-pictures-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Writes little-endian: put32(0x12345678) gives the bytes 78 56 34 12.
void put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, unsigned v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// A 3 x 2 8-bit BMP with a four-colour palette; top_down flips the rows.
std::string eight_bit_bmp(bool top_down) {
  std::string s = "BM";
  // Four palette entries of 4 bytes make 16. Each row holds three 1-byte indices padded to a
  // stride of 4, so two rows take 8, and the whole file is 14 + 40 + 16 + 8 = 78 bytes.
  const unsigned palette = 4 * 4, stride = 4, pixels = stride * 2;
  put32(s, 14 + 40 + palette + pixels);
  put32(s, 0);
  put32(s, 14 + 40 + palette);
  put32(s, 40);
  put32(s, 3);
  // A negative height marks rows stored top first; -2 is written as its two's-complement bit
  // pattern.
  put32(s, top_down ? static_cast<unsigned>(-2) : 2u);
  // One plane at 8 bits, no compression, then the pixel byte count, two zero resolutions, and 4
  // palette colours used.
  put16(s, 1);
  put16(s, 8);
  put32(s, 0);
  put32(s, pixels);
  put32(s, 0);
  put32(s, 0);
  put32(s, 4);
  put32(s, 0);
  // Each palette entry is stored as blue, green, red, reserved, so 0xFF0000 becomes the bytes 00
  // 00 FF 00, which is red.
  for (unsigned v : {0x000000u, 0xFF0000u, 0x00FF00u, 0x0000FFu}) put32(s, v);  // black, red, green, blue
  // Stored first: the bottom row (or the top one when top-down).
  s += std::string{'\x01', '\x02', '\x03', '\0'};
  s += std::string{'\x00', '\x07', '\x01', '\0'};  // index 7 lies outside the palette
  return s;
}

TEST_F(PictureFiles, BmpRoundTripsAt24And32Bits) {
  // At 24 bits a 7-pixel row is 21 bytes padded to 24; at 32 bits it is 28 with no padding. Each
  // size is 54 header bytes plus 5 rows.
  Bitmap picture = gradient(7, 5);  // odd width: rows need padding
  for (int bits : {24, 32}) {
    fs::path path = dir_ / ("p" + std::to_string(bits) + ".bmp");
    ASSERT_TRUE(save_bmp(picture, path, bits).ok());
    EXPECT_EQ(fs::file_size(path), 54u + (bits == 24 ? 24u : 28u) * 5u);
    auto back = load_picture(path);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(same_pixels(*back, picture)) << bits;
  }
}

TEST_F(PictureFiles, EightBitBmpReadsThroughItsPaletteBothRowOrders) {
  for (bool top_down : {false, true}) {
    auto picture = decode_bmp(eight_bit_bmp(top_down));
    ASSERT_TRUE(picture.ok()) << picture.error();
    ASSERT_EQ(picture->width(), 3);
    ASSERT_EQ(picture->height(), 2);
    // Rows stored bottom first put the first stored row at y = 1.
    int first = top_down ? 0 : 1, second = top_down ? 1 : 0;
    // Canvas colours are 0x00BBGGRR, so palette red reads as 0x0000FF.
    EXPECT_EQ(picture->pixel(0, first), 0x0000FF);   // palette 1: red
    EXPECT_EQ(picture->pixel(1, first), 0x00FF00);   // palette 2: green
    EXPECT_EQ(picture->pixel(2, first), 0xFF0000);   // palette 3: blue
    EXPECT_EQ(picture->pixel(0, second), 0x000000);
    EXPECT_EQ(picture->pixel(1, second), 0x000000);  // outside the palette: black
  }
}

TEST_F(PictureFiles, BmpFromAnotherWriterDecodes) {
  QImage image(4, 3, QImage::Format_RGB888);
  image.fill(QColor(10, 200, 30));
  image.setPixelColor(3, 2, QColor(1, 2, 3));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "BMP"));
  auto picture = decode_picture(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  ASSERT_TRUE(picture.ok()) << picture.error();
  EXPECT_EQ(picture->pixel(0, 0), rgb(10, 200, 30));
  EXPECT_EQ(picture->pixel(3, 2), rgb(1, 2, 3));
}

TEST_F(PictureFiles, DamagedBmpGivesAnErrorAndNoPicture) {
  // The with helper overwrites four little-endian bytes at a standard header offset. Offset 10
  // holds the pixel offset, 14 the header size, 18 the width, 22 the height, 26 the planes with
  // the bit count above them (0x00100001 is one plane at 16 bits), and 30 the compression.
  std::string good = encode_bmp(gradient(6, 4));
  auto with = [&](std::size_t at, unsigned value) {
    std::string s = good;
    s[at] = static_cast<char>(value & 0xFF);
    s[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    s[at + 2] = static_cast<char>((value >> 16) & 0xFF);
    s[at + 3] = static_cast<char>((value >> 24) & 0xFF);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"truncated pixels", good.substr(0, good.size() - 30)},
      {"header only", good.substr(0, 20)},
      {"zero width", with(18, 0)},
      {"negative width", with(18, 0xFFFFFFF0u)},
      {"height INT_MIN", with(22, 0x80000000u)},
      {"huge size", with(18, 100000)},
      {"pixel offset past the end", with(10, 0x7FFFFFF0u)},
      {"unknown header", with(14, 7)},
      {"16 bits", with(26, 0x00100001u)},
      {"run-length compression", with(30, 1)},
      {"no signature", "XY" + good.substr(2)},
  };
  for (const Case& c : cases) {
    auto picture = decode_picture(c.bytes);
    EXPECT_FALSE(picture.ok()) << c.what;
    EXPECT_FALSE(picture.error().empty()) << c.what;
  }
}

TEST_F(PictureFiles, JpegWritesAndReadsBack) {
  Bitmap picture(40, 30);
  picture.canvas().brush().set_color(0x2040C0);
  picture.canvas().fill_rect({0, 0, 20, 30});
  fs::path path = dir_ / "bench.jpg";
  ASSERT_TRUE(save_jpeg(picture, path, 95).ok());
  auto bytes = read_file_bytes(path);
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(sniff_picture_format(*bytes), PictureFormat::jpeg);
  auto back = load_picture(path);
  ASSERT_TRUE(back.ok()) << back.error();
  ASSERT_EQ(back->width(), 40);
  ASSERT_EQ(back->height(), 30);
  // JPEG is lossy, so each channel may differ by up to 6.
  auto near = [](TColor a, TColor b) {
    return std::abs(red_of(a) - red_of(b)) <= 6 && std::abs(green_of(a) - green_of(b)) <= 6 &&
           std::abs(blue_of(a) - blue_of(b)) <= 6;
  };
  EXPECT_TRUE(near(back->pixel(5, 15), 0x2040C0)) << std::hex << back->pixel(5, 15);
  EXPECT_TRUE(near(back->pixel(35, 15), kWhite)) << std::hex << back->pixel(35, 15);
  EXPECT_FALSE(encode_jpeg(Bitmap()).ok());
}

TEST_F(PictureFiles, GreyJpegFromAnotherWriterDecodes) {
  QImage image(8, 8, QImage::Format_Grayscale8);
  image.fill(128);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "JPEG", 100));
  auto picture = decode_jpeg(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  ASSERT_TRUE(picture.ok()) << picture.error();
  EXPECT_NEAR(red_of(picture->pixel(3, 3)), 128, 2);
  // A grey source must decode with equal channels.
  EXPECT_EQ(red_of(picture->pixel(3, 3)), blue_of(picture->pixel(3, 3)));
}

TEST_F(PictureFiles, TruncatedOrCorruptJpegGivesAnError) {
  auto good = encode_jpeg(gradient(64, 48), 90);
  ASSERT_TRUE(good.ok());
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string corrupt = *good;
  // Overwriting 40 bytes in the middle with 0xFF ruins the compressed data while keeping the
  // headers.
  for (std::size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 40; ++i) corrupt[i] = '\xFF';
  const Case cases[] = {
      {"cut in half", good->substr(0, good->size() / 2)},
      {"cut after the header", good->substr(0, 200)},
      {"signature only", std::string("\xFF\xD8\xFF", 3)},
      {"scrambled data", corrupt},
  };
  for (const Case& c : cases) {
    auto picture = decode_picture(c.bytes);
    EXPECT_FALSE(picture.ok()) << c.what;
  }
  fs::path cut = dir_ / "cut.jpg";
  ASSERT_TRUE(write_file_atomic(cut, good->substr(0, good->size() - 100)).ok());
  auto loaded = load_picture(cut);
  EXPECT_FALSE(loaded.ok());
  // The load error must name the file it failed on.
  EXPECT_NE(loaded.error().find("cut.jpg"), std::string::npos);
}

TEST_F(PictureFiles, DecoderFollowsTheContentNotTheName) {
  QImage png(4, 4, QImage::Format_RGB32);
  png.fill(Qt::red);
  fs::path png_as_jpg = dir_ / "photo.jpg";
  ASSERT_TRUE(png.save(QString::fromStdString(png_as_jpg.string()), "PNG"));
  // PNG bytes under a .jpg name are refused with the format message, whatever the extension says.
  auto refused = load_picture(png_as_jpg);
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("不是BMP或JPEG图片"), std::string::npos);

  fs::path bmp_as_jpg = dir_ / "bitmap.jpg";
  ASSERT_TRUE(save_bmp(gradient(3, 3), bmp_as_jpg).ok());
  // BMP bytes under a .jpg name still load as a BMP.
  auto read = load_picture(bmp_as_jpg);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_TRUE(same_pixels(*read, gradient(3, 3)));

  EXPECT_FALSE(load_picture(dir_ / "missing.bmp").ok());
  EXPECT_FALSE(decode_picture("").ok());
}

// A picture file bigger than any picture the readers take is refused from
// its size alone: a 1 GB file (sparse here) is never read into memory.
TEST_F(PictureFiles, AFileTooBigForAnyPictureIsRefusedUnread) {
  const fs::path huge = dir_ / "huge.bmp";
  {
    std::ofstream out(huge, std::ios::binary);
    out << "BM";
  }
  // The file holds only the BM signature and is extended to 1 << 30 bytes without writing them, so
  // only its size can refuse it.
  fs::resize_file(huge, std::uintmax_t{1} << 30);
  auto refused = load_picture(huge);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("文件太大"), std::string::npos) << refused.error();

  // The biggest picture the readers take still fits: a 32-bit BMP of the
  // largest pixel count with its headers.
  EXPECT_GE(kMaxPictureFileBytes, static_cast<std::uintmax_t>(kMaxPicturePixels) * 4 + 54);
}

TEST_F(PictureFiles, FailedSaveLeavesTheOldFile) {
  fs::path path = dir_ / "keep.jpg";
  ASSERT_TRUE(save_bmp(gradient(2, 2), path).ok());
  auto before = read_file_bytes(path);
  // A save that fails, here of an empty bitmap, must keep the existing bytes; a save into a
  // missing folder fails instead of creating it.
  EXPECT_FALSE(save_jpeg(Bitmap(), path).ok());
  EXPECT_EQ(*read_file_bytes(path), *before);
  EXPECT_FALSE(save_bmp(gradient(2, 2), dir_ / "no-such-folder" / "x.bmp").ok());
}

}  // namespace
}  // namespace platform
