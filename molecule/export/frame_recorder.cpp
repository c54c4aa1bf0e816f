/*
 * Records numbered BMP frames (0.bmp, 1.bmp, and so on) in a folder. start clears the old frames
 * and resets the counter, and write_frame then encodes each bitmap under the next number.
 */
#include "molecule/export/frame_recorder.h"

#include <system_error>

#include "molecule/export/export_file.h"
#include "platform/canvas/picture_file.h"

namespace molecule {

std::filesystem::path FrameRecorder::frame_path(int frame) const {
  return folder_ / (std::to_string(frame) + ".bmp");
}

void FrameRecorder::start() {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Deletes files from 0.bmp upward and stops at the first number with no file or with a removal
  // error, so frames after a gap survive.
  for (int frame = 0;; ++frame)
    if (!std::filesystem::remove(frame_path(frame), ec)) break;
  frame_counter_ = 0;
}

platform::Status FrameRecorder::write_frame(const platform::Bitmap& picture) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  platform::Status written = write_export_file(frame_path(frame_counter_), platform::encode_bmp(picture));
  // The counter advances only on success, so the next write reuses the number of a failed frame.
  if (written) ++frame_counter_;
  return written;
}

}  // namespace molecule
