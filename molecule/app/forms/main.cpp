// Moldex: the 3-D molecule builder and viewer. The command line after the
// program name, taken whole, names a model file to open.

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <string>

#include "molecule/app/app_texts.h"
#include "molecule/scene/drawing_memory.h"
#include "platform/folders.h"
#include "tform1.h"
#include "platform/qt/program_setup.h"
#include "platform/qt/window_icons/window_icon.h"

int main(int argc, char** argv) {
  platform::prepare_program_start();
  molecule::keep_freed_memory_for_frames();
  QApplication app(argc, argv);
  platform::finish_program_start(app, platform::window_icon_png("moldex"));
  QApplication::setApplicationName(QString::fromUtf8(molecule::kApplicationTitle.data(),
                                                     static_cast<qsizetype>(molecule::kApplicationTitle.size())));
  std::string command_line;
  // The arguments are joined with single spaces, so the arguments `a` and `b` give "a b".
  for (int i = 1; i < argc; ++i) command_line += (i > 1 ? " " : "") + std::string(argv[i]);
  // Any standard exception, whether thrown while the window is built or while the event loop runs,
  // ends the program with a message box and exit code 1.
  try {
    molecule::TForm1 window(platform::program_folder());
    window.showMaximized();
    // form_show runs after the window is shown maximized, so the controller handles the command
    // line with the window already on screen.
    window.form_show(command_line);
    return QApplication::exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromLocal8Bit(e.what()));
    return 1;
  }
}
