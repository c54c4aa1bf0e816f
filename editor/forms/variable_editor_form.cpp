#include "editor/forms/variable_editor_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/dialogs/variable_editor_model.h"
#include "editor/forms/form_widgets.h"
#include "lab/model/lab.h"
#include "platform/message_box.h"

namespace editor::forms {

VariableEditorForm::VariableEditorForm(lab::Lab& lab, platform::MessageBoxes* messages, QWidget* parent)
    : QDialog(parent), lab_(lab), messages_(messages) {
  setObjectName("BlForm");
  setWindowTitle(q("变量编辑器"));
  resize(523, 280);
  auto* column = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  name_ = make_edit(this, "Edit1");
  value_ = make_edit(this, "Edit2");
  note_ = make_edit(this, "Edit3");
  fields->addWidget(make_label(this, "Label1", "变量名称："), 0, 0);
  fields->addWidget(name_, 0, 1);
  fields->addWidget(make_label(this, "Label3", "初始值："), 0, 2);
  fields->addWidget(value_, 0, 3);
  fields->addWidget(make_label(this, "Label2", "说明："), 1, 0);
  fields->addWidget(note_, 1, 1, 1, 3);
  column->addLayout(fields);
  grid_ = make_grid(this, "StringGrid1", {std::begin(kVariableGridHeader), std::end(kVariableGridHeader)},
                    {37, 71, 58, 125, 70, 67});
  column->addWidget(grid_, 1);
  auto* buttons = new QHBoxLayout;
  QPushButton* add = make_button(this, "SpeedButton1", "添加");
  QPushButton* remove = make_button(this, "SpeedButton2", "删除");
  modify_ = make_button(this, "SpeedButton4", "修改");
  QPushButton* close = make_button(this, "SpeedButton3", "关闭");
  for (QPushButton* b : {add, remove, modify_, close}) buttons->addWidget(b);
  column->addLayout(buttons);
  connect(add, &QPushButton::clicked, this, [this] { this->add(); });
  connect(remove, &QPushButton::clicked, this, [this] { this->remove(); });
  connect(modify_, &QPushButton::clicked, this, [this] { modify(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { row_clicked(row + 1); });
  fill();
}

// Grid rows count from the header as row 0; the widget's rows start at the
// first variable.
void VariableEditorForm::fill() {
  const std::vector<VariableRow> rows = variable_grid(lab_);
  grid_->setRowCount(static_cast<int>(rows.size()) - 1);
  for (std::size_t r = 1; r < rows.size(); ++r)
    for (int c = 0; c < 6; ++c) set_cell(grid_, static_cast<int>(r) - 1, c, q(rows[r][static_cast<std::size_t>(c)]));
  name_->clear();
  value_->clear();
  note_->clear();
  current_row_ = std::min(current_row_, static_cast<int>(rows.size()) - 1);
  if (current_row_ < 1) current_row_ = 1;
  grid_->selectRow(current_row_ - 1);
  modify_->setEnabled(current_row_ >= 2);
}

void VariableEditorForm::row_clicked(int row) {
  current_row_ = row;
  if (row >= 1 && row <= lab_.allbl.count) {
    const lab::Variable& v = lab_.allbl.bl[static_cast<std::size_t>(row - 1)];
    name_->setText(q(v.name));
    value_->setText(q(v.init_value));
    note_->setText(q(v.note));
  }
  modify_->setEnabled(row >= 2);
}

void VariableEditorForm::refuse(const std::string& message, QLineEdit* focus) {
  if (messages_) messages_->notice(message);
  focus->setFocus();
}

QLineEdit* VariableEditorForm::field_edit(VariableRefusal::Field field) const {
  QLineEdit* const edits[] = {name_, value_, note_};
  return edits[field];
}

void VariableEditorForm::add() {
  if (auto refused = add_variable(lab_, s(name_->text()), s(value_->text()), s(note_->text()))) {
    refuse(refused->message, field_edit(refused->field));
    return;
  }
  fill();
}

void VariableEditorForm::remove() {
  if (delete_variable(lab_, current_row_)) fill();
}

void VariableEditorForm::modify() {
  if (!variable_row_editable(lab_, current_row_)) return;
  if (auto refused = modify_variable(lab_, current_row_, s(name_->text()), s(value_->text()), s(note_->text()))) {
    refuse(refused->message, field_edit(refused->field));
    return;
  }
  fill();
}

}  // namespace editor::forms
