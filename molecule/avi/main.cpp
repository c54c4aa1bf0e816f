// avi: the video tool beside the molecule program. Started without
// arguments, it turns the recorded frames picture/0.bmp, 1.bmp, ... beside
// it into picture/animation.avi. It tells the user when there is nothing to
// turn into a video or the video could not be written; on success it
// prints where the video went.

#include <QApplication>
#include <cstdio>

#include "molecule/avi/frame_video.h"
#include "platform/folders.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/program_setup.h"
#include "tools/window_icons/icon_data.h"

int main(int argc, char** argv) {
  platform::prepare_program_start();
  QApplication app(argc, argv);
  platform::finish_program_start(app, window_icons::icon_png("avi"));
  const std::filesystem::path folder = platform::program_folder() / "picture";
  const auto video = molecule::write_frame_video(folder, folder / std::string(molecule::kVideoFile));
  if (!video) {
    // Without a screen (the offscreen platform) the message goes to standard error.
    const bool screen = QGuiApplication::platformName() != "offscreen";
    platform::QtMessageBoxes boxes;
    platform::StderrMessageBoxes text;
    platform::MessageBoxes& messages = screen ? static_cast<platform::MessageBoxes&>(boxes) : text;
    messages.show(video.error(), "avi", platform::Buttons::Ok);
    return 1;
  }
  std::printf("%s: %d frames\n", video->file.string().c_str(), video->frames);
  return 0;
}
