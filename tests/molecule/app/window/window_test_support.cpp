#include "window_test_support.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <fstream>
#include <iterator>

namespace molecule {

QApplication& application() {
  static int argc = 1;
  static char name[] = "molecule_window_tests";
  static char* argv[] = {name, nullptr};
  // Qt's own file dialog: the test answers it through its widgets.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

std::filesystem::path output_folder() {
  const auto folder = std::filesystem::path(CORVANE_TEST_OUTPUT_DIR) / "molecule_window";
  std::filesystem::create_directories(folder);
  return folder;
}

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file dialog answered with `path`; any other dialog is cancelled.
DialogAnswer::Answer choose_file(const std::filesystem::path& path) {
  return [name = QString::fromStdString(path.string())](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (files == nullptr) return dialog.reject();
    files->selectFile(name);
    // selectFile leaves the name field alone while it has the keyboard
    // focus (as it has once the dialog is active): the name is typed there,
    // as a user would.
    if (auto* edit = files->findChild<QLineEdit*>("fileNameEdit")) edit->setText(name);
    dialog.accept();  // the file dialog's own accept: it checks the name as a click on its button does
  };
}

// The library picker answered with one structure by the list and its OK button.
DialogAnswer::Answer pick_structure(const QString& name) {
  return [name](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>("FileListBox1");
    if (list == nullptr) return dialog.reject();
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) return dialog.reject();
    found.front()->setSelected(true);
    dialog.findChild<QToolButton*>("SpeedButton1")->click();
  };
}

bool is_background(QRgb pixel) { return qRed(pixel) < 8 && qGreen(pixel) < 8 && qBlue(pixel) < 8; }

}  // namespace molecule
