// Plugset: installs the plug-in control with its data in one step.

#include <QApplication>

#include "installer/app/install_window.h"
#include "platform/qt/program_setup.h"
#include "platform/qt/window_icons/window_icon.h"

int main(int argc, char** argv) {
  platform::prepare_program_start();
  QApplication app(argc, argv);
  platform::finish_program_start(app, platform::window_icon_png("plugset"));
  QApplication::setApplicationName(QString::fromUtf8("Quenvarolistex插件安装程序"));
  installer::InstallWindow window;
  window.show();
  return QApplication::exec();
}
