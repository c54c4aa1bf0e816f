// Corvane, the lab editor: the main window on the program's folder as data
// folder, opening the document named on the command line.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <exception>

#include "editor/app/main_window.h"
#include "editor/app/preview_file_dialog.h"
#include "editor/core/editor_texts.h"
#include "platform/folders.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/program_setup.h"
#include "platform/qt/window_icons/window_icon.h"

int main(int argc, char** argv) {
  platform::prepare_program_start();
  QApplication app(argc, argv);
  platform::finish_program_start(app, platform::window_icon_png("corvane"));
  const QString title = QString::fromUtf8(editor::text::kApplicationTitle.data(),
                                          static_cast<qsizetype>(editor::text::kApplicationTitle.size()));
  QApplication::setApplicationName(title);

  const QStringList args = QApplication::arguments();
  const std::string document = args.size() > 1 ? args.at(1).toStdString() : std::string();

  try {
    platform::QtServices services;
    editor::PreviewFileDialog browse;
    editor::MainWindow window(services.services(), &browse, platform::program_folder(), document);
    services.set_parent(&window);
    browse.set_parent(&window);
    window.show_at_start();
    return QApplication::exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, title, QString::fromUtf8(e.what()));
    return 1;
  }
}
