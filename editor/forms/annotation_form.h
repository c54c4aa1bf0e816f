#pragma once
// TForm7, "注释编辑": an annotation's lines and font, with buttons that
// insert the special characters of chemical texts and the "{}" of a
// variable reference (editor/dialogs/annotation_model.h).

#include <QDialog>

#include "lab/model/annotation.h"

class QPlainTextEdit;

namespace platform {
class MessageBoxes;
}

namespace editor::forms {

class AnnotationForm final : public QDialog {
  Q_OBJECT
 public:
  AnnotationForm(lab::ZHU_SHI_S& annotation, platform::MessageBoxes* messages, QWidget* parent = nullptr);
  QPlainTextEdit* memo() const { return memo_; }
  // The font OK stores (FontDialog1's font).
  lab::FontFields& font() { return font_; }
  void insert(const char* text, bool between_braces);
  void confirm();  // BitBtn2 确定

 private:
  void choose_font();

  lab::ZHU_SHI_S& annotation_;
  platform::MessageBoxes* messages_;
  lab::FontFields font_;
  QPlainTextEdit* memo_ = nullptr;  // Memo1
};

}  // namespace editor::forms
