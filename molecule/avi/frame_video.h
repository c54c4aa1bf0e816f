#pragma once
// Recorded frames to a video: the Windows bitmaps 0.bmp, 1.bmp, ... of a
// folder, up to the first missing number, become one AVI file of MPEG-4
// video at the rate they were recorded at (the molecule program's two
// frames a second unless told otherwise), so it plays in real time. Frames
// of another size than the first are scaled to it; odd sides lose their
// last row or column, as the encoder takes even sizes only.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "molecule/export/frame_recorder.h"
#include "platform/result.h"

namespace molecule {

inline constexpr int kVideoFramesPerSecond = 2;  // the molecule program's capture rate
inline constexpr int kMaxFramesPerSecond = 60;
inline constexpr std::string_view kMessageNoFrames = "没有找到录制的动画帧（picture 文件夹中的 0.bmp）。请先录制动画。";
inline constexpr std::string_view kMessageVideoFailed = "不能生成动画文件：";
inline constexpr std::string_view kMessageVideoAt = "动画已保存为：";
inline constexpr std::string_view kMessageBadRequest = "用法：avi [画面文件夹 每秒帧数]";

struct FrameVideo {
  std::filesystem::path file;
  int frames = 0;
};

// The number of frames 0.bmp, 1.bmp, ... in the folder before the first gap.
int count_frames(const std::filesystem::path& folder);

// Writes the folder's frames as `output` (replaced only once the whole
// video is written). Fails with kMessageNoFrames when there is no 0.bmp,
// or with kMessageVideoFailed and the reason.
platform::Result<FrameVideo> write_frame_video(const std::filesystem::path& folder,
                                               const std::filesystem::path& output,
                                               int frames_per_second = kVideoFramesPerSecond);

// What the tool is asked: without arguments the molecule program's frames
// under `program_folder`/picture at its rate, kept after the video is made;
// with a folder and a rate (the lab editor's recording) that folder's
// frames, removed once the video is made.
struct VideoRequest {
  std::filesystem::path folder;
  int frames_per_second = kVideoFramesPerSecond;
  bool remove_frames = false;
};
platform::Result<VideoRequest> video_request(std::span<const std::string> args,
                                             const std::filesystem::path& program_folder);
// Makes the request's video as animation.avi in its folder and, when asked,
// removes the frames it was made from.
platform::Result<FrameVideo> make_video(const VideoRequest& request);

// Removes the frames 0.bmp .. (frames - 1).bmp of the folder; true when
// none is left.
bool remove_frames(const std::filesystem::path& folder, int frames);

}  // namespace molecule
