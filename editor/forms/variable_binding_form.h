#pragma once
// TForm4_sub_bl "为实验数据定义变量": the variables bound to the amount and
// the mass of the vessel dialog's selected reagent.

#include <QDialog>

#include "editor/dialogs/variable_binding_model.h"

class QLineEdit;

namespace editor::forms {

class VariableBindingForm final : public QDialog {
  Q_OBJECT
 public:
  VariableBindingForm(VesselDialogModel& vessel, QWidget* parent = nullptr);
  // 确定: applies the two names; stays open after a refusal.
  void ok();

 private:
  VariableBindingModel model_;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
};

}  // namespace editor::forms
