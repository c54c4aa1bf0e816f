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
  h.place_methane(200, 300);
  h.place_methane(600, 300);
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

  EXPECT_EQ(h.c().status_text(), "图片已按 JPG 格式保存为 " + (h.folder / "view.JPG").string());

  h.seams.files.script(answer(h.folder / "view", 1));
  h.c().click_button("SpeedButton17");
  EXPECT_EQ(file_bytes(h.folder / "view.jpg").substr(0, 2), "\xFF\xD8");

  h.seams.files.script(answer(h.folder / "pop.bmp", 1));
  h.c().choose_item("N57");
  EXPECT_EQ(file_bytes(h.folder / "pop.bmp").substr(0, 2), "BM");
  EXPECT_EQ(h.port.captures, 3);
  EXPECT_TRUE(messages(h).empty());
  EXPECT_EQ(h.c().status_text(), "图片已按 BMP 格式保存为 " + (h.folder / "pop.bmp").string());
}

// A name with an extension that is no picture format's ("mol.png") is
// told the format and the name the picture gets, and saved only on 是; a
// name that gets an extension added is asked about before its file is
// replaced.
TEST(ExportCommands, APictureNameOfAnotherFormatIsToldTheFormatItGets) {
  struct Case {
    const char* typed;
    int filter;
    const char* written;
    const char* format;
    bool exists;
  };
  const Case cases[] = {
      {"mol.png", 0, "mol.png.bmp", "BMP", false},
      {"view.gif", 1, "view.gif.jpg", "JPG", false},
      {"old.gif", 1, "old.gif.jpg", "JPG", true},
  };
  for (const Case& c : cases) {
    for (platform::Answer reply : {platform::Answer::No, platform::Answer::Yes}) {
      SCOPED_TRACE(std::string(c.typed) + (reply == platform::Answer::Yes ? " yes" : " no"));
      Harness h;
      two_methanes(h);
      const fs::path written = h.folder / c.written;
      if (c.exists) std::ofstream(written) << "old";
      h.seams.messages.script(reply);
      h.seams.files.script(answer(h.folder / c.typed, c.filter));
      h.c().click_button("SpeedButton17");
      ASSERT_EQ(h.seams.messages.shown.size(), 1u);
      std::string question = std::string("“") + c.typed + "”不是 BMP 或 JPG 图片的名字，图片将按 " + c.format +
                             " 格式保存为“" + c.written + "”。";
      question += c.exists ? written.string() + " 已经存在。要替换它吗？" : std::string("要保存吗？");
      EXPECT_EQ(h.seams.messages.shown[0].text, question);
      EXPECT_FALSE(fs::exists(h.folder / c.typed));
      if (reply == platform::Answer::No) {
        EXPECT_EQ(fs::exists(written), c.exists);
        continue;
      }
      EXPECT_EQ(file_bytes(written).substr(0, 2), std::string(c.format) == "BMP" ? "BM" : "\xFF\xD8");
      EXPECT_EQ(h.c().status_text(), std::string("图片已按 ") + c.format + " 格式保存为 " + written.string());
    }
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
  // The status bar says how many frames went to which video.
  EXPECT_EQ(h.c().status_text(), "录制已停止：4 帧，视频写入 " + (frames / "animation.avi").string());
}

TEST(ExportCommands, StoppingSaysSoWhenTheVideoToolCannotStart) {
  Harness h;
  two_methanes(h);
  h.seams.shell.result = false;
  h.c().click_button("SpeedButton28");
  h.frame_timer.tick();
  h.c().click_button("SpeedButton27");
  EXPECT_EQ(h.c().status_text(), "录制已停止，但不能启动视频工具：" + (h.folder / "avi").string());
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
