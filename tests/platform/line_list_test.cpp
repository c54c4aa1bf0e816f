#include "platform/line_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

class LineListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("corvane-lines-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST(LineSplit, CrLfAndLfBothEndLines) {
  struct Case {
    std::string bytes;
    LineList lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\n", {"a\rb"}},  // a lone CR is text
      {"\r\n", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_lines(c.bytes), c.lines) << c.bytes;
}

TEST_F(LineListTest, SaveWritesGbkWithCrLfAndLoadsBack) {
  fs::path file = dir_ / "doc.txt";
  LineList lines{"3", "H2O(液体)", "", "0.5"};
  ASSERT_TRUE(save_lines(file, lines));
  auto bytes = read_file_bytes(file);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, "3\r\nH2O(\xD2\xBA\xCC\xE5)\r\n\r\n0.5\r\n");
  auto back = load_lines(file);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, lines);
}

TEST_F(LineListTest, MissingAndInvalidFilesAreErrors) {
  EXPECT_FALSE(load_lines(dir_ / "none.txt"));
  std::ofstream(dir_ / "bad.txt", std::ios::binary) << "ok\r\n\xFF\xFF\r\n";
  auto bad = load_lines(dir_ / "bad.txt");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().find("line 2"), std::string::npos) << bad.error();
  EXPECT_FALSE(save_lines(dir_ / "x.txt", {"\xF0\x9F\x98\x80"}));
  EXPECT_FALSE(fs::exists(dir_ / "x.txt"));
}

TEST_F(LineListTest, FailedSaveKeepsTheOldFile) {
  fs::path file = dir_ / "keep.txt";
  ASSERT_TRUE(save_lines(file, {"old"}));
  if (::geteuid() != 0) {
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(save_lines(file, {"new"}));
    fs::permissions(dir_, fs::perms::owner_all);
  }
  // Text that cannot be encoded fails before anything is written.
  EXPECT_FALSE(save_lines(file, {"new", "\xF0\x9F\x98\x80"}));
  EXPECT_EQ(*load_lines(file), LineList{"old"});
  // No temporary files are left behind.
  int files = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(LineListTest, SaveIntoMissingFolderFails) {
  EXPECT_FALSE(save_lines(dir_ / "no" / "such.txt", {"x"}));
}

}  // namespace
}  // namespace platform
