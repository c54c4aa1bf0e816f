#pragma once
// The frames of a recording: numbered Windows bitmaps 0.bmp, 1.bmp, ... in
// the folder "picture" beside the program, which the video tool turns into
// a video.

#include <filesystem>
#include <string_view>

#include "platform/canvas/bitmap.h"
#include "platform/result.h"

namespace molecule {

inline constexpr std::string_view kFrameFolder = "picture";
// The video the video tool writes into the frame folder.
inline constexpr std::string_view kVideoFile = "animation.avi";
inline constexpr std::string_view kVideoTool = "avi";
inline constexpr std::string_view kMessageFrameNotWritten = "不能写入动画帧，录制已停止：";
// The status bar after 停止录制: "录制已停止：12 帧，视频写入 <file>".
inline constexpr std::string_view kRecordingStopped = "录制已停止：";
inline constexpr std::string_view kFramesVideoAt = " 帧，视频写入 ";
inline constexpr std::string_view kVideoToolNotStarted = "录制已停止，但不能启动视频工具：";

class FrameRecorder {
 public:
  explicit FrameRecorder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // A new recording: makes the folder when it is missing and deletes the
  // frames of an earlier one, 0.bmp upwards, up to the first number without
  // a file; the frame counter starts at 0.
  void start();
  // Writes the picture as the next frame, replacing a file of that name,
  // and counts it. A frame that cannot be written is not counted.
  platform::Status write_frame(const platform::Bitmap& picture);
  // The counter back to 0.
  void stop() { frame_counter_ = 0; }

  std::filesystem::path frame_path(int frame) const;
  int frame_counter() const { return frame_counter_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  int frame_counter_ = 0;
};

}  // namespace molecule
