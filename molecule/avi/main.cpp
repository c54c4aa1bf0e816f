// avi: the video tool beside the molecule program and the lab editor.
// Started without arguments, it turns the recorded frames picture/0.bmp,
// 1.bmp, ... beside it into picture/animation.avi; started with a frames
// folder and a rate (the editor's recording), it turns that folder's frames
// into animation.avi there, removes the frames and tells the user where the
// video is. It tells the user when there is nothing to turn into a video
// or the video could not be written; on success it prints where the video
// went.

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "molecule/avi/frame_video.h"
#include "platform/folders.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/program_setup.h"
#include "platform/qt/window_icons/window_icon.h"

int main(int argc, char** argv) {
  platform::prepare_program_start();
  QApplication app(argc, argv);
  platform::finish_program_start(app, platform::window_icon_png("avi"));
  // Without a screen (the offscreen platform) messages go to standard error.
  const bool screen = QGuiApplication::platformName() != "offscreen";
  platform::QtMessageBoxes boxes;
  platform::StderrMessageBoxes text;
  platform::MessageBoxes& messages = screen ? static_cast<platform::MessageBoxes&>(boxes) : text;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto request = molecule::video_request(args, platform::program_folder());
  const auto video = request ? molecule::make_video(*request) : platform::Result<molecule::FrameVideo>(platform::Error{request.error()});
  if (!video) {
    messages.show(video.error(), "avi", platform::Buttons::Ok);
    return 1;
  }
  std::printf("%s: %d frames\n", video->file.string().c_str(), video->frames);
  if (request->remove_frames) {
    messages.show(std::string(molecule::kMessageVideoAt) + video->file.string(), "avi", platform::Buttons::Ok);
  }
  return 0;
}
