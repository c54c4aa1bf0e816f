#pragma once
// OpenDialog2: a document open dialog that reports every highlighted file,
// so the bench behind it previews the document.

#include <QPointer>
#include <QWidget>

#include "editor/core/browse_dialog.h"

namespace editor {

class PreviewFileDialog final : public BrowseDialog {
 public:
  explicit PreviewFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
  void set_parent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> browse(const platform::FileDialogRequest& request,
                                    const std::function<void(const std::string&)>& highlighted) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace editor
