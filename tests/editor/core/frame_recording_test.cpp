// 输出动画: the running bench is saved as frames at ten per second of run
// time (not one per simulation step, which filled the disk), into a folder
// the user can write, with the disk watched; Stop hands the frames with
// their rate to the video tool, which makes a video as long as the run and
// removes them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "editor/core/editor_texts.h"
#include "editor/core/frame_recorder.h"
#include "editor_fixture.h"
#include "platform/folders.h"

namespace editor_test {
namespace {

namespace fs = std::filesystem;
using editor::FrameRecorder;

void steps(EditorFixture& f, int n, int milliseconds = 10) {
  for (int i = 0; i < n; ++i) {
    f.ts.clock.advance(milliseconds);
    f.timer.tick();
  }
}

int frames_in(const fs::path& folder) {
  int n = 0;
  while (fs::exists(folder / (std::to_string(n) + ".bmp"))) ++n;
  return n;
}

// Frames due after `seconds` of run: frame n shows run time n / rate.
int frames_for(double seconds) {
  return static_cast<int>(std::floor(seconds * FrameRecorder::kFramesPerSecond + 1e-6)) + 1;
}

TEST(FrameRecording, FramesFollowRunTimeAndStopHandsThemOnWithTheirRate) {
  EditorFixture f;
  f.start();
  const fs::path folder = fresh_folder("frame_recording");
  f.lab().app_path = folder;
  const fs::path frames = folder / "picture";

  f.editor->run();
  steps(f, 2);
  EXPECT_FALSE(fs::exists(frames));  // not recording yet
  f.editor->stop();

  f.editor->set_recording(true);
  f.editor->run();
  steps(f, 100);  // a second of run in 100 steps: ten frames a second, not a hundred
  const double run_time = f.lab().lab_time;
  EXPECT_EQ(f.editor->recorded_frames(), frames_for(run_time));
  EXPECT_LE(f.editor->recorded_frames(), 11);
  // A step longer than a frame repeats the picture, so the video keeps time;
  // the repeats are links to the one picture written, not new files.
  steps(f, 1, 350);
  EXPECT_EQ(f.editor->recorded_frames(), frames_for(f.lab().lab_time));
  const int last = f.editor->recorded_frames() - 1;
  EXPECT_TRUE(fs::equivalent(frames / (std::to_string(last) + ".bmp"), frames / (std::to_string(last - 2) + ".bmp")));
  EXPECT_FALSE(fs::equivalent(frames / "0.bmp", frames / "1.bmp"));
  f.editor->pause();
  steps(f, 50);  // paused: no run time, no frames
  EXPECT_EQ(f.editor->recorded_frames(), frames_for(f.lab().lab_time));
  const int taken = f.editor->recorded_frames();
  f.editor->stop();
  EXPECT_EQ(frames_in(frames), taken);
  ASSERT_FALSE(f.messages().shown.empty());
  EXPECT_EQ(f.messages().last().text, std::string(editor::text::kFramesAt) + frames.string());

  // With the video tool beside the program it gets the folder and the rate;
  // the frames of the earlier run are gone so the tool reads this run only.
  { std::ofstream(folder / "avi") << "tool"; }
  f.editor->run();
  steps(f, 10);
  f.editor->stop();
  EXPECT_EQ(frames_in(frames), 2);
  ASSERT_FALSE(f.ts.shell.calls.empty());
  EXPECT_EQ(f.ts.shell.calls.back(), "start " + (folder / "avi").string() + " " + frames.string() + " 10");

  f.editor->set_recording(false);
  f.editor->run();
  steps(f, 1);
  f.editor->stop();
  EXPECT_EQ(f.editor->recorded_frames(), 0);
}

TEST(FrameRecording, AProgramFolderThatCannotBeWrittenSendsTheFramesToTheTempFolder) {
  EditorFixture f;
  f.start();
  const fs::path folder = fresh_folder("frame_recording_read_only");
  // A file where the picture folder would be: nothing can be written there.
  { std::ofstream(folder / "program") << "not a folder"; }
  f.lab().app_path = folder / "program";
  f.editor->set_recording(true);
  const fs::path elsewhere = platform::temp_folder() / "picture";
  EXPECT_EQ(f.editor->frame_folder(), elsewhere);
  f.editor->run();
  steps(f, 5);
  f.editor->stop();
  EXPECT_TRUE(fs::exists(elsewhere / "0.bmp"));
  EXPECT_EQ(f.messages().last().text, std::string(editor::text::kFramesAt) + elsewhere.string());
}

TEST(FrameRecording, TheDiskIsCheckedBeforeAndWhileRecording) {
  EditorFixture f;
  f.start();
  const fs::path folder = fresh_folder("frame_recording_disk");
  f.lab().app_path = folder;
  const std::uintmax_t frame = editor::frame_bytes(f.editor->bench().width(), f.editor->bench().height());
  ASSERT_GT(frame, 54u);

  // Too little room for the first seconds: refused, with a message.
  f.free_bytes = FrameRecorder::kReserveBytes + frame * 5;
  f.editor->set_recording(true);
  EXPECT_FALSE(f.editor->recording());
  ASSERT_FALSE(f.messages().shown.empty());
  EXPECT_EQ(f.messages().last().text.rfind(editor::text::kNoRoomToRecord, 0), 0u);

  // The disk fills during the run: the recording stops before it is full,
  // says so, and what was taken goes on to the video.
  f.free_bytes = FrameRecorder::kReserveBytes + frame * FrameRecorder::kFramesPerSecond * 20;
  f.editor->set_recording(true);
  ASSERT_TRUE(f.editor->recording());
  { std::ofstream(folder / "avi") << "tool"; }
  f.editor->run();
  steps(f, 30);
  const int taken = frames_for(f.lab().lab_time);
  f.free_bytes = FrameRecorder::kReserveBytes + frame / 2;
  steps(f, 30);
  EXPECT_FALSE(f.editor->recording());
  EXPECT_EQ(f.messages().last().text,
            std::string(editor::text::kDiskFullWhileRecording) + (folder / "picture").string());
  EXPECT_EQ(frames_in(folder / "picture"), taken);
  ASSERT_FALSE(f.ts.shell.calls.empty());
  EXPECT_EQ(f.ts.shell.calls.back().rfind("start " + (folder / "avi").string(), 0), 0u);
  f.editor->stop();
}

std::string run_command(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

// Ten seconds of run become a video of ten seconds, and no frame is left.
TEST(FrameRecording, TenSecondsOfRunMakeTenSecondsOfVideo) {
  const fs::path tool = fs::path(CORVANE_DATA_DIR) / "avi";
  ASSERT_TRUE(fs::exists(tool)) << tool;
  EditorFixture f;
  f.start("", {}, 160, 120);
  const fs::path folder = fresh_folder("frame_recording_video");
  f.lab().app_path = folder;
  f.editor->set_recording(true);
  f.editor->run();
  steps(f, 1000);  // 10 s of run
  const double run_time = f.lab().lab_time;
  EXPECT_NEAR(run_time, 10.0, 0.02);
  f.editor->stop();
  const fs::path frames = folder / "picture";
  EXPECT_EQ(frames_in(frames), frames_for(run_time));

  const std::string made = run_command("QT_QPA_PLATFORM=offscreen '" + tool.string() + "' '" + frames.string() +
                                       "' " + std::to_string(FrameRecorder::kFramesPerSecond) + " 2>&1");
  const fs::path video = frames / "animation.avi";
  EXPECT_NE(made.find(video.string()), std::string::npos) << made;
  ASSERT_TRUE(fs::exists(video)) << made;
  EXPECT_EQ(frames_in(frames), 0);
  const std::string duration =
      run_command("ffprobe -v error -show_entries format=duration -of csv=p=0 '" + video.string() + "'");
  const double seconds = std::atof(duration.c_str());
  EXPECT_NEAR(seconds, 10.0, 0.25) << duration;
}

}  // namespace
}  // namespace editor_test
