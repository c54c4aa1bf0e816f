#include "editor/forms/add_equation_form.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_texts.h"
#include "lab/model/equation_text.h"
#include "editor/forms/form_widgets.h"

namespace editor::forms {

AddEquationForm::AddEquationForm(VesselDialogModel& vessel, const lab::EquationLibrary& library, QWidget* parent,
                                 std::function<void()> list_changed)
    : QDialog(parent), vessel_(vessel), library_(library), list_changed_(std::move(list_changed)) {
  setObjectName("TForm8");
  setWindowTitle(q(dialog_text::kAddEquationCaption));
  auto* column = new QVBoxLayout(this);
  grid_ = make_grid(this, "StringGrid1", {"序号", "名称"}, {28, 407});
  column->addWidget(grid_, 1);
  grid_->setRowCount(library.count());
  for (int i = 0; i < library.count(); ++i) {
    set_cell(grid_, i, 0, QString::number(i + 1));
    set_cell(grid_, i, 1, q(lab::equation_list_text(library[i])));
  }
  select_row(grid_, 0);
  column->addLayout(make_add_close_row(this, [this] { add(); }));
  resize(480, 360);
}

void AddEquationForm::add() {
  if (grid_->currentRow() < 0) return;
  add_library_equation(vessel_, library_, grid_->currentRow());
  if (list_changed_) list_changed_();
}

}  // namespace editor::forms
