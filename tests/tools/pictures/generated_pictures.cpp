/*
 * Creates the one Qt GUI application the tests need, then locates the data folder and reads
 * pictures from it in RGB32, so pixel checks compare plain RGB values; read_picture goes through
 * data_folder, which calls ensure_application first.
 */
#include "generated_pictures.h"

#include <QGuiApplication>

namespace pictures_test {

void ensure_application() {
  static int argc = 1;
  static char name[] = "corvane_pictures_tests";
  static char* argv[] = {name, nullptr};
  // Kept until the process ends: Qt's fonts and image readers must outlive
  // every picture.
  if (QGuiApplication::instance()) return;
  // Without a display the offscreen platform is used, unless the environment already chose one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QGuiApplication(argc, argv);
}

const std::filesystem::path& data_folder() {
  ensure_application();
  static const std::filesystem::path folder(CORVANE_DATA_DIR);
  return folder;
}

QImage read_picture(const std::string& relative_path) {
  QImage image(QString::fromStdString((data_folder() / relative_path).string()));
  // A missing file stays null so callers can assert on it.
  return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

bool is_white(QRgb p) { return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255; }
bool is_black(QRgb p) { return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0; }

}  // namespace pictures_test
