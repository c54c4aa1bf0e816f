#pragma once
// Recorded frames to a video: the Windows bitmaps 0.bmp, 1.bmp, ... of a
// folder, up to the first missing number, become one AVI file of MPEG-4
// video at two frames a second (the rate they were recorded at). Frames of
// another size than the first are scaled to it; odd sides lose their last
// row or column, as the encoder takes even sizes only.

#include <filesystem>
#include <string_view>

#include "molecule/export/frame_recorder.h"
#include "platform/result.h"

namespace molecule {

inline constexpr int kVideoFramesPerSecond = 2;
inline constexpr std::string_view kMessageNoFrames = "没有找到录制的动画帧（picture 文件夹中的 0.bmp）。请先录制动画。";
inline constexpr std::string_view kMessageVideoFailed = "不能生成动画文件：";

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
                                               const std::filesystem::path& output);

}  // namespace molecule
