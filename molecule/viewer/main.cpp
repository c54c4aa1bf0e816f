// The viewer stub: shows the model appended to its own file. Copied in
// front of a model by the molecule program's compile command; run by
// itself it finds no model and says so.

#include <QApplication>
#include <QMessageBox>
#include <string>

#include "molecule/export/viewer_executable.h"
#include "molecule/viewer/viewer_window.h"
#include "platform/line_list.h"
#include "platform/qt/program_setup.h"
#include "platform/qt/window_icons/window_icon.h"

int main(int argc, char** argv) {
  platform::prepare_program_start();
  QApplication app(argc, argv);
  platform::finish_program_start(app, platform::window_icon_png("molecule_viewer"));
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  const platform::Result<std::string> bytes = platform::read_file_bytes(self);
  const auto text = bytes ? molecule::viewer_model_text(*bytes) : std::nullopt;
  auto model = text ? molecule::ModelViewer::read_model(*text)
                    : platform::Result<std::unique_ptr<molecule::Model>>(platform::Error{"没有模型"});
  if (!model) {
    const std::string_view message = molecule::kMessageNoModel;
    QMessageBox::information(nullptr, QString::fromUtf8(molecule::kViewerTitle.data()),
                             QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    return 1;
  }
  molecule::ViewerWindow window(std::move(*model));
  window.show();
  return QApplication::exec();
}
