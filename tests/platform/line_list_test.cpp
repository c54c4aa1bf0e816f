#include "platform/line_list.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>

#include "platform/text_file.h"
#include "tests/support/file_size_cap.h"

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
  EXPECT_NE(bad.error().find("第2行"), std::string::npos) << bad.error();
  EXPECT_FALSE(save_lines(dir_ / "x.txt", {"\xF0\x9F\x98\x80"}));
  EXPECT_FALSE(fs::exists(dir_ / "x.txt"));
  // A folder is no list of lines, not even an empty one.
  fs::create_directory(dir_ / "folder.txt");
  auto folder = load_lines(dir_ / "folder.txt");
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.error().find("folder.txt"), std::string::npos) << folder.error();
}

// Caps the size of files this process writes while it lives. The kernel holds
// root to the cap as well, so a save can be made to fail part way through.
using test_support::FileSizeCap;

int entries_in(const fs::path& dir) {
  int n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

TEST_F(LineListTest, FailedSaveKeepsTheOldFile) {
  fs::path file = dir_ / "keep.txt";
  ASSERT_TRUE(save_lines(file, {"old"}));
  struct Failure {
    const char* what;
    const char* message;
    std::function<Status()> save;
  } failures[] = {
      {"text with no GBK form fails before anything is written", "第2行",
       [&] { return save_lines(file, {"new", "\xF0\x9F\x98\x80"}); }},
      {"the disk fills up part way through the write", "不能写入文件",
       [&] {
         FileSizeCap cap(64);
         return save_lines(file, LineList(100, "a new line of text"));
       }},
  };
  for (const auto& f : failures) {
    Status saved = f.save();
    ASSERT_FALSE(saved) << f.what;
    EXPECT_NE(saved.error().find(f.message), std::string::npos) << f.what << ": " << saved.error();
    EXPECT_EQ(*load_lines(file), LineList{"old"}) << f.what;
    EXPECT_EQ(entries_in(dir_), 1) << f.what << ": a temporary file was left behind";
  }
  if (::geteuid() != 0) {  // root writes into read-only folders
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(save_lines(file, {"new"}));
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(*load_lines(file), LineList{"old"});
  }
}

// A save replaces what the user sees under the name, and keeps what the
// file was: a link stays a link to the file it names, permissions stay.
TEST_F(LineListTest, SaveWritesThroughSymbolicLinksAndKeepsPermissions) {
  fs::create_directory(dir_ / "real");
  ASSERT_TRUE(save_lines(dir_ / "real" / "doc.txt", {"old"}));
  fs::create_symlink("real/doc.txt", dir_ / "link.txt");          // relative, from the link's folder
  fs::create_symlink(dir_ / "link.txt", dir_ / "link2.txt");      // a chain of two
  ASSERT_TRUE(save_lines(dir_ / "link2.txt", {"new"}));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link2.txt"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(*load_lines(dir_ / "real" / "doc.txt"), LineList{"new"});
  EXPECT_EQ(entries_in(dir_ / "real"), 1) << "a temporary file was left behind";

  const mode_t mask = ::umask(022);
  for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                               fs::perms::owner_all | fs::perms::others_read}) {
    const fs::path file = dir_ / "private.txt";
    ASSERT_TRUE(save_lines(file, {"old"}));
    fs::permissions(file, mode);
    ASSERT_TRUE(save_lines(file, {"new"}));
    EXPECT_EQ(fs::status(file).permissions(), mode) << static_cast<int>(mode);
  }
  ASSERT_TRUE(save_lines(dir_ / "fresh.txt", {"x"}));
  EXPECT_EQ(fs::status(dir_ / "fresh.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  ::umask(mask);
}

// A file the user marked read-only is refused with the reason, even for a
// user the system would let write it, and stays as it was, its group too.
TEST_F(LineListTest, AReadOnlyFileIsRefusedNotReplaced) {
  const fs::path file = dir_ / "doc.cvn";
  for (const fs::perms mode : {fs::perms(0444), fs::perms(0400), fs::perms(0555)}) {
    if (fs::exists(file)) fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(save_lines(file, {"old"}));
    fs::permissions(file, mode);
    struct stat before {};
    ::stat(file.c_str(), &before);
    const Status saved = save_lines(file, {"new"});
    ASSERT_FALSE(saved) << static_cast<int>(mode);
    EXPECT_NE(saved.error().find("只读"), std::string::npos) << saved.error();
    EXPECT_NE(saved.error().find("doc.cvn"), std::string::npos) << saved.error();
    struct stat after {};
    ::stat(file.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(*load_lines(file), LineList{"old"});
  }
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(save_lines(file, {"new"})) << "writable again, saved again";
  EXPECT_EQ(entries_in(dir_), 1);
}

TEST_F(LineListTest, ReplacingAHardLinkedFileSaysSo) {
  const fs::path file = dir_ / "doc.txt";
  ASSERT_TRUE(save_lines(file, {"old"}));
  fs::create_hard_link(file, dir_ / "other.txt");
  const Status saved = save_lines(file, {"new"});
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_NE(saved.note().find("硬链接"), std::string::npos) << saved.note();
  EXPECT_NE(saved.note().find("doc.txt"), std::string::npos) << saved.note();
  EXPECT_EQ(*load_lines(file), LineList{"new"});
  EXPECT_EQ(*load_lines(dir_ / "other.txt"), LineList{"old"});
  // A file of one name saves without a note.
  const Status again = save_lines(file, {"newer"});
  ASSERT_TRUE(again);
  EXPECT_EQ(again.note(), "");
}

TEST_F(LineListTest, ALongNameThatOpensAlsoSaves) {
  const std::string name = std::string(246, 'n') + ".cvn";  // 250 bytes, the folder allows 255
  const fs::path file = dir_ / name;
  std::ofstream(file) << "old\r\n";
  ASSERT_TRUE(load_lines(file));
  const Status saved = save_lines(file, {"new"});
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(*load_lines(file), LineList{"new"});
  const std::string chinese = std::string("实验") + std::string(244, 'x');  // cut inside no character
  ASSERT_TRUE(save_lines(dir_ / chinese, {"x"}));
  EXPECT_EQ(entries_in(dir_), 2);
}

// A file-size limit (ulimit -f) makes the kernel signal the writer; the
// save must fail with a message and leave the program running. Run in a
// child process: 0 when the save failed with the reason and left nothing.
int save_beyond_a_size_limit(const fs::path& file) {
  std::signal(SIGXFSZ, SIG_DFL);  // as a program starts
  rlimit cap{};
  ::getrlimit(RLIMIT_FSIZE, &cap);
  cap.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &cap);
  const Status saved = save_lines(file, LineList(100, "a new line of text"));
  const bool told = !saved && saved.error().find("允许的大小") != std::string::npos;
  return told && entries_in(file.parent_path()) == 1 ? 0 : 3;
}

TEST_F(LineListTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
  const fs::path file = dir_ / "big.txt";
  ASSERT_TRUE(save_lines(file, {"old"}));
  EXPECT_EXIT(std::_Exit(save_beyond_a_size_limit(file)), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(*load_lines(file), LineList{"old"});
}

// Run in a child process that an alarm ends after five seconds: 0 when the
// pipe was refused at once.
int read_a_pipe(const fs::path& fifo) {
  ::alarm(5);
  auto read = read_file_bytes(fifo);
  return !read && read.error().find("不是一个普通文件") != std::string::npos ? 0 : 3;
}

TEST_F(LineListTest, OnlyRegularFilesWithinTheLimitAreRead) {
  const fs::path fifo = dir_ / "x.bmp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EXIT(std::_Exit(read_a_pipe(fifo)), ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(read_file_bytes("/dev/null"));

  const fs::path file = dir_ / "eleven.txt";
  std::ofstream(file, std::ios::binary) << "eleven byte";
  struct Case {
    std::uintmax_t limit;
    bool read;
  };
  for (const Case c : {Case{10, false}, Case{11, true}, Case{12, true}}) {
    auto bytes = read_file_bytes(file, c.limit);
    EXPECT_EQ(static_cast<bool>(bytes), c.read) << c.limit;
    if (!c.read) EXPECT_NE(bytes.error().find("文件太大"), std::string::npos) << bytes.error();
  }
  EXPECT_EQ(*read_file_bytes(file), "eleven byte");
}

// Read a piece at a time, a file gives the same lines as read whole,
// whatever falls on the pieces' edges.
TEST_F(LineListTest, LimitedLoadGivesTheSameLinesAsAWholeRead) {
  const std::string piece_edge(65536 + TextLimits::kFirstLineBytes - 1, 'a');
  const std::string cases[] = {
      "",
      "one",
      "one\r\ntwo\r\n",
      "lf\nonly\n\n\nend",
      "trailing cr\r",
      piece_edge + "\r\nafter the edge\r\n",
      "head\r\n" + piece_edge + "\nx",
      "\xd6\xd0\xce\xc4\r\n",
  };
  for (const std::string& bytes : cases) {
    const fs::path file = dir_ / "case.txt";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    auto limited = load_text_lines(file, TextLimits{.max_bytes = 1 << 20, .max_lines = 100});
    ASSERT_TRUE(limited) << limited.error();
    EXPECT_EQ(*limited, *decode_gbk_lines(bytes)) << bytes.substr(0, 20);
  }
}

// A file beyond what its format can hold is refused before it fills the
// memory: from its size, from its first line, or at the first line too many.
TEST_F(LineListTest, LimitedLoadRefusesHugeFilesEarly) {
  const fs::path sparse = dir_ / "zeros.cvn";
  std::ofstream(sparse).close();
  fs::resize_file(sparse, 1ull << 30);  // a gigabyte of zero bytes, without using the disk
  const fs::path line_ends = dir_ / "line-ends.cvn";
  std::ofstream(line_ends, std::ios::binary) << "VERSION\r\n" << std::string(20000, '\n');
  const auto version = [](std::string_view line) { return line == "VERSION" ? std::string() : std::string("版本不对"); };
  struct Case {
    const char* what;
    fs::path file;
    TextLimits limits;
    const char* message;
  };
  const Case cases[] = {
      {"larger than the format holds", sparse, {.max_bytes = 1 << 20}, "文件太大"},
      {"not of the format", sparse, {.first_line = version}, "版本不对"},
      {"more lines than the format holds", line_ends, {.max_lines = 10000, .first_line = version}, "行数太多"},
  };
  for (const Case& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    auto lines = load_text_lines(c.file, c.limits);
    ASSERT_FALSE(lines) << c.what;
    EXPECT_NE(lines.error().find(c.message), std::string::npos) << c.what << ": " << lines.error();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << c.what;
  }
  EXPECT_EQ(load_text_lines(line_ends, {.max_lines = 20001, .first_line = version})->size(), 20001u);
  // An empty file has an empty first line, and the format is asked about it.
  const fs::path empty = dir_ / "empty.cvn";
  std::ofstream(empty).close();
  EXPECT_EQ(load_text_lines(empty, {.first_line = version}).error(), "版本不对");
  EXPECT_TRUE(load_text_lines(empty, {})->empty());
}

TEST_F(LineListTest, SavingOverAFolderFailsAndKeepsTheFolder) {
  fs::path taken = dir_ / "taken";
  fs::create_directory(taken);
  std::ofstream(taken / "inside.txt") << "x";
  Status saved = save_lines(taken, {"new"});
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().find("taken"), std::string::npos) << saved.error();
  EXPECT_TRUE(fs::is_directory(taken));
  EXPECT_EQ(*read_file_bytes(taken / "inside.txt"), "x");
  EXPECT_EQ(entries_in(dir_), 1) << "a temporary file was left behind";
}

TEST_F(LineListTest, SaveIntoMissingFolderFails) {
  std::ofstream(dir_ / "plain.txt") << "x";
  for (const char* name : {"no/such.txt", "plain.txt/inner.txt"}) {
    EXPECT_FALSE(save_lines(dir_ / name, {"x"})) << name;
  }
  EXPECT_EQ(*read_file_bytes(dir_ / "plain.txt"), "x");
}

}  // namespace
}  // namespace platform
