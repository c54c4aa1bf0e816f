#pragma once
// BlForm, "变量编辑器": the lab's variables in a grid with Add, Delete,
// Modify and Close; every change goes straight into the variable table
// (editor/dialogs/variable_editor_model.h).

#include <QDialog>

#include "editor/dialogs/variable_editor_model.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace lab {
class Lab;
}
namespace platform {
class MessageBoxes;
}

namespace editor::forms {

class VariableEditorForm final : public QDialog {
  Q_OBJECT
 public:
  VariableEditorForm(lab::Lab& lab, platform::MessageBoxes* messages, QWidget* parent = nullptr);

  QTableWidget* grid() const { return grid_; }
  QLineEdit* name_field() const { return name_; }
  QLineEdit* value_field() const { return value_; }
  QLineEdit* note_field() const { return note_; }
  // SpeedButton1..4: add, delete, close, modify.
  void add();
  void remove();
  void modify();
  // The grid row the user picked (StringGrid1's click).
  void row_clicked(int row);

 private:
  void fill();
  void refuse(const std::string& message, QLineEdit* focus);
  QLineEdit* field_edit(VariableRefusal::Field field) const;

  lab::Lab& lab_;
  platform::MessageBoxes* messages_;
  QTableWidget* grid_ = nullptr;  // StringGrid1
  QLineEdit* name_ = nullptr;     // Edit1
  QLineEdit* value_ = nullptr;    // Edit2
  QLineEdit* note_ = nullptr;     // Edit3
  QPushButton* modify_ = nullptr; // SpeedButton4
  int current_row_ = 1;           // the row of "t" when the dialog opens
};

}  // namespace editor::forms
