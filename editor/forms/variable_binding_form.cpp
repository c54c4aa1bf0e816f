#include "editor/forms/variable_binding_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_texts.h"
#include "editor/forms/form_widgets.h"
#include "lab/model/text_fields.h"

namespace editor::forms {

VariableBindingForm::VariableBindingForm(VesselDialogModel& vessel, QWidget* parent)
    : QDialog(parent), model_(vessel) {
  setObjectName("TForm4_sub_bl");
  setWindowTitle(q(dialog_text::kBindingCaption));
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(make_label(this, "Label1", "药品名称："), 0, 0);
  grid->addWidget(make_label(this, "Label5", model_.reagent_name()), 0, 1);
  grid->addWidget(make_label(this, "Label2", "物质的量(mol) 变量名:"), 1, 0);
  edit1_ = make_edit(this, "Edit1");
  edit1_->setText(q(model_.amount_name()));
  grid->addWidget(edit1_, 1, 1);
  auto* mass_caption = new QHBoxLayout;
  mass_caption->addWidget(make_label(this, "Label3", "质  量  (g) "));
  mass_caption->addWidget(make_label(this, "Label4", "变量名："));
  grid->addLayout(mass_caption, 2, 0);
  edit2_ = make_edit(this, "Edit2");
  edit2_->setText(q(model_.mass_name()));
  grid->addWidget(edit2_, 2, 1);
  column->addLayout(grid);
  const auto [buttons, ok_button, cancel] = make_ok_cancel_row(this, "BitBtn1", "BitBtn2");
  column->addLayout(buttons);
  connect(ok_button, &QPushButton::clicked, this, [this] { ok(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void VariableBindingForm::ok() {
  const std::string amount = s(edit1_->text());
  const std::string mass = s(edit2_->text());
  if (!model_.apply(amount, mass)) {
    const bool mass_too_long = lab::text_too_long(lab::TextField::variable_name, mass).has_value();
    (mass_too_long && !lab::text_too_long(lab::TextField::variable_name, amount) ? edit2_ : edit1_)->setFocus();
    return;
  }
  accept();
}

}  // namespace editor::forms
