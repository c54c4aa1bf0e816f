// 输出动画: while recording, every step's redraw is saved as picture/N.bmp
// under the data folder; Stop hands the frames to the video tool beside the
// program, or says where they are when the tool is missing.

#include <gtest/gtest.h>

#include <fstream>

#include "editor/core/editor_texts.h"
#include "editor_fixture.h"

namespace editor_test {
namespace {

void steps(EditorFixture& f, int n) {
  for (int i = 0; i < n; ++i) {
    f.ts.clock.advance(10);
    f.timer.tick();
  }
}

TEST(FrameRecording, EachStepIsAFrameAndStopHandsThemOn) {
  EditorFixture f;
  f.start();
  const std::filesystem::path folder = fresh_folder("frame_recording");
  f.lab().app_path = folder;
  const std::filesystem::path frames = folder / "picture";

  f.editor->run();
  steps(f, 2);
  EXPECT_FALSE(std::filesystem::exists(frames));  // not recording yet
  f.editor->stop();

  f.editor->set_recording(true);
  f.editor->run();
  steps(f, 3);
  EXPECT_EQ(f.editor->recorded_frames(), 3);
  f.editor->stop();
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(std::filesystem::exists(frames / (std::to_string(n) + ".bmp"))) << n;
  ASSERT_FALSE(f.messages().shown.empty());
  EXPECT_EQ(f.messages().shown.back().text, std::string(editor::text::kFramesAt) + frames.string());

  // With the video tool beside the program the next run's frames go to it;
  // the older third frame is gone so the tool reads this run only.
  { std::ofstream(folder / "avi") << "tool"; }
  f.editor->run();
  steps(f, 2);
  f.editor->stop();
  EXPECT_TRUE(std::filesystem::exists(frames / "1.bmp"));
  EXPECT_FALSE(std::filesystem::exists(frames / "2.bmp"));
  ASSERT_FALSE(f.ts.shell.calls.empty());
  EXPECT_EQ(f.ts.shell.calls.back(), "start " + (folder / "avi").string());

  f.editor->set_recording(false);
  f.editor->run();
  steps(f, 1);
  f.editor->stop();
  EXPECT_EQ(f.editor->recorded_frames(), 0);
}

}  // namespace
}  // namespace editor_test
