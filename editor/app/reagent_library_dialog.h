#pragma once
// TForm_yp_edit, "药品编辑器": the reagent library editor's window. Every
// button forwards to ReagentLibraryEditor; the window mirrors its rows and
// fields.

#include <QDialog>

#include "editor/libraries/reagent_library_editor.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace editor {

class ReagentLibraryDialog final : public QDialog {
  Q_OBJECT
 public:
  ReagentLibraryDialog(lab::Lab& lab, platform::MessageBoxes& messages, QWidget* parent = nullptr);

  ReagentLibraryEditor& model() { return model_; }

 private:
  void build();
  void run(void (*command)(ReagentLibraryEditor&));
  void read_fields();
  void show_rows();
  void show_fields();
  void show_focus();
  void choose_colour();

  ReagentLibraryEditor model_;
  QTableWidget* grid_ = nullptr;
  QLineEdit* edits_[4] = {};
  QLabel* swatch_ = nullptr;
  QRadioButton* filters_[6] = {};
  bool filling_ = false;
};

}  // namespace editor
