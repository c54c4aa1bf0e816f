#pragma once
// 输出动画: the frames of a run, taken at a fixed rate of run time so the
// video plays in real time, into a folder the user can write, with the disk
// watched so a recording never fills it. The video tool is told the folder
// and the rate; it makes the video and removes the frames.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/canvas/bitmap.h"

namespace editor {

class FrameRecorder {
 public:
  // Frames per second of run time: smooth enough for a lesson, and a tenth
  // of the disk that one frame per simulation step took.
  static constexpr int kFramesPerSecond = 10;
  // Room left on the disk beyond the frames, so the recording stops before
  // other programs run short.
  static constexpr std::uintmax_t kReserveBytes = 64u << 20;
  // A recording starts only with room for this many seconds of frames.
  static constexpr int kSecondsAtStart = 10;

  // The free bytes of the disk holding a folder; nothing when unknown.
  using FreeSpace = std::function<std::optional<std::uintmax_t>(const std::filesystem::path&)>;

  // `preferred` is the program's own picture folder; when it cannot be
  // written the frames go to `fallback`.
  FrameRecorder(std::filesystem::path preferred, std::filesystem::path fallback, FreeSpace free_space = {});

  // The folder the frames go to: the first of the two that can be written.
  std::filesystem::path folder() const;
  // Before recording: an empty text when there is room for the first
  // seconds of frames of a `width` by `height` bench, else the refusal.
  std::string check_room(int width, int height) const;
  // After a redraw at run time `seconds`: writes every frame due since the
  // last one (the picture once, the frames that repeat it when a step took
  // longer than a frame as links to it). An empty text when recording goes
  // on, else why it stopped.
  std::string add(const platform::Bitmap& bench, double seconds);
  // The frames written since the last finish.
  int frames() const { return frames_; }
  // Ends this run's frames: their folder, or nothing when none were taken.
  std::optional<std::filesystem::path> finish();

 private:
  bool writable(const std::filesystem::path& folder) const;
  bool room_for(std::uintmax_t bytes) const;
  std::string start();
  std::string write_frame(const platform::Bitmap& bench);
  std::string repeat_frame();

  std::filesystem::path preferred_;
  std::filesystem::path fallback_;
  FreeSpace free_space_;
  std::filesystem::path folder_;  // chosen at the first frame of a run
  int frames_ = 0;
};

// The bytes of one frame file of a `width` by `height` bench.
std::uintmax_t frame_bytes(int width, int height);

}  // namespace editor
