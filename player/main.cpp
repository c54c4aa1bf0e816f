// CorvanePlay, the lab player: plays the experiment appended to its own
// executable, unpacked into the data folder under the Windows folder.

#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "platform/folders.h"
#include "platform/qt/qt_services.h"
#include "player/player_texts.h"
#include "player/player_window.h"
#include "platform/qt/program_setup.h"
#include "platform/qt/window_icons/window_icon.h"

int main(int argc, char** argv) {
  platform::prepare_program_start();
  QApplication app(argc, argv);
  platform::finish_program_start(app, platform::window_icon_png("corvaneplay"));
  // fromUtf8 is given the length explicitly, since the title is a string view and need not end in
  // a NUL.
  const QString title = QString::fromUtf8(player::text::kApplicationTitle.data(),
                                          static_cast<qsizetype>(player::text::kApplicationTitle.size()));
  QApplication::setApplicationName(title);
  // Any std::exception from setup or from the event loop ends the program with a message box and
  // exit code 1.
  try {
    platform::QtServices services;
    // read_symlink throws when the link cannot be read; the catch below turns that into the
    // message box.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    player::PlayerWindow window(services.services(), self, platform::windows_folder());
    services.set_parent(&window);
    window.show_at_start();
    return QApplication::exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, title, QString::fromUtf8(e.what()));
    return 1;
  }
}
