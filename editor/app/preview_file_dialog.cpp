/*
 * Shows a document-open dialog built from a platform file-dialog request and returns the chosen
 * path, or nothing on cancel. It also passes each file the user highlights to the `highlighted`
 * callback while the dialog is open.
 */
#include "editor/app/preview_file_dialog.h"

#include <QFileDialog>
#include <QStringList>

namespace editor {
namespace {

// Passes the size explicitly, so the conversion reads exactly `s.size()` UTF-8 bytes.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

std::optional<std::string> PreviewFileDialog::browse(const platform::FileDialogRequest& request,
                                                     const std::function<void(const std::string&)>& highlighted) {
  QFileDialog dialog(parent_.data(), q(request.title), q(request.folder));
  // The platform's own dialog does not report the highlighted file.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFile);
  QStringList filters;
  // Each filter becomes one Qt name filter, e.g. caption "Lab" with extensions {"lab", "txt"}
  // gives "Lab (*.lab *.txt)".
  for (const auto& f : request.filters) {
    QStringList patterns;
    for (const auto& e : f.extensions) patterns << "*." + q(e);
    filters << q(f.caption) + " (" + patterns.join(' ') + ")";
  }
  dialog.setNameFilters(filters);
  // Capturing `highlighted` by reference holds because the connection dies with `dialog`, which is
  // destroyed before `browse` returns.
  QObject::connect(&dialog, &QFileDialog::currentChanged,
                   [&highlighted](const QString& path) { highlighted(path.toStdString()); });
  // Both a cancel and an empty selection give nullopt; otherwise the first selected file is
  // returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace editor
