#pragma once
// TForm2 "搜索方程式": copies into the vessel dialog's equation list every
// library equation whose participants its reagents hold.

#include <QDialog>

#include "editor/dialogs/equation_search.h"

class QCheckBox;
class QRadioButton;

namespace editor::forms {

class EquationSearchForm final : public QDialog {
  Q_OBJECT
 public:
  EquationSearchForm(VesselDialogModel& vessel, const lab::EquationLibrary& library, QWidget* parent = nullptr);
  // 搜索: search, then close.
  void search();

 private:
  VesselDialogModel& vessel_;
  const lab::EquationLibrary& library_;
  QCheckBox* ionic_ = nullptr;
  QCheckBox* extended_ = nullptr;
  QRadioButton* by_products_ = nullptr;
};

}  // namespace editor::forms
