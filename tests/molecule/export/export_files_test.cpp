// Viewer executables (layout, reader refusals, checked steps, the execute
// bit), picture formats by name, the printed page and recorded frames.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "molecule/export/frame_recorder.h"
#include "molecule/export/view_picture.h"
#include "molecule/export/view_print.h"
#include "molecule/export/viewer_executable.h"
#include "platform/canvas/picture_file.h"
#include "platform/canvas/qt_bridge.h"

namespace molecule {
namespace {

namespace fs = std::filesystem;

// Deletes and recreates a named folder under the test output folder, so each test starts empty.
// The file count in the compile test depends on this.
fs::path fresh_folder(const std::string& name) {
  const fs::path folder = fs::path(CORVANE_TEST_OUTPUT_DIR) / "molecule_export" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Reads a 32-bit little-endian value, with bytes[offset] as the lowest byte. For example, the
// bytes 04 00 00 00 give 4.
std::uint32_t length_at(std::string_view bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  return v;
}

// Leaves only the read bits, which removes every write and execute permission.
void make_read_only(const fs::path& path) {
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST(ViewerExecutable, StubThenLengthTextAndStubLength) {
  struct Case {
    std::string stub;
    std::string text;
  } cases[] = {{"\x7f" "ELF stub", "2107\r\n1\r\n"}, {"", "model"}, {"stub", ""}, {std::string(300, 'x'), std::string(70000, 'y')}};
  for (const Case& c : cases) {
    auto bytes = viewer_executable_bytes(c.stub, c.text);
    ASSERT_TRUE(bytes);
    // The layout is the stub, then the 4-byte text length L at offset s, then the text, then the
    // 4-byte stub length S at the end. For example, "stub" with "model" gives 4 + 4 + 5 + 4 = 17
    // bytes, with L at 4 and S at 13.
    const std::size_t s = c.stub.size(), l = c.text.size();
    ASSERT_EQ(bytes->size(), s + l + 8);
    EXPECT_EQ(bytes->substr(0, s), c.stub);
    EXPECT_EQ(length_at(*bytes, s), l);
    EXPECT_EQ(length_at(*bytes, bytes->size() - 4), s);
    auto text = viewer_model_text(*bytes);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.text);
  }
}

TEST(ViewerExecutable, ReaderRefusesLengthsThatDoNotDescribeTheFile) {
  std::string good = *viewer_executable_bytes("stub", "text");
  std::string longer_text = good;
  // The stub is 4 bytes, so byte 4 is L's lowest byte. Setting it to 9 claims more text than the 4
  // bytes present.
  longer_text[4] = 9;  // L beyond the file
  std::string stub_too_long = good;
  stub_too_long[stub_too_long.size() - 4] = 100;
  // The last three bad inputs are one extra trailing byte, which breaks the size sum, and two
  // inputs shorter than the 8 length bytes.
  std::string extra = good + "x";
  for (const std::string& bad : {longer_text, stub_too_long, extra, std::string("abc"), std::string()})
    EXPECT_FALSE(viewer_model_text(bad).has_value());
  // The stub alone (a viewer nobody compiled a model into) has no model either.
  EXPECT_FALSE(viewer_model_text("\x7f" "ELF and some code").has_value());
}

TEST(ViewerExecutable, CompiledFileIsExecutableAndEveryFailureLeavesTheTargetAsItWas) {
  const fs::path folder = fresh_folder("compile");
  const fs::path stub = folder / "data.obj";
  write_bytes(stub, "#!/bin/sh\nexit 0\n");
  const fs::path target = folder / "model.exe";
  ASSERT_TRUE(compile_viewer(stub, "model text", target));
  // 10 is the length of "model text", and 8 is the two length fields.
  EXPECT_EQ(fs::file_size(target), fs::file_size(stub) + 10 + 8);
  EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_exec, fs::perms::none);

  EXPECT_FALSE(compile_viewer(folder / "missing.obj", "model text", folder / "other.exe"));
  EXPECT_FALSE(fs::exists(folder / "other.exe"));

  const fs::path locked = folder / "locked.exe";
  write_bytes(locked, "old");
  make_read_only(locked);
  EXPECT_FALSE(compile_viewer(stub, "model text", locked));
  EXPECT_EQ(file_bytes(locked), "old");

  EXPECT_FALSE(compile_viewer(stub, "model text", folder / "no_such_folder" / "x.exe"));
  // Only data.obj, model.exe and locked.exe remain, so no failed compile left a file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);  // no partial files
}

TEST(ViewPicture, FormatByExtensionElseBySelectedFilterWithItsExtension) {
  struct Case {
    const char* chosen;
    int filter;
    const char* written;
    ViewPictureFormat format;
  } cases[] = {
      {"view.jpeg", 0, "view.jpeg", ViewPictureFormat::jpeg}, {"VIEW.JPG", 0, "VIEW.JPG", ViewPictureFormat::jpeg},
      {"view.bmp", 1, "view.bmp", ViewPictureFormat::bmp},    {"View.Bmp", 1, "View.Bmp", ViewPictureFormat::bmp},
      {"view.gif", 0, "view.gif.bmp", ViewPictureFormat::bmp}, {"view.gif", 1, "view.gif.jpg", ViewPictureFormat::jpeg},
      {"view.png", 1, "view.png.jpg", ViewPictureFormat::jpeg}, {"view", 0, "view.bmp", ViewPictureFormat::bmp},
  };
  const fs::path folder = fresh_folder("pictures");
  platform::Bitmap picture(40, 30);
  picture.fill(platform::rgb(200, 30, 40));
  for (const Case& c : cases) {
    const ViewPictureTarget target = view_picture_target(folder / c.chosen, c.filter);
    EXPECT_EQ(target.path, folder / c.written) << c.chosen;
    EXPECT_EQ(target.format, c.format) << c.chosen;
    ASSERT_TRUE(save_view_picture(picture, target)) << c.chosen;
    const std::string bytes = file_bytes(target.path);
    // The files are checked by their leading bytes: FF D8 opens a JPEG file and "BM" opens a
    // bitmap.
    EXPECT_EQ(bytes.substr(0, 2), c.format == ViewPictureFormat::jpeg ? "\xFF\xD8" : "BM") << c.chosen;
    auto back = platform::load_picture(target.path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 40);
    EXPECT_EQ(back->height(), 30);
  }
}

// Creates one QGuiApplication for the whole process on first use. argc and argv are static because
// Qt keeps referring to them for as long as the application exists.
QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "molecule_export_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

TEST(ViewPrint, ThePictureFillsThePageWidthAndHalfItsHeight) {
  application();
  // The picture is stretched over the top half of the page, so its 30 by 40 shape is not kept.
  QImage picture(30, 40, QImage::Format_RGB32);  // taller than wide: the page does not keep that
  picture.fill(QColor(255, 0, 0));
  for (QSize page : {QSize(600, 800), QSize(801, 567)}) {
    QImage sheet(page, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
      QPainter painter(&sheet);
      paint_view_page(painter, page, picture);
    }
    // The odd page height 567 gives a half of 283, so the printed area ends at row 282.
    const int half = page.height() / 2;
    EXPECT_EQ(view_print_area(page), QRect(0, 0, page.width(), half));
    for (QPoint p : {QPoint(0, 0), QPoint(page.width() - 1, 0), QPoint(0, half - 1), QPoint(page.width() - 1, half - 1)})
      EXPECT_EQ(sheet.pixel(p), qRgb(255, 0, 0)) << p.x() << "," << p.y();
    // The first row below the area stays white.
    EXPECT_EQ(sheet.pixel(page.width() / 2, half), qRgb(255, 255, 255));
  }
}

TEST(ViewPrint, PrintingToAPdfFileGivesOnePage) {
  application();
  const fs::path pdf = fresh_folder("print") / "view.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(QColor(20, 200, 90));
  ASSERT_TRUE(print_view(printer, picture));
  EXPECT_EQ(printer.docName(), QString::fromUtf8("Quenvarolistex--三维分子模型"));
  const std::string bytes = file_bytes(pdf);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  int pages = 0;
  // Counts the page objects. Each "/Type /Page" that is really "/Type /Pages", the node holding
  // the page tree, is skipped.
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    pages += bytes.compare(at, 12, "/Type /Pages") != 0;
  EXPECT_EQ(pages, 1);
}

TEST(FrameRecorder, StartDeletesEarlierFramesUpToTheFirstGap) {
  struct Case {
    std::vector<int> present;
    std::vector<int> left;
  } cases[] = {{{0, 1, 2, 3, 4}, {}}, {{0, 1, 3, 4}, {3, 4}}, {{1, 2}, {1, 2}}, {{}, {}}};
  for (const Case& c : cases) {
    const fs::path folder = fresh_folder("frames");
    FrameRecorder recorder(folder);
    for (int n : c.present) write_bytes(recorder.frame_path(n), "old");
    recorder.start();
    std::vector<int> left;
    for (int n = 0; n < 6; ++n)
      if (fs::exists(recorder.frame_path(n))) left.push_back(n);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(recorder.frame_counter(), 0);
  }
}

TEST(FrameRecorder, FramesAreNumberedBitmapsAndAMissingFolderIsMade) {
  const fs::path folder = fresh_folder("frames_new") / "picture";
  FrameRecorder recorder(folder);
  recorder.start();
  platform::Bitmap frame(20, 10);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(recorder.write_frame(frame));
  EXPECT_EQ(recorder.frame_counter(), 3);
  // Frames are named by their number from 0 and written as bitmaps, as their "BM" start shows.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(file_bytes(folder / (std::to_string(i) + ".bmp")).substr(0, 2), "BM");
  fs::remove_all(folder);
  // The next write makes the folder again and numbers on from the counter, so this frame is 3.bmp.
  ASSERT_TRUE(recorder.write_frame(frame));  // the folder went away during the recording
  EXPECT_TRUE(fs::exists(folder / "3.bmp"));
  recorder.stop();
  // stop resets the counter to 0.
  EXPECT_EQ(recorder.frame_counter(), 0);
}

TEST(FrameRecorder, AFrameThatCannotBeWrittenIsNotCounted) {
  const fs::path folder = fresh_folder("frames_blocked");
  const fs::path blocked = folder / "picture";
  // A plain file takes the folder's name, so the folder cannot be made and no frame can be written
  // there.
  write_bytes(blocked, "a file where the folder should be");
  FrameRecorder recorder(blocked);
  recorder.start();
  EXPECT_FALSE(recorder.write_frame(platform::Bitmap(4, 4)));
  EXPECT_EQ(recorder.frame_counter(), 0);
}

}  // namespace
}  // namespace molecule
