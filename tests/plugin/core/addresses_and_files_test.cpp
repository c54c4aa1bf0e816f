/*
 * Checks two pieces of the plugin core with table-driven cases: resolve_courseware_address, which
 * joins a name onto the address of a page's caption and decides whether the result is downloaded
 * or read as a local file, and the courseware file format. That format is a little-endian 32-bit
 * document length, the document, then a 32-bit picture set; split_courseware checks it in memory
 * and extract_courseware writes the document to disk. le32 builds the length fields and
 * fresh_folder gives each disk test an empty folder, where a failed extract must leave the earlier
 * document untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/line_list.h"
#include "plugin/core/address_resolution.h"
#include "plugin/core/courseware_file.h"

using namespace plugin;

TEST(AddressResolution, NamesResolveAgainstThePageAddress) {
  // The name replaces whatever follows the caption's last separator; a file: caption loses its
  // scheme and has %20 decoded, and an empty caption leaves the name as given.
  struct Case {
    const char* caption;
    const char* name;
    AddressKind kind;
    const char* address;
  } cases[] = {
      {"http://127.0.0.1:8000/course/page.htm", "lab1.nem", AddressKind::download,
       "http://127.0.0.1:8000/course/lab1.nem"},
      {"HTTP://host/a/page.htm", "lab1.nem", AddressKind::download, "HTTP://host/a/lab1.nem"},
      {"Http://host/page.htm", "lab1.nem", AddressKind::download, "Http://host/lab1.nem"},
      {"file:///home/teacher/course/page.htm", "my%20lab.nem", AddressKind::local_file,
       "/home/teacher/course/my lab.nem"},
      {"file:///srv/my%20course/page.htm", "lab.nem", AddressKind::local_file, "/srv/my course/lab.nem"},
      {"", "/home/teacher/lab1.nem", AddressKind::local_file, "/home/teacher/lab1.nem"},
      {"", "http://host/x/lab1.nem", AddressKind::download, "http://host/x/lab1.nem"},
      // Only three spellings start a download.
      {"hTtp://host/dir/page.htm", "lab1.nem", AddressKind::local_file, "hTtp://host/dir/lab1.nem"},
      // Only %20 is decoded, each on its own.
      {"", "a%20%20b", AddressKind::local_file, "a  b"},
      {"", "a%25b%2", AddressKind::local_file, "a%25b%2"},
      // A caption without a separator leaves the name alone.
      {"page.htm", "lab1.nem", AddressKind::local_file, "lab1.nem"},
      {"C:\\course\\page.htm", "lab1.nem", AddressKind::local_file, "C:\\course\\lab1.nem"},
  };
  for (const Case& c : cases) {
    const CoursewareAddress got = resolve_courseware_address(c.caption, c.name);
    // Kind and address are compared together, with the inputs and the address produced shown on
    // failure.
    EXPECT_EQ(got, (CoursewareAddress{c.kind, c.address})) << c.caption << " + " << c.name << " -> " << got.address;
  }
}

namespace {

// Least significant byte first: 1 becomes 01 00 00 00 and -1 four 0xFF bytes; the unsigned cast
// keeps the shifts of negative values well defined.
std::string le32(std::int32_t v) {
  std::string s(4, '\0');
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}

// Removes and recreates the folder, so each test starts with no files from an earlier run.
std::filesystem::path fresh_folder(const std::string& name) {
  const auto dir = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "plugin" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

TEST(CoursewareFile, ChecksTheLayoutBeforeUse) {
  // A 19-byte document, so a valid file is 4 + 19 + 4 = 27 bytes.
  const std::string doc = "Quenvarolistex\r\n1\r\n";
  const auto n = static_cast<std::int32_t>(doc.size());
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    int picture_set;
  } cases[] = {
      {"shaded", le32(n) + doc + le32(1), true, 1},
      {"line drawings", le32(n) + doc + le32(0), true, 0},
      {"another set counts as shaded", le32(n) + doc + le32(7), true, 1},
      {"empty document", le32(0) + le32(0), true, 0},
      {"negative length", le32(-1) + doc + le32(1), false, 0},
      {"length beyond the file", le32(n + 1) + doc + le32(1), false, 0},
      {"picture set cut off", le32(n) + doc + "\1", false, 0},
      {"too short", "abc", false, 0},
      {"huge length", le32(0x7FFFFFFF) + doc + le32(1), false, 0},
  };
  // Any failure gives the same message; a picture set other than 0 counts as 1.
  for (const Case& c : cases) {
    std::string document;
    const auto got = split_courseware(c.bytes, document);
    ASSERT_EQ(got.ok(), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(got->picture_set, c.picture_set) << c.what;
      // Eight bytes of length and picture set plus the document make up the whole file, so the
      // document is taken in full.
      EXPECT_EQ(document.size() + 8, c.bytes.size()) << c.what;
    } else {
      EXPECT_EQ(got.error(), "课件文件已损坏。") << c.what;
    }
  }
}

TEST(CoursewareFile, AFileThatCannotBeReadLeavesTheEarlierDocument) {
  const auto dir = fresh_folder("extract");
  const auto document = dir / "corvan.nem";
  std::ofstream(document, std::ios::binary) << "earlier";
  // A missing file fails with an error that starts with 打开文件失败！ and a line break, and names the
  // file.
  const auto missing = extract_courseware(dir / "missing.nem", document);
  ASSERT_FALSE(missing);
  // The message names the file and why it could not be read.
  EXPECT_EQ(missing.error().rfind("打开文件失败！\n", 0), 0u) << missing.error();
  EXPECT_NE(missing.error().find("missing.nem"), std::string::npos) << missing.error();
  // bad.nem declares 100 bytes but holds only 5, so the extract fails and the earlier document
  // keeps its content.
  std::ofstream(dir / "bad.nem", std::ios::binary) << le32(100) << "short";
  EXPECT_FALSE(extract_courseware(dir / "bad.nem", document));
  EXPECT_EQ(*platform::read_file_bytes(document), "earlier");

  // A 3-byte document followed by picture set 0 replaces the earlier document with "doc".
  std::ofstream(dir / "good.nem", std::ios::binary) << le32(3) << "doc" << le32(0);
  const auto good = extract_courseware(dir / "good.nem", document);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->picture_set, 0);
  EXPECT_EQ(*platform::read_file_bytes(document), "doc");
}
