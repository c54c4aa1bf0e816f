#include "editor/core/frame_recorder.h"

#include <unistd.h>

#include <cmath>
#include <system_error>
#include <utility>

#include "editor/core/editor_texts.h"
#include "platform/canvas/picture_file.h"

namespace editor {
namespace {

namespace fs = std::filesystem;

fs::path frame_file(const fs::path& folder, int n) { return folder / (std::to_string(n) + ".bmp"); }

std::optional<std::uintmax_t> disk_free_space(const fs::path& folder) {
  std::error_code ec;
  const fs::space_info space = fs::space(folder, ec);
  if (ec) return std::nullopt;
  return space.available;
}

std::string megabytes(std::uintmax_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

std::uintmax_t frame_bytes(int width, int height) {
  // 24-bit rows padded to four bytes, after the 54-byte header.
  const std::uintmax_t row = (static_cast<std::uintmax_t>(width > 0 ? width : 0) * 3 + 3) / 4 * 4;
  return 54 + row * static_cast<std::uintmax_t>(height > 0 ? height : 0);
}

FrameRecorder::FrameRecorder(fs::path preferred, fs::path fallback, FreeSpace free_space)
    : preferred_(std::move(preferred)),
      fallback_(std::move(fallback)),
      free_space_(free_space ? std::move(free_space) : FreeSpace(disk_free_space)) {}

bool FrameRecorder::writable(const fs::path& folder) const {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

fs::path FrameRecorder::folder() const { return writable(preferred_) ? preferred_ : fallback_; }

bool FrameRecorder::room_for(std::uintmax_t bytes) const {
  const std::optional<std::uintmax_t> free = free_space_(folder_.empty() ? folder() : folder_);
  return !free || *free >= bytes + kReserveBytes;
}

std::string FrameRecorder::check_room(int width, int height) const {
  const std::uintmax_t needed = frame_bytes(width, height) * kFramesPerSecond * kSecondsAtStart;
  if (room_for(needed)) return {};
  return std::string(text::kNoRoomToRecord) + folder().string() + std::string(text::kRoomNeeded) +
         megabytes(needed + kReserveBytes);
}

// The first frame of a run clears the frames of an earlier recording so the
// video tool reads this run only.
std::string FrameRecorder::start() {
  folder_ = folder();
  std::error_code ec;
  fs::create_directories(folder_, ec);
  for (int n = 0; fs::remove(frame_file(folder_, n), ec); ++n) {
  }
  return {};
}

std::string FrameRecorder::write_frame(const platform::Bitmap& bench) {
  if (!room_for(frame_bytes(bench.width(), bench.height()))) {
    return std::string(text::kDiskFullWhileRecording) + folder_.string();
  }
  const platform::Status saved = platform::save_bmp(bench, frame_file(folder_, frames_));
  if (!saved) return std::string(text::kCannotRecord) + saved.error();
  ++frames_;
  return {};
}

// A frame that repeats the one before it (the step took longer than a
// frame) is a second name of the same file: nothing is written again, so a
// slow step does not make the next one slower still.
std::string FrameRecorder::repeat_frame() {
  std::error_code ec;
  const fs::path last = frame_file(folder_, frames_ - 1);
  fs::create_hard_link(last, frame_file(folder_, frames_), ec);
  if (ec) fs::copy_file(last, frame_file(folder_, frames_), fs::copy_options::overwrite_existing, ec);
  if (ec) return std::string(text::kCannotRecord) + ec.message();
  ++frames_;
  return {};
}

std::string FrameRecorder::add(const platform::Bitmap& bench, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return {};
  if (frames_ == 0 && folder_.empty()) start();
  // Frame n shows run time n / rate: a frame is due once the run reached it
  // (a run time summed from steps may fall short of n / rate by a rounding).
  const auto due = [&] { return frames_ <= seconds * kFramesPerSecond + 1e-6; };
  if (!due()) return {};
  if (std::string stopped = write_frame(bench); !stopped.empty()) return stopped;
  while (due()) {
    if (std::string stopped = repeat_frame(); !stopped.empty()) return stopped;
  }
  return {};
}

std::optional<fs::path> FrameRecorder::finish() {
  const int frames = std::exchange(frames_, 0);
  fs::path folder = std::exchange(folder_, fs::path());
  if (frames == 0) return std::nullopt;
  return folder;
}

}  // namespace editor
