#pragma once
// TForm_fcs_edit, "方程式编辑器": the equation library editor's window.
// Every button forwards to EquationLibraryEditor; the window mirrors its
// list, grids and fields.

#include <QDialog>
#include <functional>

#include "editor/libraries/equation_library_editor.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QTableWidget;

namespace editor {

class EquationLibraryDialog final : public QDialog {
  Q_OBJECT
 public:
  // `open_reagent_editor` shows the reagent library editor modally.
  EquationLibraryDialog(lab::Lab& lab, platform::MessageBoxes& messages, std::function<void()> open_reagent_editor,
                        QWidget* parent = nullptr);

  EquationLibraryEditor& model() { return model_; }
  // N1 "复制方程式": the selected equation's text onto the clipboard.
  void copy_equation();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  QTableWidget* make_term_grid(const char* name, const char* header);
  void run(const std::function<void()>& command);
  void read_fields();
  void show_rows();
  void show_fields();
  void show_focus();

  EquationLibraryEditor model_;
  std::function<void()> open_reagent_editor_;
  QTableWidget* list_ = nullptr;
  QTableWidget* reactants_ = nullptr;
  QTableWidget* products_ = nullptr;
  QLineEdit* condition_ = nullptr;
  QLineEdit* rate_ = nullptr;
  QLineEdit* heat_ = nullptr;
  QComboBox* mode_ = nullptr;
  QLineEdit* equilibrium_ = nullptr;
  QComboBox* type_ = nullptr;
  QMenu* popup_ = nullptr;
  bool filling_ = false;
};

}  // namespace editor
