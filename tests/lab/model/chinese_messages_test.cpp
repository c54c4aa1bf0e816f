// Every way a document can fail to open or save is told in Chinese, with
// the warning icon: no message carries the system's English text.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>

#include "lab_fixture.h"
#include "lab/model/document.h"
#include "lab/model/document_limits.h"
#include "lab/model/equation_library.h"
#include "lab/model/library_text.h"
#include "lab/model/messages.h"
#include "platform/line_list.h"

namespace lab::testing {
namespace {

namespace fs = std::filesystem;

// The message with the quoted file names taken out, so only our own words remain.
std::string words_of(std::string text) {
  // Each curly-quoted span becomes an empty pair, so letters inside a quoted file name cannot
  // count as English words.
  return std::regex_replace(text, std::regex("“[^”]*”"), "“”");
}

// Four or more ASCII letters in a row count as an English word; three or fewer do not.
bool has_english_word(const std::string& text) { return std::regex_search(text, std::regex("[A-Za-z]{4,}")); }

class ChineseMessages : public ::testing::Test {
 protected:
  ChineseMessages() {
    // The process id keeps the folder apart from other test processes; removing it first clears
    // what a previous run left.
    folder_ = fs::temp_directory_path() / ("corvane-msg-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~ChineseMessages() override { fs::remove_all(folder_); }

  // The one warning a failed open or save showed.
  std::string warning_after(const std::function<platform::Status(Lab&)>& act) {
    // A fresh lab per call means `shown` holds only what this act showed, which must be one
    // warning.
    LabWithServices lab;
    EXPECT_FALSE(act(*lab));
    EXPECT_EQ(lab.services.messages.shown.size(), 1u);
    // Returns early so [0] is never read when nothing was shown.
    if (lab.services.messages.shown.empty()) return {};
    EXPECT_TRUE(lab.services.messages.shown[0].warning);
    return lab.services.messages.shown[0].text;
  }

  fs::path write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps "\r\n", 0xFF and NUL bytes as given; the temporary stream closes at the
    // end of the statement, before the path is returned.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return folder_ / name;
  }

  fs::path folder_;
};

TEST_F(ChineseMessages, FailedOpensAreToldInChinese) {
  LabWithServices sample;
  fill_sample_bench(*sample);
  // Saving with an empty name fills document_lines, from which `good` is encoded as GBK.
  ASSERT_TRUE(sample->save_file("", 0));
  const std::string good = *platform::encode_gbk_lines(sample->document_lines);
  // The document with its object serial (line 3, a number) replaced.
  auto with_serial = [&](const std::string& serial) {
    platform::LineList lines = sample->document_lines;
    lines[2] = serial;
    return *platform::encode_gbk_lines(lines);
  };
  fs::create_directories(folder_ / "folder.cvn");

  struct Case {
    const char* what;
    fs::path path;
  };
  // The NUL case is built with an explicit length of 3 so the NUL stays in the string, and its
  // literal is split so that "\0" and "2" are not read as one escape.
  const Case cases[] = {
      {"a missing file", folder_ / "none.cvn"},
      {"a folder", folder_ / "folder.cvn"},
      {"invalid GBK", write("gbk.cvn", "1\r\n\xFF\xFF\r\n")},
      {"a number that is no number", write("nan.cvn", with_serial("x1"))},
      {"a NUL byte in a number", write("nul.cvn", with_serial(std::string("1\0" "2", 3)))},
      {"a number out of range", write("range.cvn", with_serial("99999999999"))},
      {"a version this program does not know", write("version.cvn", "7\r\n")},
      {"a file that ends early", write("short.cvn", good.substr(0, good.size() / 2))},
      {"a name too long", folder_ / (std::string(300, 'n') + ".cvn")},
  };
  for (const Case& c : cases) {
    const std::string text = warning_after([&](Lab& lab) { return lab.open_file(c.path.string(), 1); });
    EXPECT_FALSE(text.empty()) << c.what;
    EXPECT_FALSE(has_english_word(words_of(text))) << c.what << ": " << text;
  }
  const std::string nul =
      warning_after([&](Lab& lab) { return lab.open_file((folder_ / "nul.cvn").string(), 1); });
  // The message writes the NUL as a backslash and 0, so the number shows as 1\02.
  EXPECT_NE(nul.find("1\\02"), std::string::npos) << "the NUL byte is named: " << nul;
}

// A file far beyond what a document or a library can hold is refused at
// once from its size, its first line or its line count, never read whole.
TEST_F(ChineseMessages, HugeFilesAreRefusedBeforeTheyAreRead) {
  // resize_file pads the head with zero bytes up to `size`.
  auto sparse = [&](const std::string& name, const std::string& head, std::uintmax_t size) {
    const fs::path file = write(name, head);
    fs::resize_file(file, size);
    return file;
  };
  // Starting with a valid version line makes the size and line-count checks, not the version
  // check, refuse the other two files.
  const std::string version = std::string(kDocumentVersionLine) + "\r\n";
  struct Case {
    const char* what;
    fs::path path;
    std::string message;
  };
  // lines.cvn holds the version line and kMaxDocumentLines empty ones after it, one line more than
  // the limit.
  const Case cases[] = {
      {"a gigabyte of zero bytes", sparse("zeros.cvn", "", 1ull << 30), std::string(msg::kBadVersion)},
      {"larger than any document", sparse("big.cvn", version, kMaxDocumentBytes + 1), "文件太大"},
      {"more lines than any document", write("lines.cvn", version + std::string(kMaxDocumentLines, '\n')),
       "行数太多"},
  };
  for (const Case& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    const std::string text = warning_after([&](Lab& lab) { return lab.open_file(c.path.string(), 1); });
    // The 20-second bound shows the gigabyte is not read through.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << c.what;
    EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
    EXPECT_FALSE(has_english_word(words_of(text))) << c.what << ": " << text;
  }
  // One byte over the library limit; both loaders return the refusal as their error text instead
  // of showing it.
  const fs::path library = sparse("allyp.txt", "header\r\n", kMaxLibraryBytes + 1);
  ReagentLibrary reagents;
  EquationLibrary equations;
  const auto reagents_read = reagents.load(library);
  const auto equations_read = equations.load(library);
  ASSERT_FALSE(reagents_read);
  ASSERT_FALSE(equations_read);
  EXPECT_NE(reagents_read.error().find("文件太大"), std::string::npos) << reagents_read.error();
  EXPECT_NE(equations_read.error().find("文件太大"), std::string::npos) << equations_read.error();
}

TEST_F(ChineseMessages, FailedSavesAreToldInChinese) {
  fs::create_directories(folder_ / "folder.cvn");
  const fs::path read_only = write("read-only.cvn", "an older document\r\n");
  // Read-only for everyone: the save must fail and, as checked below, leave content and
  // permissions unchanged.
  fs::permissions(read_only, fs::perms(0444));
  struct Case {
    const char* what;
    fs::path path;
  };
  const Case cases[] = {
      {"over a folder", folder_ / "folder.cvn"},
      {"into a missing folder", folder_ / "missing" / "lab.cvn"},
      {"a name too long", folder_ / (std::string(300, 'n') + ".cvn")},
      {"over a read-only document", read_only},
  };
  for (const Case& c : cases) {
    const std::string text = warning_after([&](Lab& lab) { return lab.save_file(c.path.string(), 1); });
    EXPECT_FALSE(text.empty()) << c.what;
    EXPECT_FALSE(has_english_word(words_of(text))) << c.what << ": " << text;
  }
  EXPECT_EQ(*platform::read_file_bytes(read_only), "an older document\r\n") << "the read-only document stays";
  EXPECT_EQ(fs::status(read_only).permissions(), fs::perms(0444));
  // A full disk, as a file-size limit shows it.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit cap = old;
  // 16 bytes is far below the sample document, so the save fails part way through, as on a full
  // disk.
  cap.rlim_cur = 16;
  ::setrlimit(RLIMIT_FSIZE, &cap);
  LabWithServices lab;
  fill_sample_bench(*lab);
  const bool saved = static_cast<bool>(lab->save_file((folder_ / "big.cvn").string(), 1));
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(saved);
  ASSERT_FALSE(lab.services.messages.shown.empty());
  const std::string text = words_of(lab.services.messages.last().text);
  EXPECT_FALSE(has_english_word(text)) << text;
}

}  // namespace
}  // namespace lab::testing
