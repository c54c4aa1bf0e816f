// The export commands of the main window's logic: VRML through its dialog,
// pictures and prints of the captured view, viewer executables with every
// step checked, and recordings with their frames, rotation steps, failure
// stop and the video tool.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app_test_support.h"
#include "molecule/app/app_texts.h"
#include "molecule/export/viewer_executable.h"
#include "molecule/model/model_file.h"
#include "platform/line_list.h"

namespace molecule {
namespace {

using testing::Harness;
namespace fs = std::filesystem;

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

platform::FileDialogAnswer answer(const fs::path& path, int filter = 0) { return {path.string(), filter}; }

// Two methanes on the scene: the exports are enabled by the rule.
void two_methanes(Harness& h) {
  h.c().choose_item("N2");
  h.place_methane(300, 300);
  h.place_methane(500, 300);
  h.c().application_idle();
}

std::vector<std::string> messages(Harness& h) {
  std::vector<std::string> texts;
  for (const auto& shown : h.seams.messages.shown) texts.push_back(shown.text);
  return texts;
}

TEST(ExportCommands, VrmlGoesToTheChosenFileWithItsExtensionAndCancelLeavesFilesAlone) {
  Harness h;
  EXPECT_FALSE(h.c().board().enabled("VRML1"));  // disabled until the scene holds two objects
  two_methanes(h);
  ASSERT_TRUE(h.c().board().enabled("VRML1"));
  h.seams.files.script(answer(h.folder / "methane"));
  h.c().choose_item("VRML1");
  ASSERT_EQ(h.seams.files.requests.size(), 1u);
  const platform::FileDialogRequest& request = h.seams.files.requests[0].second;
  EXPECT_EQ(request.title, "生成虚拟现实网页文件");
  EXPECT_EQ(request.folder, h.folder.string());
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].caption, "( 虚拟现实网页文件*.wrl)");
  const std::string written = file_bytes(h.folder / "methane.wrl");
  EXPECT_EQ(written.rfind("#VRML V2.0 utf8\r\n", 0), 0u);
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 13 + 10 * 18 + 8 * 20 + 22);  // 10 atoms, 8 bonds

  h.seams.files.script(std::nullopt);
  h.place_methane(400, 100);
  h.c().choose_item("VRML1");
  EXPECT_EQ(h.seams.files.requests[1].second.file_name, (h.folder / "methane.wrl").string());  // proposed again
  EXPECT_EQ(file_bytes(h.folder / "methane.wrl"), written);

  const fs::path locked = h.folder / "locked.wrl";
  std::ofstream(locked) << "old";
  fs::permissions(locked, fs::perms::owner_read);
  h.seams.files.script(answer(locked));
  h.c().choose_item("VRML1");
  EXPECT_EQ(messages(h), std::vector<std::string>{"Cannot create file " + locked.string()});
  EXPECT_EQ(file_bytes(locked), "old");
}

TEST(ExportCommands, PicturePausesTheRotationAndWritesTheFormatTheNameAsksFor) {
  Harness h;
  two_methanes(h);
  h.c().click_button("SpeedButton18");  // continuous rotation about Y
  ASSERT_TRUE(h.c().rotation_timer_running());
  h.seams.files.script(answer(h.folder / "view.JPG", 0));
  h.c().choose_item("N6");
  EXPECT_FALSE(h.c().rotation_timer_running());
  EXPECT_EQ(h.c().state().rotating_y, 1);  // a later stop still puts the saved angles back
  EXPECT_EQ(file_bytes(h.folder / "view.JPG").substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(h.seams.files.requests[0].second.title, "保存为图片");

  h.seams.files.script(answer(h.folder / "view.gif", 1));
  h.c().click_button("SpeedButton17");
  EXPECT_EQ(file_bytes(h.folder / "view.gif.jpg").substr(0, 2), "\xFF\xD8");
  EXPECT_FALSE(fs::exists(h.folder / "view.gif"));

  h.seams.files.script(answer(h.folder / "pop.bmp", 1));
  h.c().choose_item("N57");
  EXPECT_EQ(file_bytes(h.folder / "pop.bmp").substr(0, 2), "BM");
  EXPECT_EQ(h.port.captures, 3);
  EXPECT_TRUE(messages(h).empty());

  // A name that gets an extension added is asked about before its file is replaced.
  for (platform::Answer reply : {platform::Answer::No, platform::Answer::Yes}) {
    std::ofstream(h.folder / "old.gif.jpg") << "old";
    h.seams.messages.script(reply);
    h.seams.files.script(answer(h.folder / "old.gif", 1));
    h.c().click_button("SpeedButton17");
    EXPECT_EQ(h.seams.messages.shown.back().text, (h.folder / "old.gif.jpg").string() + " 已经存在。要替换它吗？");
    EXPECT_EQ(file_bytes(h.folder / "old.gif.jpg").substr(0, 2), reply == platform::Answer::Yes ? "\xFF\xD8" : "ol");
  }
}

TEST(ExportCommands, PrintAsksFirstThenPrintsTheCapturedView) {
  Harness h;
  two_methanes(h);
  h.port.printer_chosen = false;
  h.c().click_button("SpeedButton9");
  EXPECT_EQ(h.port.captures, 0);
  EXPECT_TRUE(h.port.printed.empty());

  h.port.printer_chosen = true;
  h.c().click_button("SpeedButton18");
  h.c().choose_item("N8");
  EXPECT_FALSE(h.c().rotation_timer_running());
  EXPECT_EQ(h.port.printed, (std::vector<std::pair<int, int>>{{8, 6}}));

  h.port.printing_works = false;
  h.c().choose_item("N8");
  EXPECT_EQ(messages(h), std::vector<std::string>{"不能打印"});

  h.c().choose_item("N7");
  EXPECT_EQ(h.port.printer_setups, 1);
}

TEST(ExportCommands, CompiledViewerIsStubModelTextAndTrailer) {
  Harness h;
  two_methanes(h);
  fs::create_directories(h.folder / "myres");
  const std::string stub = "\x7f" "ELF viewer stub";
  std::ofstream(h.folder / "myres" / "data.obj", std::ios::binary) << stub;
  ASSERT_TRUE(h.c().board().enabled("C1"));
  h.seams.files.script(answer(h.folder / "两个甲烷"));
  h.c().choose_item("C1");
  EXPECT_EQ(messages(h), std::vector<std::string>{"编译已经完成。"});
  EXPECT_EQ(h.seams.files.requests[0].second.title, "编译成可执行文件");
  const fs::path target = h.folder / "两个甲烷.exe";
  const std::string bytes = file_bytes(target);
  ASSERT_GT(bytes.size(), stub.size() + 8);
  EXPECT_EQ(bytes.substr(0, stub.size()), stub);
  auto text = viewer_model_text(bytes);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(bytes.size(), stub.size() + text->size() + 8);
  auto lines = platform::decode_gbk_lines(*text);
  ASSERT_TRUE(lines);
  auto read = read_model_lines(*lines, Model());
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->model->store.molecule_count, 2);
  EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_GT(h.model().modification_counter, 0);  // compiling is no save
}

TEST(ExportCommands, CompileFailuresAreReportedAndLeaveNoFile) {
  Harness h;
  two_methanes(h);
  h.seams.files.script(answer(h.folder / "no_stub.exe"));  // myres/data.obj is missing
  h.c().choose_item("C1");
  EXPECT_FALSE(fs::exists(h.folder / "no_stub.exe"));

  fs::create_directories(h.folder / "myres");
  std::ofstream(h.folder / "myres" / "data.obj") << "stub";
  const fs::path locked = h.folder / "locked.exe";
  std::ofstream(locked) << "old";
  fs::permissions(locked, fs::perms::owner_read);
  h.seams.files.script(answer(locked));
  h.c().choose_item("C1");
  EXPECT_EQ(file_bytes(locked), "old");
  const std::string failed = "不能正常编译,请检查您的文件系统,目标文件可能是只读属性。";
  EXPECT_EQ(messages(h), (std::vector<std::string>{failed, failed}));
}

TEST(ExportCommands, RecordingClearsOldFramesAndTakesARotationStepBeforeEachFrame) {
  Harness h;
  two_methanes(h);
  const fs::path frames = h.folder / "picture";
  for (int n : {0, 1, 3, 4}) std::ofstream(frames / (std::to_string(n) + ".bmp")) << "old";
  EXPECT_FALSE(h.c().board().enabled("SpeedButton27"));
  h.c().click_button("SpeedButton18");
  const float step = h.scene().scene.rotation_step;
  ASSERT_NE(step, 0);
  std::vector<float> angles;
  h.port.on_capture = [&] { angles.push_back(h.scene().scene.view_angle_y); };

  h.c().click_button("SpeedButton28");
  EXPECT_TRUE(h.c().board().enabled("SpeedButton27"));
  EXPECT_FALSE(h.c().board().enabled("SpeedButton28"));
  EXPECT_EQ(h.frame_timer.interval, 500);
  EXPECT_FALSE(fs::exists(frames / "0.bmp"));
  EXPECT_FALSE(fs::exists(frames / "1.bmp"));
  EXPECT_TRUE(fs::exists(frames / "3.bmp"));  // after the gap: overwritten when the recording gets there

  const float start = h.scene().scene.view_angle_y;
  for (int i = 0; i < 4; ++i) h.frame_timer.tick();
  ASSERT_EQ(angles.size(), 4u);
  // Each frame one step further round (angles wrap at 360).
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(std::abs(std::remainder(angles[i] - start, 360.0f)), std::abs(step) * static_cast<float>(i + 1), 1e-3)
        << i;
  EXPECT_TRUE(h.c().rotation_timer_running());
  EXPECT_EQ(h.timer.interval, 50);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(file_bytes(frames / (std::to_string(n) + ".bmp")).substr(0, 2), "BM") << n;
  EXPECT_EQ(h.c().frame_recorder().frame_counter(), 4);

  h.c().click_button("SpeedButton27");
  EXPECT_FALSE(h.c().recording());
  EXPECT_EQ(h.c().frame_recorder().frame_counter(), 0);
  EXPECT_TRUE(h.c().rotation_timer_running());  // the rotation goes on
  EXPECT_TRUE(h.c().board().enabled("SpeedButton28"));
  EXPECT_FALSE(h.c().board().enabled("SpeedButton27"));
  EXPECT_EQ(h.seams.shell.calls, std::vector<std::string>{"start " + (h.folder / "avi").string()});
}

TEST(ExportCommands, AFrameThatCannotBeWrittenStopsTheRecordingWithOneMessage) {
  Harness h;
  two_methanes(h);
  h.c().click_button("SpeedButton28");
  h.frame_timer.tick();
  fs::remove_all(h.folder / "picture");
  std::ofstream(h.folder / "picture") << "a file in the folder's place";
  for (int i = 0; i < 3; ++i) h.frame_timer.tick();
  ASSERT_EQ(messages(h).size(), 1u);
  EXPECT_EQ(messages(h)[0], "不能写入动画帧，录制已停止：" + (h.folder / "picture" / "1.bmp").string());
  EXPECT_FALSE(h.c().recording());
  EXPECT_TRUE(h.c().board().enabled("SpeedButton28"));
  EXPECT_FALSE(h.c().board().enabled("SpeedButton27"));
  EXPECT_TRUE(h.seams.shell.calls.empty());
}

}  // namespace
}  // namespace molecule
