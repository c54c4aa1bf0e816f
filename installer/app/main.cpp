// Plugset: installs the plug-in control with its data in one step.

#include <QApplication>

#include "installer/app/install_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8("Quenvarolistex插件安装程序"));
  installer::InstallWindow window;
  window.show();
  return QApplication::exec();
}
