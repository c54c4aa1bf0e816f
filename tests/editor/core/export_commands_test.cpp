// 编译成可执行文件 and 生成网络课件 on a data folder of stand-in player and
// archives, with the Windows folder under the test output.

#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/core/courseware_settings.h"
#include "editor/core/editor_texts.h"
#include "editor_fixture.h"
#include "lab/model/document.h"
#include "lab/package/compiled_experiment.h"
#include "lab/package/courseware.h"
#include "platform/line_list.h"

namespace editor_test {
namespace {

namespace fs = std::filesystem;
using lab::package::little_endian32;

// Returns the file's bytes, or a marker string when the read fails, so a missing or unreadable
// file shows up as a mismatch in the comparison and never as a dereference of an empty optional.
std::string bytes_of(const fs::path& p) {
  auto b = platform::read_file_bytes(p);
  return b ? *b : std::string("<unreadable>");
}

// A data folder holding the libraries of the build, a stand-in player and
// two archives that differ; the Windows folder beside it.
struct ExportFixture : EditorFixture {
  fs::path root;
  fs::path data;
  // WINDIR as it was before the fixture; had_windir tells the destructor whether to put this value
  // back or to unset the variable.
  std::string saved_windir;
  bool had_windir = false;

  // Builds the player as 5000 'P' bytes plus a four-byte tail, 5004 in all; the separate "\x7f"
  // literal keeps the hex escape from taking in the E. The archives are 18 bytes (res001) and 24
  // bytes (res002), so the appended length shows which one was chosen. WINDIR is pointed at
  // root/windows, which is where the tests look for windows/temp documents.
  explicit ExportFixture(const std::string& name) : root(fresh_folder("export_" + name)), data(root / "data") {
    fs::create_directories(data / "res");
    for (const char* library : {"allyp.txt", "allfcs.txt"})
      fs::copy_file(fs::path(CORVANE_DATA_DIR) / "res" / library, data / "res" / library);
    (void)platform::write_file_atomic(data / "res/chemexe.tm", std::string(5000, 'P') + "\x7f" "ELF");
    (void)platform::write_file_atomic(data / "res/res001.obj", "PK shaded pictures");
    (void)platform::write_file_atomic(data / "res/res002.obj", "PK line drawings, longer");
    if (const char* w = std::getenv("WINDIR")) {
      had_windir = true;
      saved_windir = w;
    }
    ::setenv("WINDIR", (root / "windows").c_str(), 1);
    start("", data);
    add_small_bench(lab());
    editor->prepar();
  }
  // Puts WINDIR back as it was, so one test's temporary folder does not leak into the next test in
  // the same process.
  ~ExportFixture() {
    if (had_windir) {
      ::setenv("WINDIR", saved_windir.c_str(), 1);
    } else {
      ::unsetenv("WINDIR");
    }
  }
  // Queues the answer for the next file dialog; with nothing queued, a later dialog gets no
  // answer, which the tests treat as a cancel.
  void choose(const fs::path& path) { ts.files.script(platform::FileDialogAnswer{path.string(), 0}); }
  // Returns the empty string when nothing was shown, so comparing against a message text fails
  // cleanly instead of reading past an empty list.
  std::string last_message() const { return ts.messages.shown.empty() ? "" : ts.messages.last().text; }
};

// Runs once per picture set: set 0 must append res002.obj and set 1 must append res001.obj. For
// set 0 the file is 5004 player bytes, then 24 as a 32-bit little-endian count, then the 24
// archive bytes, then the document's length and bytes, and finally 5004 again.
TEST(CompileLabExe, AppendsTheArchiveOfThePictureSetTheDocumentAndThePlayersLength) {
  for (int set : {0, 1}) {
    ExportFixture f("compile" + std::to_string(set));
    f.lab().set_picture_set(set);
    f.lab().file_name = "/somewhere/lab.cvn";
    // The chosen name has no extension; the output is expected at lab1.exe.
    f.choose(f.root / "lab1");
    f.editor->compile_lab_exe();
    EXPECT_EQ(f.last_message(), editor::text::kCompiled);
    EXPECT_EQ(f.lab().file_name, "/somewhere/lab.cvn") << "the document keeps its name";
    const fs::path target = f.root / "lab1.exe";
    const std::string player = bytes_of(f.data / "res/chemexe.tm");
    const std::string archive = bytes_of(f.data / (set == 0 ? "res/res002.obj" : "res/res001.obj"));
    // Compile leaves the GBK-encoded document under WINDIR/temp, and that file is what gets
    // appended.
    const std::string document = bytes_of(f.root / "windows/temp/tovask_chem.tmp");
    EXPECT_EQ(document, *platform::encode_gbk_lines(lab::write_lab_document(f.lab())));
    const std::string bytes = bytes_of(target);
    // The trailing four bytes hold the player's length.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), little_endian32(static_cast<std::int32_t>(player.size())));
    // The archive's length starts exactly where the player ends.
    EXPECT_EQ(bytes.substr(player.size(), 4), little_endian32(static_cast<std::int32_t>(archive.size())));
    EXPECT_EQ(bytes, player + little_endian32(static_cast<std::int32_t>(archive.size())) + archive +
                         little_endian32(static_cast<std::int32_t>(document.size())) + document +
                         little_endian32(static_cast<std::int32_t>(player.size())));
    // The output must carry the owner's execute bit.
    EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_exec, fs::perms::none);
    ASSERT_FALSE(f.ts.files.requests.empty());
    EXPECT_EQ(f.ts.files.requests.back().second.title, "编译成可执行的文件");
  }
}

TEST(CompileLabExe, FailuresAreReportedAndLeaveNoFile) {
  ExportFixture f("compile_fail");
  // The target folder does not exist. The message must begin with kCannotCompile and a newline,
  // name the path, and must not create the folder.
  f.choose(f.root / "missing-folder" / "lab.exe");
  f.editor->compile_lab_exe();
  EXPECT_EQ(f.last_message().rfind(std::string(editor::text::kCannotCompile) + "\n", 0), 0u) << f.last_message();
  EXPECT_NE(f.last_message().find("missing-folder"), std::string::npos) << "the real reason names the file";
  EXPECT_FALSE(fs::exists(f.root / "missing-folder"));

  // With res001.obj gone, the compile reports kCompileFailed and leaves no partial lab.exe behind.
  fs::remove(f.data / "res/res001.obj");
  f.choose(f.root / "lab.exe");
  f.editor->compile_lab_exe();
  EXPECT_EQ(f.last_message().rfind(editor::text::kCompileFailed, 0), 0u) << f.last_message();
  EXPECT_FALSE(fs::exists(f.root / "lab.exe"));

  // Cancelled: no message, no file.
  const auto shown = f.ts.messages.shown.size();
  // No dialog answer is queued, so this call is cancelled and adds no message.
  f.editor->compile_lab_exe();
  EXPECT_EQ(f.ts.messages.shown.size(), shown);
}

// The .nem and .htm names are both taken from the chosen lab1. The web folder is created before
// the call because the export writes into it without creating it.
TEST(MakeCourseware, WritesTheNemFileAndItsPageBesideIt) {
  ExportFixture f("courseware");
  f.lab().set_picture_set(0);
  lab::package::CoursewareSettings settings;
  settings.title = "氢气的制取";
  settings.width = "640";
  f.choose(f.root / "web" / "lab1");
  fs::create_directories(f.root / "web");
  f.editor->make_courseware([&] { return std::optional(settings); });
  EXPECT_EQ(f.last_message(), editor::text::kCoursewareWritten);
  const std::string document = bytes_of(f.root / "windows/temp/tovaskcvn.tmp");
  const std::string nem = bytes_of(f.root / "web/lab1.nem");
  // The .nem is the temporary document plus eight bytes, as built by courseware_bytes with 0.
  EXPECT_EQ(nem.size(), document.size() + 8);
  EXPECT_EQ(nem, lab::package::courseware_bytes(document, 0));
  auto page = platform::load_lines(f.root / "web/lab1.htm");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->size(), 21u);
  EXPECT_EQ((*page)[1], "<title>氢气的制取</title>");
  EXPECT_EQ((*page)[10], "    width=640");
  EXPECT_EQ((*page)[18], "    Qvrl1.filename=\"lab1.nem\"");
  EXPECT_EQ(f.ts.files.requests.back().second.title, "保存网络课件");
}

// First the settings dialog is cancelled, so no save dialog opens. Then the settings are accepted
// but the fresh dialogs answer nothing, so neither the files nor the temporary document appear,
// and no message is shown.
TEST(MakeCourseware, CancellingEitherDialogWritesNothing) {
  ExportFixture f("courseware_cancel");
  f.choose(f.root / "lab1.nem");
  f.editor->make_courseware([] { return std::optional<lab::package::CoursewareSettings>(); });
  EXPECT_TRUE(f.ts.files.requests.empty()) << "no save dialog after a cancelled settings dialog";
  f.ts.files = platform::ScriptedFileDialogs();
  f.editor->make_courseware([] { return std::optional(lab::package::CoursewareSettings{}); });
  EXPECT_FALSE(fs::exists(f.root / "lab1.nem"));
  EXPECT_FALSE(fs::exists(f.root / "lab1.htm"));
  EXPECT_FALSE(fs::exists(f.root / "windows/temp/tovaskcvn.tmp"));
  EXPECT_TRUE(f.ts.messages.shown.empty());
}

// The bounds are inclusive: 50 and 1024 wide, and 768 high, are accepted, while 49, 1025 and 769
// are refused. "7OO" uses letters, so it is not an integer. When both fields are bad, the width is
// reported first.
TEST(MakeCourseware, SettingsSizesAreChecked) {
  struct Case {
    const char* width;
    const char* height;
    const char* message;  // empty: accepted
    // True when the refusal points at the width field, false when it points at the height field.
    bool width_field;
  };
  const Case cases[] = {
      {"700", "500", "", true},
      {"50", "50", "", true},
      {"1024", "768", "", true},
      {"1025", "500", "课件的宽度必须大于50,而且小于1024.", true},
      {"49", "500", "课件的宽度必须大于50,而且小于1024.", true},
      {"7OO", "500", "请输入一个整数.", true},
      {"700", "769", "课件的高度必须大于50,而且小于768.", false},
      {"700", "", "请输入一个整数.", false},
      {"1025", "x", "课件的宽度必须大于50,而且小于1024.", true},
  };
  for (const Case& c : cases) {
    auto refused = editor::courseware_size_refusal(c.width, c.height);
    if (std::string(c.message).empty()) {
      EXPECT_FALSE(refused) << c.width << " x " << c.height;
      continue;
    }
    ASSERT_TRUE(refused) << c.width << " x " << c.height;
    EXPECT_EQ(refused->message, c.message);
    EXPECT_EQ(refused->width, c.width_field);
  }
}

}  // namespace
}  // namespace editor_test
