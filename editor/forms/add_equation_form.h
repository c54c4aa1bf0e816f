#pragma once
// TForm8 "添加方程式": the whole equation library; 添加 copies the chosen
// equation into the vessel dialog's list and the dialog stays open.

#include <QDialog>
#include <functional>

#include "editor/dialogs/equation_search.h"

class QTableWidget;

namespace editor::forms {

class AddEquationForm final : public QDialog {
  Q_OBJECT
 public:
  // `list_changed` runs after every 添加.
  AddEquationForm(VesselDialogModel& vessel, const lab::EquationLibrary& library, QWidget* parent,
                  std::function<void()> list_changed);
  // 添加 on the selected row.
  void add();
  QTableWidget* grid() const { return grid_; }

 private:
  VesselDialogModel& vessel_;
  const lab::EquationLibrary& library_;
  std::function<void()> list_changed_;
  QTableWidget* grid_ = nullptr;
};

}  // namespace editor::forms
