// The video tool's conversion: frames up to the first gap become one
// MPEG-4 video that FFmpeg's own reader counts; no frames is a clear refusal.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "molecule/avi/frame_video.h"
#include "platform/canvas/picture_file.h"

namespace molecule {
namespace {

namespace fs = std::filesystem;

// Each test gets its own emptied folder under the test output directory, so frames or videos left
// by an earlier run cannot change the counts it checks.
fs::path fresh_folder(const std::string& name) {
  const fs::path folder = fs::path(CORVANE_TEST_OUTPUT_DIR) / "molecule_video" / name;
  // Clearing before creating makes a rerun start empty; a folder that does not exist yet is no
  // error for remove_all, which then removes nothing.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// What ffprobe reports of the first video stream: "codec,width,height,frames".
std::string probe(const fs::path& video) {
  // -count_frames makes ffprobe decode the stream, so nb_read_frames is a real count, and csv=p=0
  // drops the section name, leaving text such as "mpeg4,100,76,6"; stderr is merged so an ffprobe
  // error appears in the compared text.
  const std::string command = "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                              "stream=codec_name,width,height,nb_read_frames -of csv=p=0 '" +
                              video.string() + "' 2>&1";
  std::string out;
  // If the shell cannot be started, out stays empty and the comparison in the test fails.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  // Trailing CR and LF were stripped above, so the result compares directly with a literal.
  return out;
}

// Every frame is one flat colour whose red channel is n*40, so neighbouring frames differ; the
// cast wraps past 255, so n=7 gives 280, stored as 24.
void write_frame(const fs::path& folder, int n, int width, int height) {
  platform::Bitmap frame(width, height);
  frame.fill(platform::rgb(static_cast<std::uint8_t>(n * 40), 120, 200));
  // An ASSERT inside a void helper ends only the helper, and the test goes on with a missing
  // frame.
  ASSERT_TRUE(platform::save_bmp(frame, folder / (std::to_string(n) + ".bmp")));
}

TEST(FrameVideo, FramesUpToTheFirstGapBecomeOneVideo) {
  const fs::path folder = fresh_folder("frames");
  // The sides 101 and 77 are odd, so the probe below expects 100 by 76.
  for (int n : {0, 1, 2, 3, 4}) write_frame(folder, n, 101, 77);  // odd sides lose a row and a column
  write_frame(folder, 5, 60, 40);                                  // another size: scaled
  // There is no 6.bmp, so frame 7 lies past the gap and frames 0 to 5 give six frames.
  write_frame(folder, 7, 101, 77);                                 // after the gap: left out
  const fs::path video = folder / "animation.avi";
  auto made = write_frame_video(folder, video);
  ASSERT_TRUE(made) << made.error();
  EXPECT_EQ(made->frames, 6);
  // The frames stay in the folder after the video is written, and count_frames also stops at the
  // gap.
  EXPECT_EQ(count_frames(folder), 6);
  EXPECT_EQ(probe(video), "mpeg4,100,76,6");
  // No file named animation.avi.part may be left beside the finished video.
  EXPECT_FALSE(fs::exists(folder / "animation.avi.part"));
}

TEST(FrameVideo, NoFramesIsRefusedAndADamagedFrameWritesNothing) {
  const fs::path empty = fresh_folder("empty");
  auto none = write_frame_video(empty, empty / "animation.avi");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), kMessageNoFrames);

  const fs::path damaged = fresh_folder("damaged");
  write_frame(damaged, 0, 32, 32);
  // The file starts with the BMP signature but has no header behind it, so reading the frame must
  // fail after 0.bmp was fine.
  std::ofstream(damaged / "1.bmp") << "BM but nothing more";
  auto broken = write_frame_video(damaged, damaged / "animation.avi");
  ASSERT_FALSE(broken);
  // rfind(prefix, 0) == 0 means the message starts with kMessageVideoFailed; any detail may follow
  // it.
  EXPECT_EQ(broken.error().rfind(std::string(kMessageVideoFailed), 0), 0u) << broken.error();
  EXPECT_FALSE(fs::exists(damaged / "animation.avi"));
  EXPECT_FALSE(fs::exists(damaged / "animation.avi.part"));
}

// Without arguments the molecule program's frames at its own rate, kept;
// with a folder and a rate (the lab editor's recording) that folder at that
// rate, the frames removed once the video is made.
TEST(FrameVideo, TheRequestNamesFolderAndRate) {
  const fs::path program = "/opt/moldex";
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int rate;
    bool removes;
  };
  // Rates from 10 to 60 are accepted, while 0 and 61 are refused; the 20-digit rate does not fit
  // an int and must be refused, not wrapped, as must a negative rate, an empty rate or a folder
  // given without a rate.
  const Case cases[] = {
      {{}, true, kVideoFramesPerSecond, false},
      {{"/tmp/frames", "10"}, true, 10, true},
      {{"/tmp/frames", "60"}, true, 60, true},
      {{"/tmp/frames", "0"}, false, 0, false},
      {{"/tmp/frames", "61"}, false, 0, false},
      {{"/tmp/frames", "99999999999999999999"}, false, 0, false},
      {{"/tmp/frames", "-5"}, false, 0, false},
      {{"/tmp/frames", ""}, false, 0, false},
      {{"/tmp/frames"}, false, 0, false},
  };
  for (const Case& c : cases) {
    const auto request = video_request(c.args, program);
    // args.size() is streamed so a failure shows which case it came from.
    ASSERT_EQ(static_cast<bool>(request), c.ok) << c.args.size();
    if (!c.ok) {
      EXPECT_EQ(request.error(), kMessageBadRequest);
      continue;
    }
    EXPECT_EQ(request->frames_per_second, c.rate);
    EXPECT_EQ(request->remove_frames, c.removes);
    // With no arguments, the folder is the "picture" folder under the program path.
    EXPECT_EQ(request->folder, c.args.empty() ? program / "picture" : fs::path(c.args[0]));
  }
}

TEST(FrameVideo, TheVideoRunsAtTheRateAskedAndTheFramesGoWhenAsked) {
  const fs::path folder = fresh_folder("rate");
  for (int n = 0; n < 20; ++n) write_frame(folder, n, 32, 32);
  // The request is folder, rate and remove_frames: 20 frames at 10 per second should last 2
  // seconds, and the frames are deleted afterwards while animation.avi stays.
  auto made = make_video({folder, 10, true});
  ASSERT_TRUE(made) << made.error();
  EXPECT_EQ(made->frames, 20);
  EXPECT_EQ(count_frames(folder), 0);
  EXPECT_TRUE(fs::exists(folder / "animation.avi"));
  std::string duration;
  const std::string command = "ffprobe -v error -show_entries format=duration -of csv=p=0 '" +
                              (folder / "animation.avi").string() + "'";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) duration += buffer;
    ::pclose(pipe);
  }
  // atof of empty output gives 0, so a failed probe fails here; 0.1 seconds of tolerance is
  // allowed around the 2.0.
  EXPECT_NEAR(std::atof(duration.c_str()), 2.0, 0.1) << duration;
}

}  // namespace
}  // namespace molecule
