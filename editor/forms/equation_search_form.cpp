#include "editor/forms/equation_search_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/dialogs/dialog_texts.h"
#include "editor/forms/form_widgets.h"

namespace editor::forms {

EquationSearchForm::EquationSearchForm(VesselDialogModel& vessel, const lab::EquationLibrary& library, QWidget* parent)
    : QDialog(parent), vessel_(vessel), library_(library) {
  setObjectName("TForm2");
  setWindowTitle(q(dialog_text::kSearchCaption));
  auto* column = new QVBoxLayout(this);
  auto* group = new QGroupBox(QString::fromUtf8("搜索条件设置"), this);
  group->setObjectName("GroupBox1");
  auto* options = new QVBoxLayout(group);
  ionic_ = new QCheckBox(QString::fromUtf8("考虑离子反应"), group);
  ionic_->setObjectName("CheckBox1");
  extended_ = new QCheckBox(QString::fromUtf8("考虑扩展方程式"), group);
  extended_->setObjectName("CheckBox2");
  auto* by_reactants = new QRadioButton(QString::fromUtf8("根据反应物搜索"), group);
  by_reactants->setObjectName("RadioButton1");
  by_reactants->setChecked(true);
  by_products_ = new QRadioButton(QString::fromUtf8("根据反应物和生成物搜索"), group);
  by_products_->setObjectName("RadioButton2");
  for (QWidget* w : std::initializer_list<QWidget*>{ionic_, extended_, by_reactants, by_products_}) options->addWidget(w);
  column->addWidget(group);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* search_button = make_button(this, "BitBtn1", "搜索");
  QPushButton* cancel = make_button(this, "BitBtn2", "取消");
  buttons->addWidget(search_button);
  buttons->addWidget(cancel);
  column->addLayout(buttons);
  connect(search_button, &QPushButton::clicked, this, [this] { search(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void EquationSearchForm::search() {
  search_equations(vessel_, library_, {ionic_->isChecked(), extended_->isChecked(), by_products_->isChecked()});
  accept();
}

}  // namespace editor::forms
